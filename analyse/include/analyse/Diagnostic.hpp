// What is wrong with one board, and its figures: fewest presses, fairness, symmetry, keys.
#pragma once

#include "analyse/Lecture.hpp"
#include "analyse/Plateau.hpp"
#include "analyse/Recherche.hpp"

#include <string>
#include <vector>

namespace analyse {

enum class Genre {
    LigneVide,        // the game cannot load it
    TropCourte,       // fewer than 140 bytes: the game cannot load it
    TropLongue,       // the game ignores what follows the 140th byte
    Caractere,        // a byte other than 0-5 and 9 among the cells
    Bom,              // a UTF-8 byte-order mark at the start of the file
    RetourChariot,    // a CR not followed by a line feed: CR-only line ends
    SansDepart,       // no start cell for a player
    DepartDouble,     // more than one start cell for a player
    SansDiamant,      // nothing to reach
    TropDObjets,      // too many key and mine cells in reach to search: not judged
    TropDEtats,       // the search gave up: not judged
    NePeutPasMarquer, // a player cannot reach a diamond
    Inequitable       // the players' fewest presses differ
};

struct Defaut {
    Genre genre;
    std::string message; // French, without the line number
    int position = -1;   // the byte of the line (0-based, BOM excluded) it is about, or -1
};

struct Rapport {
    std::vector<Defaut> defauts;
    bool lisible = false; // the line holds 140 cells (whatever their bytes), so `grille` is set
    Grille grille{};
    int departs[2] = {-1, -1}; // each player's start cell, when there is exactly one
    Recherche recherches[2] = {{Issue::Impossible, 0}, {Issue::Impossible, 0}};
    bool cherche[2] = {false, false}; // whether the search ran for that player
    unsigned symetries = 0;           // bit(s) for each symmetry (see Plateau.hpp)
    bool clefsComptent = false;       // set on correct boards only

    // No fault: the game loads it, both players can score, in the same fewest presses.
    bool correct() const { return defauts.empty(); }
    // Nothing wrong found, but a search could not end: the board is neither right nor wrong.
    bool nonJuge() const;
    // Both players' fewest presses on a correct board.
    int coups() const { return recherches[0].coups; }
};

// Faults and figures of a board held in memory (an editor's grid).
Rapport analyserGrille(const Grille& grille);
// Faults and figures of one library line: its bytes and line end, then its board.
Rapport analyserLigne(const LigneBrute& ligne);
// Whether keys matter: with every key cell made floor, some player needs more presses or
// cannot score at all. Meaningful on a board where both players can score.
bool clefsComptent(const Grille& grille);

// "ligne 12 : <message>": a fault as the checker and the editor show it, lines counting from 1.
std::string messageNumerote(int numeroLigne, const std::string& message);

// "1 coup", "12 coups".
std::string coups(int n);

} // namespace analyse
