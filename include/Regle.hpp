// The move rules of a pawn: what entering a cell does, given its code and the keys held.
#pragma once

#include "enums.hpp"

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
