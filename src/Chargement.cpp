#include "Chargement.hpp"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

// Reads the file in blocks straight from its descriptor: a standard file stream would open the
// path again, and that second open is the one that blocks on a FIFO put in its place.
class FichierLu::Tampon : public std::streambuf {
public:
    explicit Tampon(int fd) : fd(fd) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        ssize_t lus;
        do {
            lus = ::read(fd, bloc, sizeof bloc);
        } while (lus < 0 && errno == EINTR);
        if (lus <= 0) {
            return traits_type::eof();
        }
        setg(bloc, bloc, bloc + lus);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd;
    char bloc[1 << 16];
};

FichierLu::FichierLu(const std::string& chemin) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for good.
    const int ouvert = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (ouvert < 0) {
        return;
    }
    struct stat etat;
    if (::fstat(ouvert, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(ouvert);
        return;
    }
    // A regular file never blocks; the flag is dropped all the same, so reads mean what they say.
    ::fcntl(ouvert, F_SETFL, ::fcntl(ouvert, F_GETFL) & ~O_NONBLOCK);
    fd = ouvert;
    octets = static_cast<std::uint64_t>(etat.st_size);
}

FichierLu::~FichierLu() {
    fluxLu.reset();
    tampon.reset();
    if (fd >= 0) {
        ::close(fd);
    }
}

std::string FichierLu::cheminOuvert() const {
    // Opening the descriptor's link opens the same file again, never what the path names now.
    return "/proc/self/fd/" + std::to_string(fd);
}

bool FichierLu::lireTout(std::uint64_t maximum, std::vector<unsigned char>& contenu) {
    if (!ouvert() || octets > maximum) {
        return false;
    }
    contenu.resize(static_cast<std::size_t>(octets));
    std::size_t total = 0;
    while (total < contenu.size()) {
        const ssize_t lus =
            ::pread(fd, contenu.data() + total, contenu.size() - total, static_cast<off_t>(total));
        if (lus < 0 && errno == EINTR) {
            continue;
        }
        if (lus <= 0) {
            break;
        }
        total += static_cast<std::size_t>(lus);
    }
    // A file cut while it was read is read as it now stands.
    contenu.resize(total);
    return true;
}

std::istream& FichierLu::flux() {
    if (!fluxLu) {
        tampon = std::make_unique<Tampon>(fd);
        fluxLu = std::make_unique<std::istream>(tampon.get());
        if (!ouvert()) {
            fluxLu->setstate(std::ios::failbit);
        }
    }
    return *fluxLu;
}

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

bool charger(sf::RectangleShape& forme, sf::Texture& texture, const std::string& fichier,
             const std::string& message, UsageImage usage) {
    const bool reussi = charger(texture, fichier, message, usage);
    forme.setTexture(&texture);
    if (!reussi) {
        forme.setFillColor(sf::Color::Transparent);
    }
    return reussi;
}
