#include "Chargement.hpp"

#include <png.h>

#include <iostream>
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

bool Chargement::lireImage(const std::string& fichier, UsageImage usage, sf::Image& image) {
    std::vector<unsigned char> octets;
    {
        FichierLu lu(fichier);
        if (!lu.lireTout(fichierMax(usage), octets)) {
            return false;
        }
    }
    // libpng's simplified reader reports every fault, a stream cut short included, as a failed
    // call and never as an endless wait for data; the header is read before any pixel.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, octets.data(), octets.size())) {
        return false;
    }
    const sf::Vector2u maximum = tailleMax(usage);
    if (png.width > maximum.x || png.height > maximum.y) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    // Without a colour profile, 16-bit pictures are taken as drawn in sRGB, as 8-bit ones are.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<sf::Uint8> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        return false;
    }
    octets = {};
    image.create(png.width, png.height, pixels.data());
    return true;
}

bool Chargement::lirePolice(const std::string& fichier, sf::Font& police) {
    const FichierLu lu(fichier);
    if (!lu.ouvert() || !police.loadFromFile(lu.cheminOuvert())) {
        return false;
    }
    // A font cut short opens from its table of contents, then fails on every glyph it lost.
    for (const char c : caracteresDuJeu) {
        const sf::Glyph glyphe = police.getGlyph(static_cast<sf::Uint8>(c), 30, true);
        const bool dessine = glyphe.bounds.width > 0.f && glyphe.bounds.height > 0.f;
        if (glyphe.advance <= 0.f || (c != ' ' && !dessine)) {
            police = sf::Font();
            return false;
        }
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
    sf::Image image;
    return signaler(Chargement::lireImage(fichier, usage, image) && texture.loadFromImage(image),
                    message);
}

bool charger(sf::Image& image, const std::string& fichier, const std::string& message,
             UsageImage usage) {
    return signaler(Chargement::lireImage(fichier, usage, image), message);
}

bool charger(sf::Font& police, const std::string& fichier, const std::string& message) {
    return signaler(Chargement::lirePolice(fichier, police), message);
}
