// A throw-away working folder for one test: the game reads every file relative to it.
#pragma once

#include <SFML/Graphics.hpp>

#include <cstddef>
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

// The bytes of a PNG of one plain colour, made without SFML, so that pictures too large to build
// in memory can be written. With `octetsGardes`, its one IDAT chunk (CRC correct) holds only the
// first bytes of its zlib stream: every chunk well formed, but the pixels stop short.
std::string pngUni(unsigned largeur, unsigned hauteur, sf::Color couleur,
                   std::size_t octetsGardes = std::numeric_limits<std::size_t>::max());

// A map line of 140 floor cells with the given cells set: {position, character}.
std::string ligneCarte(std::initializer_list<std::pair<int, char>> cases);
