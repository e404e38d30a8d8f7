#include "Carte.hpp"

#include "Caisse.hpp"
#include "Chargement.hpp"
#include "Clef.hpp"
#include "Diamant.hpp"
#include "Mine.hpp"
#include "Scene.hpp"
#include "enums.hpp"
#include "plateau/Dossier.hpp"
#include "plateau/Lecture.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

// The piece that shows a code; floor and start cells get a sprite that draws nothing.
sf::Sprite* creerPiece(int code, int i, int j) {
    switch (code) {
    case VIDE:
    case JOUEUR1:
    case JOUEUR2:
        return new sf::Sprite();
    case CAISSE:
        return new Caisse(i, j);
    case MINE:
        return new Mine(i, j);
    case CLEF:
        return new Clef(i, j);
    default:
        return new Diamant(i, j);
    }
}

} // namespace

Carte::Carte()
    : matriceSprite{}, matrice{}, nomFichier(plateau::cheminBibliotheque),
      fondEcran(tailleFond), posJoueurs{}, nbCarte(0) {
    charger(fondEcran, imgFond, "asset/img/map.png", "Erreur lors du chargement de l'image map.png",
            UsageImage::Ecran);

    // Anything but a regular file (a FIFO, a device, a folder) cannot be read: no library.
    FichierLu fichier(nomFichier);
    if (fichier.ouvert()) {
        nbCarte = lireBibliotheque(fichier.flux(), carte, nbCartesMax);
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

Carte::~Carte() {
    for (auto& ligne : matriceSprite) {
        for (sf::Sprite* piece : ligne) {
            delete piece;
        }
    }
}

int Carte::lireBibliotheque(std::istream& flux, std::string* lignes, int capacite) {
    std::string* suivante = lignes;
    return static_cast<int>(plateau::lireFlux(
        flux, static_cast<std::size_t>(std::max(capacite, 0)), nbCases,
        [&](const plateau::LigneBrute& ligne) { *suivante++ = ligne.cellules(); }));
}

sf::RectangleShape& Carte::getFondEcran() {
    return fondEcran;
}

int Carte::get(int i, int j) {
    return matrice[i][j];
}

void Carte::set(int i, int j, int object) {
    matrice[i][j] = object;
    poserPiece(i, j);
}

int Carte::chargerCarte(int numCarte) {
    int indexCarte = numCarte;
    if (numCarte < 0) {
        if (nbCarte == 0) {
            return -1;
        }
        indexCarte = std::rand() % nbCarte;
    }
    if (indexCarte >= nbCarte) {
        return -1;
    }
    const std::string& ligne = carte[indexCarte];
    // An empty line is no board; a short one would leave cells of the old board behind.
    if (!plateau::ligneChargeable(ligne)) {
        return -1;
    }

    for (int k = 0; k < nbCases; ++k) {
        matrice[k / nbColonnes][k % nbColonnes] = codeCase(ligne[k]);
    }
    for (int i = 0; i < nbLignes; ++i) {
        for (int j = 0; j < nbColonnes; ++j) {
            poserPiece(i, j);
            if (matrice[i][j] == JOUEUR1) {
                posJoueurs[0] = i;
                posJoueurs[1] = j;
            } else if (matrice[i][j] == JOUEUR2) {
                posJoueurs[2] = i;
                posJoueurs[3] = j;
            }
        }
    }
    return indexCarte;
}

int Carte::chargerCarteJouable() {
    // One bad line must not end a match whose library holds good boards. The lines are drawn
    // without replacement, one at a time: the first draw is the plain random choice, and a good
    // line is always found without trying any line twice.
    std::vector<int> restantes(static_cast<std::size_t>(nbCarte));
    std::iota(restantes.begin(), restantes.end(), 0);
    while (!restantes.empty()) {
        const auto k = static_cast<std::size_t>(std::rand()) % restantes.size();
        const int index = restantes[k];
        restantes[k] = restantes.back();
        restantes.pop_back();
        if (chargerCarte(index) >= 0) {
            return index;
        }
    }
    return -1;
}

int* Carte::getPosJoueurs() {
    return posJoueurs;
}

void Carte::poserPiece(int i, int j) {
    sf::Sprite* ancienne = matriceSprite[i][j];
    matriceSprite[i][j] = creerPiece(matrice[i][j], i, j);
    delete ancienne;
}
