// The game's one loader: files it refuses without blocking, the largest picture of each use,
// pictures that are damaged or no PNG at all, and a font that cannot draw the game's texts.
#include "Chargement.hpp"
#include "DossierJeu.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <png.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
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

// Loads essai.png as a piece's texture the way the game does: taken silently, or refused with its
// one line.
void verdictDuJeu(bool accepte) {
    CaptureStdout();
    sf::Texture texture;
    EXPECT_EQ(charger(texture, "essai.png", kMessage, UsageImage::Piece), accepte);
    EXPECT_EQ(GetCapturedStdout(), accepte ? "" : kMessage + "\n");
}

// A 2 by 2 RGBA PNG made by hand from its filtered rows (each a filter byte and 8 bytes), so that
// the rows may hold what no encoder writes; `autre`, when given, names an extra empty chunk put
// before the pixels, and `blocsVides` empty blocks lengthen the pixels' stream.
std::string pngFait(const std::string& rangees, const char* autre = nullptr, int blocsVides = 0) {
    std::string compresse(compressBound(static_cast<uLong>(rangees.size())), '\0');
    uLongf taille = static_cast<uLongf>(compresse.size());
    compress(reinterpret_cast<Bytef*>(compresse.data()), &taille,
             reinterpret_cast<const Bytef*>(rangees.data()), static_cast<uLong>(rangees.size()));
    compresse.resize(taille);
    // Empty stored blocks before the rest: the same pixels in a stream as long as one likes.
    compresse.insert(2, static_cast<std::size_t>(blocsVides) * 5, '\0');
    for (int i = 0; i < blocsVides; ++i) {
        compresse[static_cast<std::size_t>(2 + 5 * i + 3)] = '\xff';
        compresse[static_cast<std::size_t>(2 + 5 * i + 4)] = '\xff';
    }
    const std::string entete("\0\0\0\2\0\0\0\2\x08\x06\0\0\0", 13);
    return std::string("\x89PNG\r\n\x1a\n", 8) + blocPng("IHDR", entete) +
           (autre != nullptr ? blocPng(autre, "") : "") + blocPng("IDAT", compresse) +
           blocPng("IEND", "");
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
            const bool propre = ligne < 258;
            const bool attendu =
                c.flux.surplus == 0 && (l.lire != Chargement::lireImagePropre || propre);
            const std::uint64_t essais =
                l.lire == Chargement::lireImage && propre && !attendu ? 2 : 1;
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

// How libpng lays the picture out in the file: which row filters it may choose, and the largest
// IDAT chunk (0: its own default).
struct Disposition {
    int filtres = PNG_ALL_FILTERS;
    std::size_t idat = 0;
};

// A PNG written by libpng in any of its formats: `ligne(y)` gives the raw bytes of row y. An RGB
// picture takes its transparent colour from the first three bytes of `transparence`.
std::string ecrirePng(unsigned cote, int profondeur, int couleur, bool entrelace,
                      const std::function<std::string(unsigned)>& ligne,
                      const std::vector<png_color>& palette = {},
                      const std::vector<png_byte>& transparence = {},
                      Disposition disposition = {}) {
    std::string sortie;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not write the test picture";
        png_destroy_write_struct(&png, &info);
        return sortie;
    }
    png_set_write_fn(
        png, &sortie,
        [](png_structp p, png_bytep octets, std::size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<char*>(octets), n);
        },
        nullptr);
    png_set_IHDR(png, info, cote, cote, profondeur, couleur,
                 entrelace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!transparence.empty() && couleur == PNG_COLOR_TYPE_RGB) {
        png_color_16 couleurTransparente{0, transparence[0], transparence[1], transparence[2], 0};
        png_set_tRNS(png, info, nullptr, 0, &couleurTransparente);
    } else if (!transparence.empty()) {
        png_set_tRNS(png, info, transparence.data(), static_cast<int>(transparence.size()),
                     nullptr);
    }
    // A test may write an index past the palette: libpng would refuse to.
    png_set_check_for_invalid_index(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, disposition.filtres);
    if (disposition.idat > 0) {
        png_set_compression_buffer_size(png, disposition.idat);
    }
    png_write_info(png, info);
    std::vector<std::string> lignes;
    std::vector<png_bytep> pointeurs;
    for (unsigned y = 0; y < cote; ++y) {
        lignes.push_back(ligne(y));
    }
    for (std::string& l : lignes) {
        pointeurs.push_back(reinterpret_cast<png_bytep>(l.data()));
    }
    png_write_image(png, pointeurs.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return sortie;
}

// The same PNG with the last byte of its pixel stream, the end of its Adler-32, flipped, and the
// CRC of its chunk made right again: only zlib's own checksum can tell.
std::string adlerRetourne(std::string png) {
    const auto longueur = [&](std::size_t position) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            n = (n << 8) | static_cast<unsigned char>(png[position + i]);
        }
        return n;
    };
    std::size_t dernier = 0;
    for (std::size_t position = 8; position + 12 <= png.size();
         position += 12 + longueur(position)) {
        if (png.compare(position + 4, 4, "IDAT") == 0 && longueur(position) > 0) {
            dernier = position;
        }
    }
    std::string donnees = png.substr(dernier + 8, longueur(dernier));
    donnees.back() = static_cast<char>(donnees.back() ^ 0x01);
    return png.replace(dernier, 12 + donnees.size(), blocPng("IDAT", donnees));
}

// A damaged pixel stream, whose checksum only zlib checks, and a palette picture whose pixels
// point past its colours are refused by both decoders, as any unreadable picture is; each
// beside the same picture whole.
TEST(Chargement, ADamagedStreamOrAnIndexPastThePaletteIsRefused) {
    DossierJeu dossier;
    const std::string etroite = pngFait(std::string(18, '\x01').replace(0, 1, 1, '\0'));
    const std::string large = pngUni(256, 4, sf::Color(10, 200, 30));
    const auto rangee = [](unsigned) { return std::string(9 * 4, '\x50'); };
    // Chunks of 16 bytes: every row is out before the checksum comes, in a chunk of its own.
    const std::string morcelee =
        ecrirePng(9, 8, PNG_COLOR_TYPE_RGBA, false, rangee, {}, {}, {PNG_ALL_FILTERS, 16});
    // Two bits a pixel, two colours: index 1 is the second, index 3 lies past the palette.
    const auto indices = [](unsigned index) {
        return [index](unsigned) {
            return std::string(4, static_cast<char>(index * 0x55)).substr(0, 3);
        };
    };
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
    const struct {
        const char* nom;
        std::string png;
        bool accepte;
    } cas[] = {
        {"narrow rows, whole", etroite, true},
        {"narrow rows, Adler-32 wrong", adlerRetourne(etroite), false},
        {"wide rows, whole", large, true},
        {"wide rows, Adler-32 wrong", adlerRetourne(large), false},
        {"small chunks, whole", morcelee, true},
        {"small chunks, Adler-32 wrong", adlerRetourne(morcelee), false},
        {"palette, every index in it",
         ecrirePng(9, 2, PNG_COLOR_TYPE_PALETTE, false, indices(1), palette), true},
        {"palette, an index past it",
         ecrirePng(9, 2, PNG_COLOR_TYPE_PALETTE, false, indices(3), palette), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier.fichier("essai.png", c.png);
        verdictDuJeu(c.accepte);
        sf::Image image;
        EXPECT_EQ(Chargement::lireImageLibpng("essai.png", UsageImage::Piece, image), c.accepte);
        if (!c.accepte) {
            EXPECT_FALSE(Chargement::lireImagePropre("essai.png", UsageImage::Piece, image));
        }
    }
}

// The loader's own Adler-32 against zlib's: lengths around its 16-byte blocks and its 16 KiB
// reductions, bytes all 0xff (the largest sums a lane holds) and noise.
TEST(Chargement, AdlerSumIsZlibsAtEveryLength) {
    std::vector<unsigned char> bruit(70000);
    std::uint32_t graine = 777;
    for (unsigned char& octet : bruit) {
        graine = graine * 1103515245u + 12345u;
        octet = static_cast<unsigned char>(graine >> 24);
    }
    std::vector<unsigned char> pleins(bruit.size(), 0xff);
    for (const auto* octets : {&bruit, &pleins}) {
        for (const std::size_t taille :
             {0, 1, 15, 16, 17, 31, 5552, 16383, 16384, 16385, 16400, 32768 + 48, 70000}) {
            SCOPED_TRACE(testing::Message() << taille << (octets == &pleins ? " of 0xff" : ""));
            EXPECT_EQ(Chargement::sommeAdler(octets->data(), taille),
                      adler32(1, octets->data(), static_cast<uInt>(taille)));
        }
    }
}

// Pictures made by other tools come in every PNG format; each one must show its own colours,
// pixel for pixel, as 8-bit RGBA. 9 by 9 puts pixels in every pass of an interlaced picture.
TEST(Chargement, EveryPngFormatGivesItsColours) {
    DossierJeu dossier;
    constexpr unsigned cote = 9;
    const auto octets = [](std::initializer_list<unsigned> valeurs) {
        std::string s;
        for (unsigned v : valeurs) {
            s += static_cast<char>(v);
        }
        return s;
    };
    // Pixel (x, y) of the colour pictures; the grey ones use its red as their level.
    // Irregular enough that every row filter meets neighbours of every order, ties included.
    const auto rgba = [](unsigned x, unsigned y) {
        return sf::Color(static_cast<sf::Uint8>(25 * x + 7 + 13 * y * y),
                         static_cast<sf::Uint8>(28 * y + 3 + 5 * x * x),
                         static_cast<sf::Uint8>(x * y * 7 + 11),
                         static_cast<sf::Uint8>(255 - 9 * (x + y)));
    };
    const auto rangee = [&](int canaux, bool seize) {
        return [=](unsigned y) {
            std::string r;
            for (unsigned x = 0; x < cote; ++x) {
                const sf::Color c = rgba(x, y);
                const unsigned tous[] = {c.r, c.g, c.b, c.a};
                const std::vector<unsigned> pris = canaux == 1 ? std::vector<unsigned>{c.r}
                                                   : canaux == 2
                                                       ? std::vector<unsigned>{c.r, c.a}
                                                       : std::vector<unsigned>(tous, tous + canaux);
                for (unsigned v : pris) {
                    // 16 bits: v * 257 is v on both bytes, exactly v once scaled to 8 bits.
                    r += seize ? octets({v, v}) : octets({v});
                }
            }
            return r;
        };
    };
    const auto attendu = [&](int canaux) {
        return [=](unsigned x, unsigned y) {
            const sf::Color c = rgba(x, y);
            const sf::Uint8 a = canaux == 2 || canaux == 4 ? c.a : 255;
            return canaux <= 2 ? sf::Color(c.r, c.r, c.r, a) : sf::Color(c.r, c.g, c.b, a);
        };
    };
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
    const struct {
        const char* nom;
        std::string png;
        std::function<sf::Color(unsigned, unsigned)> couleur;
    } cas[] = {
        {"RGBA", ecrirePng(cote, 8, PNG_COLOR_TYPE_RGBA, false, rangee(4, false)), attendu(4)},
        {"RGB", ecrirePng(cote, 8, PNG_COLOR_TYPE_RGB, false, rangee(3, false)), attendu(3)},
        {"grey", ecrirePng(cote, 8, PNG_COLOR_TYPE_GRAY, false, rangee(1, false)), attendu(1)},
        {"grey and alpha", ecrirePng(cote, 8, PNG_COLOR_TYPE_GA, false, rangee(2, false)),
         attendu(2)},
        {"RGBA, 16 bits", ecrirePng(cote, 16, PNG_COLOR_TYPE_RGBA, false, rangee(4, true)),
         attendu(4)},
        {"RGB, interlaced", ecrirePng(cote, 8, PNG_COLOR_TYPE_RGB, true, rangee(3, false)),
         attendu(3)},
        {"RGBA, interlaced", ecrirePng(cote, 8, PNG_COLOR_TYPE_RGBA, true, rangee(4, false)),
         attendu(4)},
        {"RGBA in IDAT chunks of 16 bytes",
         ecrirePng(cote, 8, PNG_COLOR_TYPE_RGBA, false, rangee(4, false), {}, {},
                   {PNG_ALL_FILTERS, 16}),
         attendu(4)},
        // Pixel (0, 0) is the one pixel of its colour, so the one made transparent.
        {"RGB with a transparent colour",
         ecrirePng(cote, 8, PNG_COLOR_TYPE_RGB, false, rangee(3, false), {}, {7, 3, 11}),
         [&](unsigned x, unsigned y) {
             sf::Color c = attendu(3)(x, y);
             c.a = x == 0 && y == 0 ? 0 : 255;
             return c;
         }},
        // One bit a pixel, the first colour half transparent: (x + y) odd takes the second.
        {"palette of two with transparency",
         ecrirePng(cote, 1, PNG_COLOR_TYPE_PALETTE, false,
                   [&](unsigned y) {
                       unsigned bits = 0;
                       for (unsigned x = 0; x < cote; ++x) {
                           bits = (bits << 1) | ((x + y) % 2);
                       }
                       bits <<= 16 - cote;
                       return octets({bits >> 8, bits & 0xff});
                   },
                   palette, {128}),
         [](unsigned x, unsigned y) {
             return (x + y) % 2 ? sf::Color(200, 100, 50, 255) : sf::Color(10, 20, 30, 128);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier.fichier("essai.png", c.png);
        sf::Image image;
        ASSERT_TRUE(Chargement::lireImage("essai.png", UsageImage::Piece, image));
        ASSERT_EQ(image.getSize(), sf::Vector2u(cote, cote));
        for (unsigned y = 0; y < cote; ++y) {
            for (unsigned x = 0; x < cote; ++x) {
                ASSERT_EQ(image.getPixel(x, y), c.couleur(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Noise through each row filter, in both formats the game's pictures come in: every byte meets
// neighbours of every order, the predictor's ties included, and each must come back as written.
TEST(Chargement, NoiseComesBackThroughEveryRowFilter) {
    DossierJeu dossier;
    constexpr unsigned cote = 64;
    std::uint32_t graine = 12345;
    std::vector<unsigned char> bruit(cote * cote * 4);
    for (unsigned char& octet : bruit) {
        graine = graine * 1103515245u + 12345u;
        // Few levels, so that neighbours often tie.
        octet = static_cast<unsigned char>(((graine >> 16) % 6) * 51);
    }
    for (const int canaux : {3, 4}) {
        for (const int filtre :
             {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
            SCOPED_TRACE(testing::Message() << canaux << " channels, filter " << filtre);
            const auto rangee = [&](unsigned y) {
                std::string r;
                for (unsigned x = 0; x < cote; ++x) {
                    r.append(reinterpret_cast<const char*>(&bruit[(y * cote + x) * 4]),
                             static_cast<std::size_t>(canaux));
                }
                return r;
            };
            dossier.fichier("bruit.png",
                            ecrirePng(cote, 8,
                                      canaux == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, false,
                                      rangee, {}, {}, {filtre}));
            sf::Image image;
            ASSERT_TRUE(Chargement::lireImage("bruit.png", UsageImage::Piece, image));
            ASSERT_EQ(image.getSize(), sf::Vector2u(cote, cote));
            for (unsigned i = 0; i < cote * cote; ++i) {
                const unsigned char* attendu = &bruit[i * 4];
                const sf::Color obtenu = image.getPixel(i % cote, i / cote);
                ASSERT_EQ(obtenu, sf::Color(attendu[0], attendu[1], attendu[2],
                                            canaux == 4 ? attendu[3] : 255))
                    << "pixel " << i;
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
