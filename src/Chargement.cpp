#include "Chargement.hpp"

#include "DecodeurSimple.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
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

std::uint64_t Chargement::fichierMax(UsageImage usage) {
    const sf::Vector2u taille = tailleMax(usage);
    return std::uint64_t{8} * taille.x * taille.y + (std::uint64_t{1} << 20);
}

namespace {

// Every fault ends the decoding; none is worth a word, the caller reports the picture as missing.
[[noreturn]] void abandonner(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// What libpng's callbacks share while a picture is pushed through it.
struct Lecture {
    sf::Vector2u maximum;
    PixelsDecodes* pixels;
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
bool decoderLibpng(const std::vector<unsigned char>& octets, sf::Vector2u maximum,
                   PixelsDecodes& pixels) {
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
        pixels = PixelsDecodes();
    }
    return reussi;
}

// A picture's bytes, as read from its file within the use's bound, or nothing.
bool lireOctets(const std::string& fichier, UsageImage usage, std::vector<unsigned char>& octets) {
    FichierLu lu(fichier);
    return lu.lireTout(Chargement::fichierMax(usage), octets) && octets.size() >= 8 &&
           png_sig_cmp(octets.data(), 0, 8) == 0;
}

// The loader's own decoding where it can, libpng's everywhere else.
bool decoderTout(const std::vector<unsigned char>& octets, sf::Vector2u maximum,
                 PixelsDecodes& pixels) {
    return DecodeurSimple::decoder(octets, maximum, pixels) ||
           decoderLibpng(octets, maximum, pixels);
}

using Decodeur = bool (*)(const std::vector<unsigned char>&, sf::Vector2u, PixelsDecodes&);

// Reads a PNG no larger than the use allows, or nothing (not a regular file, too big, not a
// PNG, or a PNG cut short or corrupt).
bool decoder(const std::string& fichier, UsageImage usage, PixelsDecodes& pixels,
             Decodeur decodeur = decoderTout) {
    std::vector<unsigned char> octets;
    return lireOctets(fichier, usage, octets) &&
           decodeur(octets, Chargement::tailleMax(usage), pixels);
}

bool lireAvec(Decodeur decodeur, const std::string& fichier, UsageImage usage, sf::Image& image) {
    PixelsDecodes pixels;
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
    return lireAvec(DecodeurSimple::decoder, fichier, usage, image);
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
    PixelsDecodes pixels;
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
