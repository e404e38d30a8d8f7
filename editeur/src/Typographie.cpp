/*
 * Loads the interface font and builds texts that suit the display scale. texte makes a single text
 * through dimensionner, which enlarges the characters and shrinks the drawing by the same factor.
 * lignes wraps a string to a width and tries smaller sizes until it fits the lines allowed.
 */
#include "editeur/Typographie.hpp"

#include "Chargement.hpp"
#include "editeur/Texte.hpp"
#include "plateforme/Processus.hpp"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// Open Sans Regular, from the package that gives the game its font: shipped beside the game's
// font where the game is unpacked (Windows, a build folder), found in the folder the editor runs
// in or in its own (a Windows launcher starts it in the player's folder), else the system's file.
constexpr const char* policeLivree = "asset/font/interface.ttf";
constexpr const char* policeSysteme = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

std::string cheminPolice() {
    const std::filesystem::path executable = plateforme::Processus::executableCourant();
    for (const std::filesystem::path& chemin :
         {std::filesystem::path(policeLivree), executable.parent_path() / policeLivree}) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing,
        // and the next one is tried.
        std::error_code erreur;
        if (std::filesystem::exists(chemin, erreur)) {
            return chemin.string();
        }
    }
    return policeSysteme;
}

} // namespace

Typographie::Typographie() {
    charger(police, cheminPolice(), "Erreur de chargement de la police");
}

void Typographie::dimensionner(sf::Text& texte, float taille) const {
    // With taille 14 and facteur 1.5, the glyphs are made at 21 pixels and scaled by 1/1.5, so
    // they take the room of 14 but keep the detail of 21. facteur must not be 0.
    texte.setCharacterSize(static_cast<unsigned>(std::lround(taille * facteur)));
    texte.setScale(1.f / facteur, 1.f / facteur);
}

sf::Text Typographie::texte(const std::string& chaine, float taille, sf::Color couleur, float x,
                            float y) const {
    // An sf::Text only points to its font, so the texts returned must not outlive this object.
    sf::Text t(texteUtf8(chaine), police);
    dimensionner(t, taille);
    t.setFillColor(couleur);
    t.setPosition(x, y);
    return t;
}

std::vector<sf::Text> Typographie::lignes(const std::string& chaine, float x, float haut,
                                          std::size_t nbLignes, float taille, float tailleMin,
                                          sf::Color couleur, float largeur) const {
    std::vector<sf::Text> resultat;
    // Each pass starts afresh one size smaller. From 14 with a minimum of 10, the sizes tried are
    // 14, 13, 12, 11 and 10; the last is returned even if some words had to be left out.
    for (float corps = taille;; corps -= 1.f) {
        resultat.clear();
        bool tout = true;
        sf::Text ligne = texte("", corps, couleur, x, 0.f);
        auto tient = [&](const std::string& essai) {
            ligne.setString(texteUtf8(essai));
            return ligne.getGlobalBounds().width <= largeur;
        };
        std::string courante;
        auto finirLigne = [&] {
            if (courante.empty()) {
                return;
            }
            if (resultat.size() < nbLignes) {
                ligne.setString(texteUtf8(courante));
                ligne.setPosition(x, haut + corps * 1.3f * static_cast<float>(resultat.size()));
                resultat.push_back(ligne);
            } else {
                // No line is left for these words: they are dropped from this pass, and the flag
                // calls for a smaller size.
                tout = false;
            }
            courante.clear();
        };
        std::istringstream mots(chaine);
        std::string mot;
        while (mots >> mot) {
            if (const std::string essai = courante.empty() ? mot : courante + " " + mot;
                tient(essai)) {
                courante = essai;
                continue;
            }
            // The word moves to a new line and is added character by character, so one wider than
            // a whole line is split over several.
            finirLigne();
            // Cut between characters, never inside one: a UTF-8 continuation byte stays with it.
            for (std::size_t i = 0; i < mot.size();) {
                std::size_t n = 1;
                while (i + n < mot.size() &&
                       (static_cast<unsigned char>(mot[i + n]) & 0xC0) == 0x80) {
                    ++n;
                }
                const std::string caractere = mot.substr(i, n);
                // An empty line takes its character even if that is too wide, so none is lost in a
                // very narrow space.
                if (!courante.empty() && !tient(courante + caractere)) {
                    finirLigne();
                }
                courante += caractere;
                i += n;
            }
        }
        // The loop closes a line only when the next word or character overflows, so the last one
        // is still pending here.
        finirLigne();
        if (tout || corps - 1.f < tailleMin) {
            return resultat;
        }
    }
}
