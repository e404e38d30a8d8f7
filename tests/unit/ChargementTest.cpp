// The game's one loader: files it refuses without blocking, the largest picture of each use,
// pictures that are damaged or no PNG at all, and a font that cannot draw the game's texts.
#include "Chargement.hpp"
#include "DossierJeu.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace fs = std::filesystem;

namespace {

const std::string kMessage = "Erreur lors du chargement de l'image essai.png";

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
        {"zlib stream cut short", pngUni(256, 256, sf::Color(10, 200, 30), 100), false},
        {"wrong CRC", crcFaux, false},
        {"empty", "", false},
        {"signature only", png.substr(0, 8), false},
        {"a BMP", bmp, false},
        {"padded to the largest file", bourre(Chargement::fichierMax(UsageImage::Piece)), true},
        {"one byte more", bourre(Chargement::fichierMax(UsageImage::Piece) + 1), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier.fichier("essai.png", c.contenu);
        CaptureStdout();
        sf::Texture texture;
        EXPECT_EQ(charger(texture, "essai.png", kMessage, UsageImage::Piece), c.accepte);
        EXPECT_EQ(GetCapturedStdout(), c.accepte ? "" : kMessage + "\n");
    }
}

TEST(Chargement, FontMustDrawTheGamesCharacters) {
    DossierJeu dossier;
    dossier.police();
    const fs::path police = dossier.chemin() / "asset/font/police.ttf";
    std::string octets(fs::file_size(police), '\0');
    std::ifstream(police, std::ios::binary).read(octets.data(), static_cast<long>(octets.size()));

    const struct {
        const char* nom;
        std::string contenu;
        bool accepte;
    } cas[] = {{"whole", octets, true},
               {"cut to 20 KB: opens, draws nothing", octets.substr(0, 20000), false},
               {"cut to 1 KB: does not open", octets.substr(0, 1000), false},
               {"empty", "", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier.fichier("asset/font/police.ttf", c.contenu);
        CaptureStdout();
        sf::Font font;
        EXPECT_EQ(charger(font, "asset/font/police.ttf", "police"), c.accepte);
        EXPECT_EQ(GetCapturedStdout(), c.accepte ? "" : "police\n");
        EXPECT_EQ(font.getInfo().family.empty(), !c.accepte);
    }
}

} // namespace
