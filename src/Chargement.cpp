#include "Chargement.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <png.h>
#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

const std::string Chargement::caracteresDuJeu = "SCORE :Joueur12Tempsrtan0123456789-";

sf::Vector2u Chargement::tailleMax(UsageImage usage) {
    switch (usage) {
    case UsageImage::Piece:
        // A cell is 50 pixels; a piece may overhang it, but five cells' worth is already plenty.
        return {256, 256};
    case UsageImage::Ecran:
    case UsageImage::Icone:
        // The 950 by 600 scene stretched over a 4K display, pixel for pixel.
        return {4096, 4096};
    }
    return {0, 0};
}

// zlib sums a byte at a time, each step waiting for the last: that added an eighth to the
// instructions of loading a board's pieces. Sixteen bytes at a time, the sum of a block and its sum
// weighted by place come from SSE2's sums of differences and multiply-adds, reduced every 16 KiB,
// long before a lane could overflow.
std::uint32_t Chargement::sommeAdler(const unsigned char* octets, std::size_t taille) {
    std::uint32_t s1 = 1;
    std::uint32_t s2 = 0;
#ifdef __SSE2__
    constexpr std::uint32_t base = 65521;
    constexpr std::size_t morceau = 16384;
    const __m128i zero = _mm_setzero_si128();
    const __m128i poidsHaut = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i poidsBas = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (taille >= 16) {
        const std::size_t n = std::min(morceau, taille - taille % 16);
        __m128i somme = zero;       // the bytes, two lanes
        __m128i precedentes = zero; // the running sum before each block
        __m128i ponderee = zero;    // each byte times its distance to the block's end
        for (std::size_t i = 0; i < n; i += 16) {
            const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i));
            precedentes = _mm_add_epi32(precedentes, somme);
            somme = _mm_add_epi32(somme, _mm_sad_epu8(bloc, zero));
            ponderee = _mm_add_epi32(
                ponderee, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(bloc, zero), poidsHaut),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(bloc, zero), poidsBas)));
        }
        const auto total = [](__m128i v) {
            alignas(16) std::uint32_t l[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(l), v);
            return std::uint64_t{l[0]} + l[1] + l[2] + l[3];
        };
        const std::uint64_t octetsSommes = total(somme);
        s2 = static_cast<std::uint32_t>(
            (s2 + std::uint64_t{s1} * n + 16 * total(precedentes) + total(ponderee)) % base);
        s1 = static_cast<std::uint32_t>((s1 + octetsSommes) % base);
        octets += n;
        taille -= n;
    }
#endif
    return static_cast<std::uint32_t>(adler32((s2 << 16) | s1, octets, static_cast<uInt>(taille)));
}

std::uint64_t Chargement::fichierMax(UsageImage usage) {
    const sf::Vector2u taille = tailleMax(usage);
    return std::uint64_t{8} * taille.x * taille.y + (std::uint64_t{1} << 20);
}

namespace {

// Pixels decoded from a picture: 4 bytes per pixel, rows top to bottom.
struct Pixels {
    png_uint_32 largeur = 0;
    png_uint_32 hauteur = 0;
    std::unique_ptr<unsigned char[]> octets;
};

// Every fault ends the decoding; none is worth a word, the caller reports the picture as missing.
[[noreturn]] void abandonner(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// What libpng's callbacks share while a picture is pushed through it.
struct Lecture {
    sf::Vector2u maximum;
    Pixels* pixels;
    std::size_t ligne = 0;
    bool entrelacee = false;
    bool finie = false;
    bool fluxAbime = false;
    // A palette picture's own colours, and how many it has (none for any other picture).
    std::array<png_color, PNG_MAX_PALETTE_LENGTH> palette{};
    int couleurs = 0;
};

// libpng takes with a mere warning a pixel stream that goes on past the last row, and one whose
// checksum fails once every row is out: either way the rows came from a damaged stream.
void avertir(png_structp png, png_const_charp message) {
    for (const char* abime : {"Extra compressed data in IDAT", "Truncated compressed data in IDAT",
                              "IDAT: ADLER32 checksum mismatch"}) {
        if (std::strcmp(message, abime) == 0) {
            static_cast<Lecture*>(png_get_error_ptr(png))->fluxAbime = true;
        }
    }
}

// libpng draws a pixel whose index lies past the palette black, and says nothing. So it is
// given a palette of every index the picture's depth allows, each drawn as its own number in
// red; the picture's own colours are laid over those numbers once every row is out.
void indexerPalette(png_structp png, png_infop info, Lecture& lecture) {
    png_colorp palette = nullptr;
    if (png_get_PLTE(png, info, &palette, &lecture.couleurs) == 0) {
        png_error(png, "no palette");
    }
    std::copy(palette, palette + lecture.couleurs, lecture.palette.begin());
    const int indices = 1 << png_get_bit_depth(png, info);
    std::array<png_color, PNG_MAX_PALETTE_LENGTH> numeros{};
    for (int i = 0; i < indices; ++i) {
        numeros[static_cast<std::size_t>(i)].red = static_cast<png_byte>(i);
    }
    png_set_PLTE(png, info, numeros.data(), indices);
}

// The picture's own colours over the numbers of a palette picture, its transparency already in
// place; false on an index past the palette.
bool colorierPalette(const Lecture& lecture) {
    const std::size_t pixels = std::size_t{lecture.pixels->largeur} * lecture.pixels->hauteur;
    unsigned char* p = lecture.pixels->octets.get();
    for (std::size_t i = 0; lecture.couleurs > 0 && i < pixels; ++i, p += 4) {
        if (p[0] >= lecture.couleurs) {
            return false;
        }
        const png_color c = lecture.palette[p[0]];
        p[0] = c.red;
        p[1] = c.green;
        p[2] = c.blue;
    }
    return true;
}

// The header: refuse a picture too large for its use before any pixel is inflated, then ask for
// 8-bit RGBA whatever the file's format: palettes and grey levels expanded, 16-bit channels
// scaled, an opaque alpha added where the file has none.
void enteteLue(png_structp png, png_infop info) {
    auto* lecture = static_cast<Lecture*>(png_get_progressive_ptr(png));
    const png_uint_32 largeur = png_get_image_width(png, info);
    const png_uint_32 hauteur = png_get_image_height(png, info);
    if (largeur > lecture->maximum.x || hauteur > lecture->maximum.y) {
        png_error(png, "too large");
    }
    const png_byte couleur = png_get_color_type(png, info);
    if (couleur == PNG_COLOR_TYPE_PALETTE) {
        indexerPalette(png, info, *lecture);
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if ((couleur & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    lecture->entrelacee = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    lecture->ligne = std::size_t{4} * largeur;
    if (png_get_rowbytes(png, info) != lecture->ligne) {
        png_error(png, "not RGBA");
    }
    // An interlaced picture's passes are laid over what the earlier ones left.
    const std::size_t taille = lecture->ligne * hauteur;
    lecture->pixels->octets.reset(lecture->entrelacee ? new unsigned char[taille]()
                                                      : new unsigned char[taille]);
    lecture->pixels->largeur = largeur;
    lecture->pixels->hauteur = hauteur;
}

void ligneLue(png_structp png, png_bytep ligne, png_uint_32 y, int) {
    auto* lecture = static_cast<Lecture*>(png_get_progressive_ptr(png));
    if (y < lecture->pixels->hauteur) {
        png_progressive_combine_row(png, lecture->pixels->octets.get() + lecture->ligne * y, ligne);
    }
}

void finLue(png_structp png, png_infop) {
    static_cast<Lecture*>(png_get_progressive_ptr(png))->finie = true;
}

// libpng leaves this function by longjmp on any fault: nothing in it may need destroying.
// libpng is given the whole file at once and reads it as a stream: once the picture's last row
// is out, it stops inflating at the first byte more, so a pixel stream that goes on past its
// rows costs no more than one row (the reader that asks for rows one by one inflates all of it)
// before it is refused.
bool decoderPng(png_structp png, png_infop info, const std::vector<unsigned char>& octets,
                Lecture& lecture) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_progressive_read_fn(png, &lecture, enteteLue, ligneLue, finLue);
    png_process_data(png, info, const_cast<png_bytep>(octets.data()), octets.size());
    // The end reached, after every row of the picture (of its last pass, when interlaced).
    const bool complete = lecture.entrelacee
                              ? png_get_current_pass_number(png) > 6
                              : png_get_current_row_number(png) >= png_get_image_height(png, info);
    return lecture.finie && lecture.pixels->octets != nullptr && complete && !lecture.fluxAbime;
}

// libpng's verdict on a PNG's bytes, and its pixels when it takes the picture.
bool decoderLibpng(const std::vector<unsigned char>& octets, sf::Vector2u maximum, Pixels& pixels) {
    Lecture lecture{maximum, &pixels};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &lecture, abandonner, avertir);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    const bool reussi =
        info != nullptr && decoderPng(png, info, octets, lecture) && colorierPalette(lecture);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!reussi) {
        pixels = Pixels();
    }
    return reussi;
}

std::uint32_t grandBoutiste(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The Paeth predictor of a byte from its left, upper and upper-left neighbours.
unsigned char paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) {
        return static_cast<unsigned char>(a);
    }
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Undoes the filter of one row of `n` bytes in place; `haut` is the row above, unfiltered, or
// null for the first row. False on a filter that does not exist.
bool defiltrer(unsigned char filtre, unsigned char* r, const unsigned char* haut, std::size_t n,
               std::size_t parPixel) {
    const auto dessus = [&](std::size_t i) { return haut != nullptr ? int{haut[i]} : 0; };
    switch (filtre) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = parPixel; i < n; ++i) {
            r[i] = static_cast<unsigned char>(r[i] + r[i - parPixel]);
        }
        return true;
    case 2:
        for (std::size_t i = 0; haut != nullptr && i < n; ++i) {
            r[i] = static_cast<unsigned char>(r[i] + haut[i]);
        }
        return true;
    case 3:
        for (std::size_t i = 0; i < n; ++i) {
            const int gauche = i >= parPixel ? r[i - parPixel] : 0;
            r[i] = static_cast<unsigned char>(r[i] + ((gauche + dessus(i)) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < n; ++i) {
            const bool bord = i < parPixel;
            r[i] = static_cast<unsigned char>(r[i] + paeth(bord ? 0 : r[i - parPixel], dessus(i),
                                                           bord ? 0 : dessus(i - parPixel)));
        }
        return true;
    default:
        return false;
    }
}

// zlib's inflating of one picture's pixel stream, ended however the decoding ends.
struct Flux {
    z_stream z{};
    bool ouvert = false;
    Flux() { ouvert = inflateInit(&z) == Z_OK; }
    ~Flux() {
        if (ouvert) {
            inflateEnd(&z);
        }
    }
    Flux(const Flux&) = delete;
    Flux& operator=(const Flux&) = delete;
};

// libpng inflates a picture one row per zlib call, and a row shorter than the 258 bytes zlib's
// fast loop needs keeps all of the picture in zlib's slow loop: the board's pieces, 50 pixels
// wide, took a third longer than through SFML's decoder. Such a picture, in 8-bit RGB or RGBA,
// not interlaced, with no chunk but plain ones, is inflated here in as few calls as it has
// pixel chunks, each inflated as it is met. Anything else, and anything not exactly regular
// (a CRC, a chunk out of place, a stream too short or corrupt), is left to libpng, which
// decides: a file is accepted, refused and decoded as libpng does. As libpng does, a stream
// that goes on past the last row is inflated one byte past it, no further, and refused. True
// when the picture was decoded here.
bool decoderSimple(const std::vector<unsigned char>& octets, sf::Vector2u maximum, Pixels& pixels) {
    std::size_t position = 8;
    png_uint_32 largeur = 0;
    png_uint_32 hauteur = 0;
    std::size_t parPixel = 0;
    std::size_t ligne = 0;
    std::unique_ptr<unsigned char[]> brut;
    Flux flux;
    enum class Idat { Avant, Dedans, Apres } idat = Idat::Avant;
    bool fin = false;        // the stream's end code met
    std::uint32_t queue = 0; // its last four bytes: after the end code, the Adler-32
    for (bool iend = false; !iend;) {
        if (octets.size() - position < 12) {
            return false;
        }
        const std::uint32_t longueur = grandBoutiste(&octets[position]);
        if (longueur > octets.size() - position - 12) {
            return false;
        }
        const unsigned char* type = &octets[position + 4];
        const unsigned char* donnees = type + 4;
        const auto crc = crc32(crc32(0L, Z_NULL, 0), type, longueur + 4);
        if (crc != grandBoutiste(donnees + longueur)) {
            return false;
        }
        const std::string_view nom(reinterpret_cast<const char*>(type), 4);
        const auto lettre = [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        };
        if (!lettre(type[0]) || !lettre(type[1]) || !lettre(type[2]) || !lettre(type[3])) {
            // Not a chunk name at all.
            return false;
        }
        if (parPixel == 0) {
            // IHDR first: 8 bits per channel, RGB (2) or RGBA (6), deflate, no interlace.
            if (nom != "IHDR" || longueur != 13 || donnees[8] != 8 ||
                (donnees[9] != 2 && donnees[9] != 6) || donnees[10] != 0 || donnees[11] != 0 ||
                donnees[12] != 0) {
                return false;
            }
            largeur = grandBoutiste(donnees);
            hauteur = grandBoutiste(donnees + 4);
            parPixel = donnees[9] == 6 ? 4 : 3;
            ligne = 1 + parPixel * largeur;
            // Wider rows keep libpng's inflating in zlib's fast loop, and libpng is then the
            // faster.
            if (largeur == 0 || hauteur == 0 || largeur > maximum.x || hauteur > maximum.y ||
                ligne >= 258 || !flux.ouvert) {
                return false;
            }
            // One byte more than the rows: a stream that fills it goes on past its last row.
            brut.reset(new unsigned char[ligne * hauteur + 1]);
            // zlib's own check of the sum, a byte at a time, is left off: the sum of the rows is
            // taken at the end, sixteen bytes at a time.
            inflateValidate(&flux.z, 0);
            flux.z.next_out = brut.get();
            flux.z.avail_out = static_cast<uInt>(ligne * hauteur + 1);
        } else if (nom == "IDAT") {
            if (idat == Idat::Apres) {
                return false;
            }
            idat = Idat::Dedans;
            if (longueur > 0) {
                if (fin) {
                    // Bytes after the stream's end: libpng decides what they mean.
                    return false;
                }
                // libpng inflates row by row, so a distance back reaches no further than the
                // window the stream declares; inflated here in one piece, it could. A window
                // smaller than the pixels (and than deflate's largest) is left to libpng.
                const std::size_t fenetre = std::size_t{1} << ((donnees[0] >> 4) + 8);
                if (flux.z.total_in == 0 &&
                    fenetre < std::min<std::size_t>(ligne * hauteur + 1, 32768)) {
                    return false;
                }
                flux.z.next_in = const_cast<Bytef*>(donnees);
                flux.z.avail_in = longueur;
                // A stream that fills the byte past the rows goes on past them: damaged, and
                // libpng says so.
                const int etat = inflate(&flux.z, Z_NO_FLUSH);
                if ((etat != Z_OK && etat != Z_STREAM_END) || flux.z.avail_out == 0) {
                    return false;
                }
                fin = etat == Z_STREAM_END;
                if (fin && flux.z.avail_in != 0) {
                    return false;
                }
                for (std::uint32_t i = longueur - std::min<std::uint32_t>(longueur, 4);
                     i < longueur; ++i) {
                    queue = (queue << 8) | donnees[i];
                }
            }
        } else if (nom == "IEND") {
            iend = true;
        } else if ((type[0] & 0x20) == 0 || nom == "tRNS") {
            // A palette, a second header or a critical chunk unknown here; or a transparent
            // colour, which libpng turns into alpha.
            return false;
        } else if (idat == Idat::Dedans) {
            idat = Idat::Apres;
        }
        position += 12 + std::size_t{longueur};
    }
    // Every row, and the stream ended there with the rows' own sum.
    if (!fin || flux.z.avail_out != 1 ||
        Chargement::sommeAdler(brut.get(), ligne * hauteur) != queue) {
        return false;
    }

    std::unique_ptr<unsigned char[]> rgba(new unsigned char[std::size_t{4} * largeur * hauteur]);
    const unsigned char* haut = nullptr;
    for (png_uint_32 y = 0; y < hauteur; ++y) {
        unsigned char* r = brut.get() + ligne * y;
        if (!defiltrer(r[0], r + 1, haut, ligne - 1, parPixel)) {
            return false;
        }
        haut = r + 1;
        unsigned char* sortie = rgba.get() + std::size_t{4} * largeur * y;
        if (parPixel == 4) {
            std::memcpy(sortie, r + 1, ligne - 1);
            continue;
        }
        for (png_uint_32 x = 0; x < largeur; ++x) {
            std::memcpy(sortie + 4 * x, r + 1 + 3 * x, 3);
            sortie[4 * x + 3] = 0xff;
        }
    }
    pixels.largeur = largeur;
    pixels.hauteur = hauteur;
    pixels.octets = std::move(rgba);
    return true;
}

// A picture's bytes, as read from its file within the use's bound, or nothing.
bool lireOctets(const std::string& fichier, UsageImage usage, std::vector<unsigned char>& octets) {
    FichierLu lu(fichier);
    return lu.lireTout(Chargement::fichierMax(usage), octets) && octets.size() >= 8 &&
           png_sig_cmp(octets.data(), 0, 8) == 0;
}

// The loader's own decoding where it can, libpng's everywhere else.
bool decoderTout(const std::vector<unsigned char>& octets, sf::Vector2u maximum, Pixels& pixels) {
    return decoderSimple(octets, maximum, pixels) || decoderLibpng(octets, maximum, pixels);
}

using Decodeur = bool (*)(const std::vector<unsigned char>&, sf::Vector2u, Pixels&);

// Reads a PNG no larger than the use allows, or nothing (not a regular file, too big, not a
// PNG, or a PNG cut short or corrupt).
bool decoder(const std::string& fichier, UsageImage usage, Pixels& pixels,
             Decodeur decodeur = decoderTout) {
    std::vector<unsigned char> octets;
    return lireOctets(fichier, usage, octets) &&
           decodeur(octets, Chargement::tailleMax(usage), pixels);
}

bool lireAvec(Decodeur decodeur, const std::string& fichier, UsageImage usage, sf::Image& image) {
    Pixels pixels;
    if (!decoder(fichier, usage, pixels, decodeur)) {
        return false;
    }
    image.create(pixels.largeur, pixels.hauteur, pixels.octets.get());
    return true;
}

} // namespace

bool Chargement::lireImage(const std::string& fichier, UsageImage usage, sf::Image& image) {
    return lireAvec(decoderTout, fichier, usage, image);
}

bool Chargement::lireImagePropre(const std::string& fichier, UsageImage usage, sf::Image& image) {
    return lireAvec(decoderSimple, fichier, usage, image);
}

bool Chargement::lireImageLibpng(const std::string& fichier, UsageImage usage, sf::Image& image) {
    return lireAvec(decoderLibpng, fichier, usage, image);
}

namespace {

// Whether the font file holds an outline for every character of the game's texts. A font cut
// short still opens from its table of contents, then fails on every glyph it lost; one whose
// glyphs were emptied loads them with no outline. The outlines are only read, never drawn:
// drawing them through sf::Font cost more than all the rest of the match start's font work.
bool aTousSesContours(const std::string& fichier) {
    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    bool complete = FT_New_Face(freetype, fichier.c_str(), 0, &face) == 0;
    for (std::size_t i = 0; complete && i < Chargement::caracteresDuJeu.size(); ++i) {
        const auto c = static_cast<unsigned char>(Chargement::caracteresDuJeu[i]);
        const FT_UInt index = FT_Get_Char_Index(face, c);
        complete = index != 0 &&
                   FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
                   face->glyph->advance.x > 0;
        if (complete && c != ' ') {
            FT_BBox cadre{};
            FT_Outline_Get_CBox(&face->glyph->outline, &cadre);
            complete = face->glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
                       face->glyph->outline.n_points > 0 && cadre.xMax > cadre.xMin &&
                       cadre.yMax > cadre.yMin;
        }
    }
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(freetype);
    return complete;
}

} // namespace

bool Chargement::lirePolice(const std::string& fichier, sf::Font& police) {
    const FichierLu lu(fichier);
    if (!lu.ouvert()) {
        return false;
    }
    // The same file comes back at every match start and result: a file found whole is not
    // checked again until it is replaced or written to. The game loads its fonts from one
    // thread; the editor may not.
    static std::mutex verrou;
    static Empreinte verifiee;
    bool connue = false;
    {
        const std::lock_guard<std::mutex> garde(verrou);
        connue = lu.empreinte() == verifiee;
    }
    if (!connue && !aTousSesContours(lu.cheminOuvert())) {
        // Refused as a font that fails to open: the caller goes on with an empty one.
        police = sf::Font();
        return false;
    }
    if (!police.loadFromFile(lu.cheminOuvert())) {
        return false;
    }
    if (!connue) {
        const std::lock_guard<std::mutex> garde(verrou);
        verifiee = lu.empreinte();
    }
    return true;
}

namespace {

bool signaler(bool reussi, const std::string& message) {
    if (!reussi) {
        std::cout << message << std::endl;
    }
    return reussi;
}

} // namespace

bool charger(sf::Texture& texture, const std::string& fichier, const std::string& message,
             UsageImage usage) {
    // Straight from the decoded pixels to the texture, without a copy in an sf::Image.
    Pixels pixels;
    bool reussi = decoder(fichier, usage, pixels) && texture.create(pixels.largeur, pixels.hauteur);
    if (reussi) {
        texture.update(pixels.octets.get());
    }
    return signaler(reussi, message);
}

bool charger(sf::Image& image, const std::string& fichier, const std::string& message,
             UsageImage usage) {
    return signaler(Chargement::lireImage(fichier, usage, image), message);
}

bool charger(sf::Font& police, const std::string& fichier, const std::string& message) {
    return signaler(Chargement::lirePolice(fichier, police), message);
}

bool charger(sf::RectangleShape& forme, sf::Texture& texture, const std::string& fichier,
             const std::string& message, UsageImage usage) {
    const bool reussi = charger(texture, fichier, message, usage);
    forme.setTexture(&texture);
    if (!reussi) {
        forme.setFillColor(sf::Color::Transparent);
    }
    return reussi;
}
