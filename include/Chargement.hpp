// The one way the game reads its files: pictures, the font and the map library, each opened
// without blocking and checked before use, with the game's one-line French report on failure.
#pragma once

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

// What a picture is for, which decides the largest size it may have (Chargement::tailleMax).
enum class UsageImage {
    Piece, // drawn at its own size on a 50-pixel cell: the board's pieces and the pawns
    Ecran, // stretched over the scene or part of it: screens, background, focus frame, dialog
    Icone, // the window icon, scaled down to what a window manager takes
};

// A file opened for reading only if it is a regular file; a FIFO, a device, a folder or a socket
// is never opened in a way that could block, and counts as a file that cannot be read.
class FichierLu {
public:
    explicit FichierLu(const std::string& chemin);
    ~FichierLu();
    FichierLu(const FichierLu&) = delete;
    FichierLu& operator=(const FichierLu&) = delete;

    bool ouvert() const { return fd >= 0; }
    std::uint64_t taille() const { return octets; }
    // What tells this file from any other, and from itself once written again: its device,
    // inode, size and times of change. Empty when the file is not open.
    const std::string& identite() const { return empreinte; }
    // A path that names this very file, whatever happens to `chemin` after it was opened.
    std::string cheminOuvert() const;
    // The whole file, or nothing when it holds more than `maximum` bytes or cannot be read.
    bool lireTout(std::uint64_t maximum, std::vector<unsigned char>& contenu);
    // The file as a stream, read from where it stands.
    std::istream& flux();

private:
    class Tampon;

    int fd = -1;
    std::uint64_t octets = 0;
    std::string empreinte;
    std::unique_ptr<Tampon> tampon;
    std::unique_ptr<std::istream> fluxLu;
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
