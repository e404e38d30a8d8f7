// The move rules of a pawn: which cell a press leads to, and what entering that cell does, given
// its code and the keys held. The game and the board analysis both move pawns by these.
#pragma once

#include "plateau/Plateau.hpp"

namespace plateau {

// The four presses, in the order the analysis numbers them.
enum class Direction { Haut, Bas, Gauche, Droite };

struct Voisine {
    bool existe; // false off the board: the press does nothing
    int ligne;
    int colonne;
};

// The cell a press in direction `d` leads to from (ligne, colonne).
constexpr Voisine voisine(int ligne, int colonne, Direction d) {
    switch (d) {
    case Direction::Haut:
        --ligne;
        break;
    case Direction::Bas:
        ++ligne;
        break;
    case Direction::Gauche:
        --colonne;
        break;
    case Direction::Droite:
        ++colonne;
        break;
    }
    return {ligne >= 0 && ligne < nbLignes && colonne >= 0 && colonne < nbColonnes, ligne, colonne};
}

enum class Effet {
    Bloque,       // a crate: the pawn stays
    RetourDepart, // a mine met without a key: back to the start cell, the mine stays
    Deminage,     // a mine cleared with a key: the key is spent, the mine is gone
    PriseClef,    // a key: picked up, the cell is taken over
    Point,        // a diamond: one point, the diamond stays
    Pas           // anything else is floor
};

constexpr Effet effetDeplacement(int codeCible, int nbreCle) {
    switch (codeCible) {
    case CAISSE:
        return Effet::Bloque;
    case MINE:
        return nbreCle > 0 ? Effet::Deminage : Effet::RetourDepart;
    case CLEF:
        return Effet::PriseClef;
    case DIAMANT:
        return Effet::Point;
    default:
        return Effet::Pas;
    }
}

} // namespace plateau
