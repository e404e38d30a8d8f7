// Draws boards of a map library with the game's own pictures into one PNG sheet, to look at
// them side by side. Run from the game's folder (it reads asset/img/ as the game does); it needs
// a display for the off-screen drawing.
//
//   tarvelin_apercu [--colonnes N] fichier.tvl sortie.png [ligne...]
//
// Lines count from 1; without any, the first twelve boards are drawn.
#include "Chargement.hpp"
#include "analyse/Analyse.hpp"
#include "plateau/Plateau.hpp"
#include "plateforme/Affichage.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Raison.hpp"
#include "plateforme/Valeur.hpp"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The cell codes, the scene's sizes and where a cell stands on it.
using namespace plateau;

namespace {

constexpr const char* utilisation =
    "Utilisation : tarvelin_apercu [--colonnes N] fichier.tvl sortie.png [ligne...]\n";

// What the command line asks for: the library, the sheet to write, its lines and columns.
struct Demande {
    int colonnes = 4;
    std::vector<std::string> chemins;
    std::vector<int> numeros;
};

// A count of columns or a line's number: from 1 to the lines the game reads.
bool lireNombre(const std::string& quoi, const std::string& texte, int& valeur,
                std::string& erreur) {
    long long lu = 0;
    std::string raison;
    if (!plateforme::lireEntier(texte, 1, nbCartesMax, lu, raison)) {
        erreur = quoi + " : valeur invalide : " + texte + " (" + raison + ")";
        return false;
    }
    valeur = static_cast<int>(lu);
    return true;
}

// False with what is wrong, in French, in `erreur`.
bool lireDemande(int argc, char** argv, Demande& demande, std::string& erreur) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        const std::string& argument = arguments[n];
        if (argument == "--colonnes") {
            if (n + 1 == arguments.size()) {
                erreur = argument + " : valeur manquante";
                return false;
            }
            if (!lireNombre(argument, arguments[++n], demande.colonnes, erreur)) {
                return false;
            }
        } else if (argument.empty()) {
            erreur = nomVide;
            return false;
        } else if (demande.chemins.size() < 2 && !argument.starts_with("-")) {
            demande.chemins.push_back(argument);
        } else if (demande.chemins.size() < 2 || argument.starts_with("--")) {
            erreur = "argument inattendu : " + argument;
            return false;
        } else {
            // Past the two files, every argument is a line, "-1" too.
            int numero = 0;
            if (!lireNombre("numéro de ligne", argument, numero, erreur)) {
                return false;
            }
            demande.numeros.push_back(numero);
        }
    }
    if (demande.chemins.size() < 2) {
        erreur =
            demande.chemins.empty() ? "fichier.tvl et sortie.png manquants" : "sortie.png manquant";
        return false;
    }
    return true;
}

// The picture the game draws for a code (any other code is a diamond, as in the game).
const char* image(int code) {
    switch (code) {
    case VIDE:
        return nullptr;
    case JOUEUR1:
        return "P1.png";
    case JOUEUR2:
        return "P2.png";
    case CAISSE:
        return "caisse.png";
    case MINE:
        return "mine.png";
    case CLEF:
        return "clef.png";
    default:
        return "diamant.png";
    }
}

// The pictures of the cells, and the background under the grid, read as the game reads them.
bool lireImages(std::map<std::string, sf::Image>& images) {
    for (const char* nom :
         {"map.png", "caisse.png", "mine.png", "clef.png", "diamant.png", "P1.png", "P2.png"}) {
        const std::string chemin = std::string("asset/img/") + nom;
        const UsageImage usage =
            std::string_view(nom) == "map.png" ? UsageImage::Ecran : UsageImage::Piece;
        std::string raison;
        if (!Chargement::lireImageAvecRaison(chemin, usage, images[nom], raison)) {
            std::cerr << "tarvelin_apercu : impossible de lire l'image " << chemin << " : "
                      << raison << '\n';
            return false;
        }
    }
    return true;
}

bool chargerTextures(const std::map<std::string, sf::Image>& images,
                     std::map<std::string, sf::Texture>& textures) {
    for (const auto& [nom, image] : images) {
        if (!textures[nom].loadFromImage(image)) {
            std::cerr << "tarvelin_apercu : impossible de dessiner hors écran\n";
            return false;
        }
    }
    return true;
}

// A board as the game shows it, on its background.
void dessinerPlateau(sf::RenderTexture& plateau, const analyse::Grille& grille,
                     std::map<std::string, sf::Texture>& textures) {
    plateau.clear();
    sf::RectangleShape fond(sf::Vector2f(largeurFond, hauteurScene));
    fond.setTexture(&textures["map.png"]);
    plateau.draw(fond);
    for (int k = 0; k < analyse::nbCases; ++k) {
        if (const char* nom = image(grille[k])) {
            sf::Sprite piece(textures[nom]);
            piece.setPosition(static_cast<float>(coinCase(k % analyse::nbColonnes)),
                              static_cast<float>(coinCase(k / analyse::nbColonnes)));
            plateau.draw(piece);
        }
    }
    plateau.display();
}

// Each board drawn full size, then half size on the sheet, which is written out.
int dessinerFeuille(const Demande& demande, const std::vector<analyse::LigneBrute>& lignes,
                    std::map<std::string, sf::Texture>& textures) {
    constexpr unsigned largeur = largeurFond;
    constexpr unsigned hauteur = hauteurScene;
    const std::vector<int>& numeros = demande.numeros;
    const unsigned nbColonnes =
        static_cast<unsigned>(std::min<int>(demande.colonnes, numeros.size()));
    const unsigned nbRangees =
        static_cast<unsigned>((numeros.size() + nbColonnes - 1) / nbColonnes);
    sf::RenderTexture feuille;
    if (!feuille.create(nbColonnes * largeur / 2, nbRangees * hauteur / 2)) {
        std::cerr << "tarvelin_apercu : impossible de dessiner hors écran\n";
        return 2;
    }
    feuille.clear(sf::Color(40, 40, 40));
    sf::RenderTexture plateau;
    if (!plateau.create(largeur, hauteur)) {
        std::cerr << "tarvelin_apercu : impossible de dessiner hors écran\n";
        return 2;
    }
    for (std::size_t n = 0; n < numeros.size(); ++n) {
        const int numero = numeros[n];
        if (numero > static_cast<int>(lignes.size()) ||
            !ligneChargeable(lignes[static_cast<std::size_t>(numero - 1)].texte)) {
            std::cerr << "tarvelin_apercu : ligne " << numero << " : pas de plateau\n";
            return 1;
        }
        dessinerPlateau(plateau,
                        analyse::grilleDe(lignes[static_cast<std::size_t>(numero - 1)].cellules()),
                        textures);
        sf::Sprite vignette(plateau.getTexture());
        vignette.setScale(0.5f, 0.5f);
        vignette.setPosition(static_cast<float>(n % nbColonnes * largeur / 2),
                             static_cast<float>(n / nbColonnes * hauteur / 2));
        feuille.draw(vignette);
    }
    feuille.display();
    if (!feuille.getTexture().copyToImage().saveToFile(demande.chemins[1])) {
        std::cerr << "tarvelin_apercu : impossible d'écrire " << demande.chemins[1] << '\n';
        return 2;
    }
    return 0;
}

int apercu(int argc, char** argv) {
    // SFML's own lines are in English; each failure is said below, in French.
    sf::err().rdbuf(nullptr);
    Demande demande;
    std::string erreur;
    if (!lireDemande(argc, argv, demande, erreur)) {
        std::cerr << "tarvelin_apercu : " << erreur << '\n' << utilisation;
        return 2;
    }
    std::vector<analyse::LigneBrute> lignes;
    if (!analyse::lireFichier(demande.chemins[0], lignes, erreur)) {
        std::cerr << "tarvelin_apercu : " << erreur << '\n';
        return 2;
    }
    if (demande.numeros.empty()) {
        for (int n = 1; n <= std::min<int>(12, static_cast<int>(lignes.size())); ++n) {
            demande.numeros.push_back(n);
        }
    }
    // A damaged picture is said before the display is asked for: no window is needed for it.
    std::map<std::string, sf::Image> images;
    if (!lireImages(images)) {
        return 2;
    }

    // Asked before SFML, which aborts without a display.
    const plateforme::Affichage affichage;
    if (!affichage.disponible()) {
        std::cerr << plateforme::messageSansAffichage("tarvelin_apercu") << '\n';
        return 2;
    }
    std::map<std::string, sf::Texture> textures;
    if (!chargerTextures(images, textures)) {
        return 2;
    }
    return dessinerFeuille(demande, lignes, textures);
}

} // namespace

int main(int argc, char** argv) {
    return plateforme::executerProgramme("tarvelin_apercu", [&] { return apercu(argc, argv); });
}
