/*
 * Builds the files a test feeds to the game, inside a fresh temporary folder that is deleted along
 * with its object. Pictures and plain files go to paths relative to that folder, and their parent
 * folders are created on the way. PNG bytes can also be made by hand: rows are compressed with
 * zlib one at a time, then wrapped in chunks that carry their length and CRC.
 */
#include "DossierJeu.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

DossierJeu::DossierJeu(bool entrer) : entre(entrer) {
    std::string modele = (fs::temp_directory_path() / "tarvelin-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
    // the real folder name.
    if (mkdtemp(modele.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    racine = modele;
    if (entre) {
        // Noted before entering, so that a folder created while another is in use returns to that
        // one when destroyed.
        precedent = fs::current_path();
        fs::current_path(racine);
    }
}

DossierJeu::~DossierJeu() {
    // With an error_code these calls report failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ignore;
    if (entre) {
        fs::current_path(precedent, ignore);
    }
    fs::remove_all(racine, ignore);
}

void DossierJeu::image(const std::string& relatif, sf::Color couleur, unsigned largeur,
                       unsigned hauteur) const {
    const fs::path cible = racine / relatif;
    fs::create_directories(cible.parent_path());
    sf::Image image;
    image.create(largeur, hauteur, couleur);
    if (!image.saveToFile(cible.string())) {
        throw std::runtime_error("cannot write " + cible.string());
    }
}

void DossierJeu::fichier(const std::string& relatif, const std::string& contenu) const {
    const fs::path cible = racine / relatif;
    fs::create_directories(cible.parent_path());
    std::ofstream flux(cible, std::ios::binary);
    flux << contenu;
    if (!flux) {
        throw std::runtime_error("cannot write " + cible.string());
    }
}

void DossierJeu::police(const fs::path& fichierPolice) const {
    if (!fs::is_regular_file(fichierPolice)) {
        throw std::runtime_error("no font at " + fichierPolice.string() +
                                 " (is its package installed?)");
    }
    fs::create_directories(racine / "asset/font");
    fs::copy_file(fichierPolice, racine / "asset/font/police.ttf",
                  fs::copy_options::overwrite_existing);
}

namespace {

// Most significant byte first, as PNG stores integers: 800 is 0x320 and becomes 00 00 03 20.
void ajouterEntier(std::string& octets, std::uint32_t valeur) {
    for (int decalage = 24; decalage >= 0; decalage -= 8) {
        octets += static_cast<char>((valeur >> decalage) & 0xFF);
    }
}

} // namespace

std::string blocPng(const char* type, const std::string& donnees) {
    std::string bloc;
    ajouterEntier(bloc, static_cast<std::uint32_t>(donnees.size()));
    // The CRC covers the type and the data but not the length, hence one string for both.
    const std::string corps = type + donnees;
    bloc += corps;
    ajouterEntier(bloc,
                  static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(corps.data()),
                                                   static_cast<uInt>(corps.size()))));
    return bloc;
}

std::string pngUni(unsigned largeur, unsigned hauteur, sf::Color couleur, FluxPng disposition) {
    std::string entete;
    ajouterEntier(entete, largeur);
    ajouterEntier(entete, hauteur);
    entete += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, not interlaced

    // Compressed one row at a time: a picture of a gigabyte of pixels costs one row of memory.
    std::string rangee(1, '\0'); // filter byte
    for (unsigned x = 0; x < largeur; ++x) {
        rangee += {static_cast<char>(couleur.r), static_cast<char>(couleur.g),
                   static_cast<char>(couleur.b), static_cast<char>(couleur.a)};
    }
    z_stream z{};
    if (deflateInit(&z, disposition.niveau) != Z_OK) {
        throw std::runtime_error("zlib deflateInit failed");
    }
    std::string flux;
    std::vector<char> zeros(1 << 16, '\0');
    char sortie[1 << 16];
    const auto comprimer = [&](const char* octets, std::size_t n, int vidage) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets));
        z.avail_in = static_cast<uInt>(n);
        // A full output buffer may mean that zlib holds more, so the loop goes on until a call
        // leaves room and no input is left.
        do {
            z.next_out = reinterpret_cast<Bytef*>(sortie);
            z.avail_out = sizeof sortie;
            deflate(&z, vidage);
            flux.append(sortie, sizeof sortie - z.avail_out);
        } while (z.avail_out == 0 || z.avail_in > 0);
    };
    // Rows past the bytes to keep would be cut anyway, so a short limit also saves the time of
    // compressing them.
    for (unsigned y = 0; y < hauteur && flux.size() < disposition.octetsGardes; ++y) {
        comprimer(rangee.data(), rangee.size(), Z_NO_FLUSH);
    }
    for (std::uint64_t reste = disposition.surplus; reste > 0;) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(reste, zeros.size()));
        comprimer(zeros.data(), n, Z_NO_FLUSH);
        reste -= n;
    }
    comprimer(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    // The cut comes after Z_FINISH, since finishing flushes what zlib still held and can take the
    // stream past the limit.
    flux.resize(std::min(flux.size(), disposition.octetsGardes));

    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + blocPng("IHDR", entete);
    const std::string vide = blocPng("IDAT", "");
    // The 32 spare bytes cover the last two chunks' framing, 12 bytes each for length, type and
    // CRC.
    png.reserve(png.size() + disposition.idatVides * vide.size() + flux.size() + 32);
    for (std::size_t i = 0; i < disposition.idatVides; ++i) {
        png += vide;
    }
    return png + blocPng("IDAT", flux) + blocPng("IEND", "");
}

std::string ligneCarte(std::initializer_list<std::pair<int, char>> cases) {
    // One character per cell, 10 rows of 14: position 15 is row 1, column 1. at() throws for a
    // position outside 0 to 139.
    std::string ligne(140, '0');
    for (const auto& [position, caractere] : cases) {
        ligne.at(static_cast<std::size_t>(position)) = caractere;
    }
    return ligne;
}
