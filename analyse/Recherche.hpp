// The fewest key presses a player needs, alone on a board, to reach a diamond.
#pragma once

#include "Plateau.hpp"

namespace analyse {

// Every key or mine cell doubles the states to explore; past this the search is refused.
constexpr int nbObjetsMax = 20;
// Keeps a pathological board from eating the machine: the search gives up past this many states.
constexpr long nbEtatsMax = 16'000'000;

enum class Issue { Atteint, Impossible, TropDObjets, TropDEtats };

struct Recherche {
    Issue issue;
    int coups; // presses until the first diamond, when reached
};

// Breadth-first search over (cell, key and mine cells taken over) for player `joueur` (1 or 2)
// starting on cell `depart` with no key; every press is one step, mine resets included.
Recherche plusCourtePartie(const Grille& grille, int depart, int joueur);

} // namespace analyse
