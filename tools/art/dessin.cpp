// Draws every picture of Tarvelin. Usage: tarvelin_art <project root>
// The output depends on nothing but this code and the DejaVu fonts, so running it twice gives the
// same bytes and the committed pictures can be checked against a fresh run.
#include "art/ecrans.hpp"
#include "art/pieces.hpp"
#include "art/pinceau.hpp"
#include "plateau/Plateau.hpp"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {
// The scene, the board's background and a cell: the sizes the game draws the pictures at.
using plateau::hauteurScene;
using plateau::largeurFond;
using plateau::largeurScene;
using plateau::tailleCase;

// chemin is relative to the project root. The sizes are in pixels and the drawing functions use
// fixed coordinates made for them, so changing a size here means changing its function too.
struct Image {
    const char* chemin;
    int largeur, hauteur;
    std::function<void(cairo_t*)> dessiner;
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Utilisation : %s <racine du projet>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path racine(argv[1]);
    std::filesystem::create_directories(racine / "asset" / "img");
    std::filesystem::create_directories(racine / "asset" / "icons");
    initPolices();

    const Image images[] = {
        {"icone.png", 32, 32, [](cairo_t* cr) { embleme(cr, 32); }},
        {"asset/img/menu.png", largeurScene, hauteurScene, dessinerMenu},
        {"asset/img/focus.png", 405, 45, dessinerFocus},
        {"asset/img/aide.png", largeurScene, hauteurScene, dessinerAide},
        {"asset/img/indisponible.png", largeurScene, hauteurScene, dessinerIndisponible},
        {"asset/img/map.png", largeurFond, hauteurScene, dessinerPlateau},
        {"asset/img/caisse.png", tailleCase, tailleCase, caisse},
        {"asset/img/mine.png", tailleCase, tailleCase, mine},
        {"asset/img/clef.png", tailleCase, tailleCase, clef},
        {"asset/img/diamant.png", tailleCase, tailleCase, [](cairo_t* cr) { diamant(cr); }},
        {"asset/img/P1.png", tailleCase, tailleCase, [](cairo_t* cr) { pion(cr, 1); }},
        {"asset/img/P2.png", tailleCase, tailleCase, [](cairo_t* cr) { pion(cr, 2); }},
        {"asset/img/dialog_victoire.png", 351, 264, dessinerVictoire},
        {"asset/img/dialog_nul.png", 351, 264, dessinerNul},
    };
    for (const Image& image : images) {
        cairo_t* cr = nouvelleImage(image.largeur, image.hauteur);
        image.dessiner(cr);
        enregistrer(cr, (racine / image.chemin).string());
    }
    for (const int taille : {16, 32, 48, 64, 128, 256}) {
        cairo_t* cr = nouvelleImage(taille, taille);
        embleme(cr, taille);
        const std::string nom = "tarvelin-" + std::to_string(taille) + ".png";
        enregistrer(cr, (racine / "asset" / "icons" / nom).string());
    }
    return 0;
}
