// The board checker's core: what is wrong with one line of the map library, and the fewest key
// presses each player needs to score on it when playing alone.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace verif {

using Grille = std::array<int, 140>;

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

struct Rapport {
    std::vector<std::string> defauts; // French messages, without the line number
    Recherche recherches[2];
    bool cherche[2]; // whether the search ran for that player
};

// Everything wrong with one library line as the game's reader returns it. `longueurBrute` is the
// line's size before the reader cut it to 140 characters (CR already dropped).
Rapport verifierLigne(const std::string& ligne, std::size_t longueurBrute);

// The whole command: `[--details] [chemin]`. Returns the exit status (0 all boards fine, 1 some
// fault, 2 the file cannot be opened or the arguments are wrong).
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs);

} // namespace verif
