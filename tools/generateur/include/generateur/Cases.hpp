// The generator's view of a board's cells: the half that is drawn, neighbours and walks by the
// game's rules, and the cells that meet a condition.
#pragma once

#include "analyse/Analyse.hpp"
#include "analyse/Hasard.hpp"
#include "plateau/Plateau.hpp"

#include <vector>

namespace gen {

using namespace analyse;
// The cell codes and the board's size.
using namespace plateau;

// The part of the board that is drawn; the rest is its image.
struct Moitie {
    int hauteur;
    int largeur;
    explicit Moitie(Symetrie s)
        : hauteur(s == Symetrie::Miroir ? nbLignes : nbLignes / 2),
          largeur(s == Symetrie::Miroir ? nbColonnes / 2 : nbColonnes) {}
    bool contient(int k) const { return k / nbColonnes < hauteur && k % nbColonnes < largeur; }
};

// The cells next to a cell, by the game's neighbours (plateau/Regle.hpp).
struct Voisins {
    int cases[4];
    int nb = 0;
    const int* begin() const { return cases; }
    const int* end() const { return cases + nb; }
};
Voisins voisins(int k);

// Steps between a cell and its image: the cells the two pawns are about as near to.
int ecartAxe(int k, Symetrie s);
// The most steps between a cell and its image: from one edge, or corner, to the other.
int ecartLoin(Symetrie s);

// Neither a crate nor a mine.
bool libre(int code);
int nbVoisinsLibres(const Grille& g, int k);

// Steps from the nearest source over cells that are neither crates nor mines (or over mines too,
// with `minesLibres`); -1 out of reach.
Distances distances(const Grille& g, const std::vector<int>& sources, bool minesLibres = false);

// The cells of the half that meet `condition`, in reading order.
template <typename Condition> std::vector<int> casesOu(const Moitie& m, Condition&& condition) {
    std::vector<int> cases;
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k) && condition(k)) {
            cases.push_back(k);
        }
    }
    return cases;
}

std::vector<int> diamants(const Grille& g);

} // namespace gen
