// A throw-away working folder for one test: the game reads every file relative to it.
#pragma once

#include <SFML/Graphics.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

// The system's file that the game's font is, as the play and test commands copy it.
inline const std::filesystem::path policeDuJeu =
    "/usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf";

class DossierJeu {
public:
    // Creates the folder; with `entrer`, it is also the process's working folder while it lives.
    explicit DossierJeu(bool entrer = true);
    ~DossierJeu();
    DossierJeu(const DossierJeu&) = delete;
    DossierJeu& operator=(const DossierJeu&) = delete;

    const std::filesystem::path& chemin() const { return racine; }
    // A picture of one plain colour, at a path relative to the folder ("asset/img/P1.png").
    void image(const std::string& relatif, sf::Color couleur, unsigned largeur = 50,
               unsigned hauteur = 50) const;
    void fichier(const std::string& relatif, const std::string& contenu) const;
    // The game's font, taken from the system's font package, or another font file.
    void police(const std::filesystem::path& fichierPolice = policeDuJeu) const;

private:
    std::filesystem::path racine;
    std::filesystem::path precedent;
    bool entre;
};

// The bytes of one PNG chunk: its length, its type, its data and their CRC.
std::string blocPng(const char* type, const std::string& donnees);

// How a plain-colour PNG's pixel stream is laid out, beyond its rows.
struct FluxPng {
    // Only the first bytes of the zlib stream kept: every chunk well formed, the pixels cut short.
    std::size_t octetsGardes = std::numeric_limits<std::size_t>::max();
    // Zero bytes that the stream goes on with after the last row.
    std::uint64_t surplus = 0;
    // Empty IDAT chunks before the one that holds the stream.
    std::size_t idatVides = 0;
    // zlib's compression level: the highest packs a long run of zeros a thousand to one.
    int niveau = 1;
};

// The bytes of a PNG of one plain colour, made without SFML, so that pictures too large to build
// in memory can be written. Its stream is in one IDAT chunk (CRC correct), laid out as `flux` says.
std::string pngUni(unsigned largeur, unsigned hauteur, sf::Color couleur, FluxPng flux = {});

// A map line of 140 floor cells with the given cells set: {position, character}.
std::string ligneCarte(std::initializer_list<std::pair<int, char>> cases);
