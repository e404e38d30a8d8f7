// The edits a level-maker would make to bring a board to a contest: each tried on its own, judged
// by the one rule of a contest (`jugerDispute`), the best few kept with the figures they give.
//
// An edit paints one cell with floor, a crate, a mine, a key or a diamond, or moves a start to a
// floor cell (the old one left floor); on a board with a symmetry it paints the cell's image too,
// so that the board keeps it (the other start to the image of the first). A start is never
// painted over.
// Each edit is screened on a tenth of the races, then the best are raced in full: the figures a
// suggestion shows are those the checker and the editor give the board it makes.
#pragma once

#include "analyse/Course.hpp"
#include "analyse/Duel.hpp"
#include "analyse/Plateau.hpp"

#include <functional>
#include <vector>

namespace analyse {

struct Retouche {
    std::vector<int> cases; // the cells painted: one, or a cell and its image
    int piece = 0;          // what the first holds afterwards (its image the other start's)
    Grille grille{};        // the board afterwards
    Course course;
    Duels duels;
    Dispute dispute = Dispute::SansCourse;
};

struct Retouches {
    // Better than the board as it is, the best first; at most one per set of cells.
    std::vector<Retouche> meilleures;
    Dispute avant = Dispute::SansCourse; // the board as it is
    int essayees = 0;                    // edits judged
    int total = 0;                       // edits there are
};

// Asked before each edit with the edits judged so far and their total: false stops the search,
// which then gives the best of those judged (a bound of time, a newer board to search).
using Poursuivre = std::function<bool(int essayees, int total)>;

// At most `nombre` edits that make `grille` a contest, or bring it closest: a contest first,
// then, in the rule's order, the fewest conditions missed; a race without the checker's warnings
// (a winner more than ecartMaxLivre presses ahead, a key nobody can take); players' fewest
// presses closer; a race nearer the length a contest needs; and, where the pawns interact in a
// fair race, the slower pawn's share of wins closer to half.
Retouches chercherRetouches(const Grille& grille, int nombre = 3,
                            const Poursuivre& poursuivre = nullptr);

} // namespace analyse
