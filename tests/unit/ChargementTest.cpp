// The game's one loader: files it refuses without blocking, the largest picture of each use,
// pictures that are damaged, no PNG at all or costlier than their pixels, and a font that cannot
// draw the game's texts.
#include "ChargementEssais.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

namespace {

// Every byte zlib inflates in this program: libpng's calls and the loader's own come through
// here on their way to zlib's own inflate.
std::atomic<std::uint64_t> octetsInflates{0};

} // namespace

extern "C" int inflate(z_streamp flux, int vidage) {
    using Inflate = int (*)(z_streamp, int);
    static const auto zlib = reinterpret_cast<Inflate>(dlsym(RTLD_NEXT, "inflate"));
    const uInt avant = flux->avail_out;
    const int etat = zlib(flux, vidage);
    octetsInflates += avant - flux->avail_out;
    return etat;
}

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace fs = std::filesystem;

namespace {

// Runs `chargement` on its own thread. Should it block on the FIFO `fifo`, a writer is opened to
// release it and the test fails instead of hanging.
template <typename Chargement> bool sansBlocage(Chargement chargement, const char* fifo) {
    auto resultat = std::async(std::launch::async, chargement);
    if (resultat.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return resultat.get();
    }
    const int ecrivain = open(fifo, O_WRONLY | O_NONBLOCK);
    ADD_FAILURE() << "loading blocked";
    resultat.wait();
    close(ecrivain);
    return true;
}

TEST(Chargement, AnythingButARegularFileIsRefusedWithoutBlocking) {
    DossierJeu dossier;
    dossier.image("image.png", sf::Color::Green);
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_directory("dossier");
    fs::create_symlink("/dev/zero", "zero");
    fs::create_symlink("image.png", "lien");
    const int prise = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strcpy(adresse.sun_path, "prise");
    ASSERT_EQ(bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);

    const struct {
        const char* fichier;
        bool lisible;
    } cas[] = {{"fifo", false},  {"dossier", false},  {"zero", false},
               {"prise", false}, {"manquant", false}, {"lien", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        EXPECT_EQ(FichierLu(c.fichier).ouvert(), c.lisible);
        CaptureStdout();
        sf::Texture texture;
        EXPECT_EQ(
            sansBlocage([&] { return charger(texture, c.fichier, kMessage, UsageImage::Piece); },
                        "fifo"),
            c.lisible);
        sf::Font police;
        EXPECT_FALSE(sansBlocage([&] { return charger(police, c.fichier, "police"); }, "fifo"));
        EXPECT_EQ(GetCapturedStdout(), (c.lisible ? "" : kMessage + "\n") + "police\n");
    }
    close(prise);
}

TEST(Chargement, EachUseTakesPicturesUpToItsLargestSize) {
    DossierJeu dossier;
    const struct {
        UsageImage usage;
        unsigned largeur, hauteur;
        bool accepte;
    } cas[] = {
        {UsageImage::Piece, 256, 256, true}, {UsageImage::Piece, 257, 1, false},
        {UsageImage::Piece, 1, 257, false},  {UsageImage::Ecran, 4096, 2, true},
        {UsageImage::Ecran, 2, 4096, true},  {UsageImage::Ecran, 4097, 2, false},
        {UsageImage::Ecran, 2, 4097, false}, {UsageImage::Icone, 4096, 2, true},
        {UsageImage::Icone, 4097, 2, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.usage) << ": " << c.largeur << "x" << c.hauteur);
        dossier.image("essai.png", sf::Color(10, 200, 30, 128), c.largeur, c.hauteur);
        CaptureStdout();
        sf::Image image;
        EXPECT_EQ(charger(image, "essai.png", kMessage, c.usage), c.accepte);
        EXPECT_EQ(GetCapturedStdout(), c.accepte ? "" : kMessage + "\n");
        if (c.accepte) {
            EXPECT_EQ(image.getSize(), sf::Vector2u(c.largeur, c.hauteur));
            EXPECT_EQ(image.getPixel(c.largeur - 1, c.hauteur - 1), sf::Color(10, 200, 30, 128));
        } else {
            EXPECT_EQ(image.getSize(), sf::Vector2u(0, 0));
        }
    }
}

TEST(Chargement, DamagedOrForeignPicturesAreRefused) {
    DossierJeu dossier;
    const std::string entier = pngUni(256, 256, sf::Color(10, 200, 30));
    std::string crcFaux = entier;
    crcFaux[45] = static_cast<char>(crcFaux[45] ^ 0x55); // inside the IDAT data
    dossier.image("petite.png", sf::Color::Red);
    const auto petite = fs::file_size(dossier.chemin() / "petite.png");
    std::string png(petite, '\0');
    std::ifstream("petite.png", std::ios::binary).read(png.data(), static_cast<long>(petite));
    // Bytes after the end chunk are not read; a file larger than the use allows is not opened.
    const auto bourre = [&](std::uint64_t taille) {
        return png + std::string(static_cast<std::size_t>(taille) - png.size(), '\0');
    };
    dossier.image("bmp.bmp", sf::Color::Red);
    std::string bmp(fs::file_size(dossier.chemin() / "bmp.bmp"), '\0');
    std::ifstream("bmp.bmp", std::ios::binary).read(bmp.data(), static_cast<long>(bmp.size()));

    const struct {
        const char* nom;
        std::string contenu;
        bool accepte;
    } cas[] = {
        {"whole", entier, true},
        {"zlib stream cut short", pngUni(256, 256, sf::Color(10, 200, 30), {.octetsGardes = 100}),
         false},
        {"wrong CRC", crcFaux, false},
        {"empty", "", false},
        {"signature only", png.substr(0, 8), false},
        {"a BMP", bmp, false},
        {"padded to the largest file", bourre(Chargement::fichierMax(UsageImage::Piece)), true},
        {"rows made by hand", pngFait(std::string(18, '\x01').replace(0, 1, 1, '\0')), true},
        {"a row filter that does not exist",
         pngFait(std::string(18, '\x01').replace(9, 1, 1, '\x05')), false},
        {"rows missing from the stream", pngFait(std::string(9, '\x01').replace(0, 1, 1, '\0')),
         false},
        // Empty blocks make a stream longer, not its rows: still whole, for libpng as for the
        // loader.
        {"a longer stream of the same rows",
         pngFait(std::string(18, '\x01').replace(0, 1, 1, '\0'), nullptr, 2), true},
        {"a stream far longer than the rows need",
         pngFait(std::string(18, '\x01').replace(0, 1, 1, '\0'), nullptr, 40), true},
        {"a chunk whose name is no name",
         pngFait(std::string(18, '\x01').replace(0, 1, 1, '\0'), "a1b2"), false},
        {"one byte more", bourre(Chargement::fichierMax(UsageImage::Piece) + 1), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier.fichier("essai.png", c.contenu);
        verdictDuJeu(c.accepte);
    }
}

// Pictures laid out to cost far more than their pixels: a stream that goes on, all zeros, two
// hundred times the picture's length past its last row, and a hundred thousand empty pixel
// chunks. Each decoder inflates no more than the rows and one more: the loader's own path where
// it takes the picture (narrow rows), libpng alone, and the loader, which tries both on narrow
// rows that its own path leaves. The empty chunks come back as their rows say; a stream that
// goes on past its rows is damaged, and refused.
TEST(Chargement, APictureCostsNoMoreThanItsPixels) {
    DossierJeu dossier;
    const sf::Color couleur(10, 200, 30, 128);
    const struct {
        const char* nom;
        unsigned largeur, hauteur;
        FluxPng flux;
    } cas[] = {
        {"a piece's stream past its rows", 50, 50, {.surplus = 200 * 201 * 50}},
        {"a screen's stream past its rows", 950, 6, {.surplus = 200 * 3801 * 6}},
        {"a piece in empty chunks", 50, 50, {.idatVides = 100000}},
        {"a screen in empty chunks", 950, 6, {.idatVides = 100000}},
    };
    const struct {
        const char* nom;
        bool (*lire)(const std::string&, UsageImage, sf::Image&);
    } lecteurs[] = {{"loader", Chargement::lireImage},
                    {"libpng", Chargement::lireImageLibpng},
                    {"own path", Chargement::lireImagePropre}};
    for (const auto& c : cas) {
        dossier.fichier("essai.png", pngUni(c.largeur, c.hauteur, couleur, c.flux));
        const std::uint64_t ligne = 4 * c.largeur + 1;
        for (const auto& l : lecteurs) {
            SCOPED_TRACE(std::string(c.nom) + ", " + l.nom);
            const bool attendu = c.flux.surplus == 0;
            // A picture the loader's own path refuses goes to libpng, which inflates it again.
            const std::uint64_t essais = l.lire == Chargement::lireImage && !attendu ? 2 : 1;
            octetsInflates = 0;
            sf::Image image;
            ASSERT_EQ(l.lire("essai.png", UsageImage::Ecran, image), attendu);
            EXPECT_LE(octetsInflates, essais * ligne * (c.hauteur + 1));
            if (attendu) {
                // Every row was inflated, and counted.
                EXPECT_GE(octetsInflates, ligne * c.hauteur);
                ASSERT_EQ(image.getSize(), sf::Vector2u(c.largeur, c.hauteur));
                EXPECT_EQ(image.getPixel(c.largeur - 1, c.hauteur - 1), couleur);
            }
        }
    }
}

TEST(Chargement, FontMustDrawTheGamesCharacters) {
    DossierJeu dossier;
    dossier.police();
    const fs::path police = dossier.chemin() / "asset/font/police.ttf";
    std::string octets(fs::file_size(police), '\0');
    std::ifstream(police, std::ios::binary).read(octets.data(), static_cast<long>(octets.size()));

    // The same size as the whole font, its glyphs gone: only the check can tell.
    std::string videe = octets.substr(0, 20000);
    videe.resize(octets.size(), '\0');
    const struct {
        const char* nom;
        std::string contenu;
        bool accepte;
        bool parRenommage; // a new file put in the old one's place, as installers do
    } cas[] = {{"whole", octets, true, false},
               {"whole again", octets, true, true},
               {"glyphs zeroed, same size, put in place", videe, false, true},
               {"whole, put in place", octets, true, true},
               {"cut to 20 KB: opens, draws nothing", octets.substr(0, 20000), false, false},
               {"cut to 1 KB: does not open", octets.substr(0, 1000), false, false},
               {"empty", "", false, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.parRenommage) {
            dossier.fichier("asset/font/nouvelle.ttf", c.contenu);
            fs::rename(dossier.chemin() / "asset/font/nouvelle.ttf", police);
        } else {
            dossier.fichier("asset/font/police.ttf", c.contenu);
        }
        CaptureStdout();
        sf::Font font;
        EXPECT_EQ(charger(font, "asset/font/police.ttf", "police"), c.accepte);
        EXPECT_EQ(GetCapturedStdout(), c.accepte ? "" : "police\n");
        EXPECT_EQ(font.getInfo().family.empty(), !c.accepte);
    }
}

} // namespace

// Why a picture is refused, for the tools that say it: the file's own reason, then the use's
// bounds, then the bytes. A picture taken says nothing.
TEST(Chargement, SaysWhyAPictureIsRefused) {
    DossierJeu dossier;
    dossier.image("bonne.png", sf::Color::Red);
    dossier.image("large.png", sf::Color::Red, 257, 1);
    dossier.image("bmp.bmp", sf::Color::Red);
    dossier.fichier("vide.png", "");
    dossier.fichier("coupee.png", pngUni(256, 256, sf::Color(10, 200, 30), {.octetsGardes = 100}));
    const std::uint64_t maximum = Chargement::fichierMax(UsageImage::Piece);
    dossier.fichier("grosse.png", std::string(static_cast<std::size_t>(maximum) + 1, '\0'));
    fs::create_directory("dossier.png");
    const struct {
        const char* fichier;
        std::string raison;
    } cas[] = {
        {"bonne.png", ""},
        {"absente.png", "fichier ou dossier introuvable"},
        {"dossier.png", "ce n'est pas un fichier ordinaire"},
        {"grosse.png", "fichier trop grand (" + std::to_string(maximum + 1) + " octets, au plus " +
                           std::to_string(maximum) + ")"},
        {"vide.png", "ce n'est pas une image PNG"},
        {"bmp.bmp", "ce n'est pas une image PNG"},
        {"large.png", "image de 257 × 1 pixels, au plus 256 × 256"},
        {"coupee.png", "image PNG abîmée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        sf::Image image;
        std::string raison;
        EXPECT_EQ(Chargement::lireImageAvecRaison(c.fichier, UsageImage::Piece, image, raison),
                  c.raison.empty());
        EXPECT_EQ(raison, c.raison);
    }
}
