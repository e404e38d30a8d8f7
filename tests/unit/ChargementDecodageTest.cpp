// The loader's pixels: every PNG format with its own colours, every row filter, and a damaged
// stream or palette refused by both decoders; the loader's own Adler-32 against zlib's.
#include "ChargementEssais.hpp"
#include "DecodeurSimple.hpp"

#include <png.h>

#include <functional>
#include <vector>

namespace {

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
            EXPECT_EQ(DecodeurSimple::sommeAdler(octets->data(), taille),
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
    // Rows of one and two pixels, and narrower and wider than zlib's fast loop: the pieces and
    // the screens.
    constexpr unsigned largeurs[] = {1, 2, 64, 301};
    std::uint32_t graine = 12345;
    std::vector<unsigned char> bruit(largeurs[3] * largeurs[3] * 4);
    for (unsigned char& octet : bruit) {
        graine = graine * 1103515245u + 12345u;
        // Few levels, so that neighbours often tie, from 0 to 255.
        octet = static_cast<unsigned char>(((graine >> 16) % 6) * 51);
    }
    const struct {
        const char* nom;
        bool (*lire)(const std::string&, UsageImage, sf::Image&);
    } lecteurs[] = {{"own path", Chargement::lireImagePropre},
                    {"libpng", Chargement::lireImageLibpng}};
    for (const unsigned cote : largeurs) {
        for (const int canaux : {3, 4}) {
            for (const int filtre : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                     PNG_FILTER_PAETH}) {
                const auto rangee = [&](unsigned y) {
                    std::string r;
                    for (unsigned x = 0; x < cote; ++x) {
                        r.append(reinterpret_cast<const char*>(&bruit[(y * cote + x) * 4]),
                                 static_cast<std::size_t>(canaux));
                    }
                    return r;
                };
                const auto couleur = canaux == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
                dossier.fichier("bruit.png",
                                ecrirePng(cote, 8, couleur, false, rangee, {}, {}, {filtre}));
                for (const auto& l : lecteurs) {
                    SCOPED_TRACE(testing::Message()
                                 << cote << " wide, " << canaux << " channels, filter " << filtre
                                 << ", " << l.nom);
                    sf::Image image;
                    ASSERT_TRUE(l.lire("bruit.png", UsageImage::Ecran, image));
                    ASSERT_EQ(image.getSize(), sf::Vector2u(cote, cote));
                    for (unsigned i = 0; i < cote * cote; ++i) {
                        const unsigned char* attendu = &bruit[i * 4];
                        ASSERT_EQ(image.getPixel(i % cote, i / cote),
                                  sf::Color(attendu[0], attendu[1], attendu[2],
                                            canaux == 4 ? attendu[3] : 255))
                            << "pixel " << i;
                    }
                }
            }
        }
    }
}

} // namespace
