// The one way the game reads its files: pictures, the font and the map library, each opened
// without blocking and checked before use, with the game's one-line French report on failure.
#pragma once

#include "plateforme/Fichiers.hpp"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <string>

// What a picture is for, which decides the largest size it may have (Chargement::tailleMax).
enum class UsageImage {
    Piece, // drawn at its own size on a 50-pixel cell: the board's pieces and the pawns
    Ecran, // stretched over the scene or part of it: screens, background, focus frame, dialog
    Icone, // the window icon, scaled down to what a window manager takes
};

class Chargement {
public:
    // Largest width and height a picture may have for its use, checked from the PNG header
    // before any pixel is decoded.
    static sf::Vector2u tailleMax(UsageImage usage);
    // The largest file taken for a use: every pixel stored uncompressed at 16 bits per channel.
    static std::uint64_t fichierMax(UsageImage usage);
    // Decodes a PNG no larger than the use allows into `image`; `image` is left untouched on
    // failure (not a regular file, too big, not a PNG, or a PNG cut short or corrupt).
    static bool lireImage(const std::string& fichier, UsageImage usage, sf::Image& image);
    // The same, saying why a picture was refused in `raison`, in French: the file's own reason
    // ("ce n'est pas un fichier ordinaire"…), "fichier trop grand (…)", "ce n'est pas une image
    // PNG", "image de W × H pixels, au plus …" or "image PNG abîmée".
    static bool lireImageAvecRaison(const std::string& fichier, UsageImage usage, sf::Image& image,
                                    std::string& raison);
    // The two decoders lireImage chooses between, for the checks that hold them to one verdict:
    // the loader's own, which decodes plain pictures and leaves every other file
    // (false, `image` untouched), and libpng, which decides every file.
    static bool lireImagePropre(const std::string& fichier, UsageImage usage, sf::Image& image);
    static bool lireImageLibpng(const std::string& fichier, UsageImage usage, sf::Image& image);
    // Opens a font that can draw every character of the game's texts.
    static bool lirePolice(const std::string& fichier, sf::Font& police);
    // The characters the game writes with its font: the score panel and the winner's number.
    static const std::string caracteresDuJeu;
};

// Load a resource, or write `message` and an end of line on standard output and go on with the
// resource empty. The caller needs the result only where it changes what it does.
bool charger(sf::Texture& texture, const std::string& fichier, const std::string& message,
             UsageImage usage);
bool charger(sf::Image& image, const std::string& fichier, const std::string& message,
             UsageImage usage);
bool charger(sf::Font& police, const std::string& fichier, const std::string& message);
// The same for a picture given to a shape as its texture. A shape whose picture failed to load
// draws nothing in its place, where SFML would fill it with plain white.
bool charger(sf::RectangleShape& forme, sf::Texture& texture, const std::string& fichier,
             const std::string& message, UsageImage usage);
