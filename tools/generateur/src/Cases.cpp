/*
 * Works on cells numbered row by row, taking neighbours from the game's own rule and walks from
 * the shared distance search, so that drawing and mining see the board as the game does.
 */
#include "generateur/Cases.hpp"

#include "plateau/Plateau.hpp"
#include "plateau/Regle.hpp"

#include <cstdlib>

namespace gen {

Voisins voisins(int k) {
    Voisins v;
    for (int d = 0; d < 4; ++d) {
        const Voisine w = voisine(k / nbColonnes, k % nbColonnes, static_cast<Direction>(d));
        if (w.existe) {
            v.cases[v.nb++] = w.ligne * nbColonnes + w.colonne;
        }
    }
    return v;
}

// The steps ignore crates and mines: this is a distance on the bare board, not a walk.
int ecartAxe(int k, Symetrie s) {
    const int i = image(k, s);
    return std::abs(i / nbColonnes - k / nbColonnes) + std::abs(i % nbColonnes - k % nbColonnes);
}

// A mirror leaves the row unchanged and a flip the column, so that part adds nothing.
int ecartLoin(Symetrie s) {
    return (s == Symetrie::Miroir ? 0 : nbLignes - 1) +
           (s == Symetrie::Retournement ? 0 : nbColonnes - 1);
}

bool libre(int code) {
    return code != CAISSE && code != MINE;
}

int nbVoisinsLibres(const Grille& g, int k) {
    int n = 0;
    for (const int v : voisins(k)) {
        n += libre(g[v]);
    }
    return n;
}

Distances distances(const Grille& g, const std::vector<int>& sources, bool minesLibres) {
    return distancesCases(g, sources, minesLibres ? arret(CAISSE) : arret(CAISSE) | arret(MINE));
}

std::vector<int> diamants(const Grille& g) {
    std::vector<int> d;
    for (int k = 0; k < nbCases; ++k) {
        if (g[k] == DIAMANT) {
            d.push_back(k);
        }
    }
    return d;
}

} // namespace gen
