/*
 * Converts boards between a line of digits and a Grille, and handles their symmetries. A symmetry
 * here moves the cells and also swaps the two players: image gives the cell and echangerJoueurs
 * the code, and checking or completing a board uses the two together. formeCanonique applies them
 * separately, to name a board whatever its orientation and player order.
 */
#include "analyse/Plateau.hpp"

#include "plateau/Plateau.hpp"

#include <algorithm>

// The cell codes and move rules.
using namespace plateau;

namespace analyse {

int echangerJoueurs(int code) {
    return code == JOUEUR1 ? JOUEUR2 : code == JOUEUR2 ? JOUEUR1 : code;
}

Grille grilleDe(std::string_view cellules) {
    Grille grille{};
    for (int k = 0; k < nbCases; ++k) {
        // The view must hold at least nbCases characters: its length is not checked.
        grille[k] = codeCase(cellules[k]);
    }
    return grille;
}

std::string ligneDe(const Grille& grille) {
    std::string ligne(nbCases, '0');
    for (int k = 0; k < nbCases; ++k) {
        // One character for each cell, so a code must stay between 0 and 9.
        ligne[k] = static_cast<char>(grille[k] + '0');
    }
    return ligne;
}

const char* nomSymetrie(Symetrie s) {
    switch (s) {
    case Symetrie::Miroir:
        return "miroir";
    case Symetrie::Retournement:
        return "retournement";
    case Symetrie::DemiTour:
        break;
    }
    return "demi-tour";
}

int image(int k, Symetrie s) {
    const int ligne = k / nbColonnes;
    const int colonne = k % nbColonnes;
    switch (s) {
    case Symetrie::Miroir:
        return ligne * nbColonnes + (nbColonnes - 1 - colonne);
    case Symetrie::Retournement:
        return (nbLignes - 1 - ligne) * nbColonnes + colonne;
    case Symetrie::DemiTour:
        break;
    }
    // A half turn is both flips at once, which comes down to counting from the other end: cell 0
    // goes to the last. Each of the three symmetries undoes itself.
    return nbCases - 1 - k;
}

bool estSymetrique(const Grille& grille, Symetrie s) {
    for (int k = 0; k < nbCases; ++k) {
        // A cell that is its own image cannot hold a start, since the swap would change its code.
        if (grille[image(k, s)] != echangerJoueurs(grille[k])) {
            return false;
        }
    }
    return true;
}

unsigned symetries(const Grille& grille) {
    unsigned bits = 0;
    for (const Symetrie s : lesSymetries) {
        if (estSymetrique(grille, s)) {
            bits |= bit(s);
        }
    }
    return bits;
}

Grille completerSymetrie(const Grille& grille, Symetrie s) {
    Grille resultat = grille;
    for (int k = 0; k < nbCases; ++k) {
        const bool premiereMoitie =
            s == Symetrie::Miroir ? k % nbColonnes < nbColonnes / 2 : k < nbCases / 2;
        if (premiereMoitie) {
            // Reads the grid received and writes to the copy. For the mirror, the left half
            // replaces the right, and a middle column, if there is one, stays as it was.
            resultat[image(k, s)] = echangerJoueurs(grille[k]);
        }
    }
    return resultat;
}

Grille miroirGaucheSurDroite(const Grille& grille) {
    return completerSymetrie(grille, Symetrie::Miroir);
}

std::string formeCanonique(const Grille& grille) {
    std::string plusPetite;
    // Four orientations, with and without the swap of players, make eight lines of equal length;
    // the smallest stands for them all, so two boards that are variants of each other give the
    // same string.
    for (const bool echange : {false, true}) {
        for (int variante = 0; variante < 4; ++variante) {
            Grille g{};
            for (int k = 0; k < nbCases; ++k) {
                int cible = k;
                if (variante == 1) {
                    cible = image(k, Symetrie::Miroir);
                } else if (variante == 2) {
                    cible = image(k, Symetrie::Retournement);
                } else if (variante == 3) {
                    cible = image(k, Symetrie::DemiTour);
                }
                // Each orientation sends every cell to a different one, so g is filled completely.
                g[cible] = echange ? echangerJoueurs(grille[k]) : grille[k];
            }
            const std::string ligne = ligneDe(g);
            if (plusPetite.empty() || ligne < plusPetite) {
                plusPetite = ligne;
            }
        }
    }
    return plusPetite;
}

} // namespace analyse
