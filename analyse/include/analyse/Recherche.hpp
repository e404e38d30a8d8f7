// The one search of the analysis: a pawn alone on a board as it stands, its keys and the key and
// mine cells either pawn has taken over, by the game's move rules (plateau/Regle.hpp). The fewest
// presses, the race's planning, what keys do and which cells a pawn can reach all come from it.
#pragma once

#include "analyse/Plateau.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace analyse {

// Every key or mine cell a pawn can reach doubles the states to explore; past this many (the
// bits of a board's mask) the search is refused and the board is not judged. Cells shut away by
// crates never change and do not count.
constexpr int nbObjetsMax = 32;
// Keeps a pathological board from eating the machine: the fewest presses give up past this many
// states.
constexpr long nbEtatsMax = 16'000'000;
// Distinct shortest routes are counted up to this figure.
constexpr long nbRoutesMax = 1000;
// A distance to a diamond that cannot be walked.
constexpr int distanceInfinie = 1 << 20;

enum class Issue { Atteint, Impossible, TropDObjets, TropDEtats };

struct Recherche {
    Issue issue;
    int coups; // presses until the first diamond, when reached
};

// Fewest presses for player `joueur` (1 or 2) starting on cell `depart` with no key, alone;
// every press is one step, mine resets included. At most nbEtatsMax states.
Recherche plusCourtePartie(const Grille& grille, int depart, int joueur);

// What keys do for a pawn alone, keys compared with the same board where keys are floor.
enum class RoleClefs {
    SansClef,  // no key on the board
    Inutiles,  // the keys change nothing to the fewest presses
    Raccourci, // a key shortens a way that exists without one
    Porte      // there is no way without a key
};
// For the pawns that score, in `coups[j]` presses from `departs[j]` (-1 for a pawn that
// cannot); within `budget` states, past which a way without keys counts as missing. The one
// definition behind "keys matter" (a short-cut or a gate) and the race's roles of keys.
RoleClefs roleClefs(const Grille& grille, const int departs[2], const int coups[2], long budget);

// One press of one pawn: where it ends, its keys, and the key and mine cells taken over by
// either pawn (bit i for the i-th such cell in reading order).
struct Pression {
    enum { Bloquee, Point, Faite } issue = Bloquee;
    int cas = 0;
    int cles = 0;
    std::uint32_t masque = 0;
};

// A pawn's best plan on the board as it stands.
struct Plan {
    int distance = distanceInfinie;
    unsigned premiers = 0; // bit d: some shortest route starts in direction d (plateau/Regle.hpp)
    long routes = 0;       // at most nbRoutesMax
};

// Open addressing over 64-bit states, emptied in constant time: the searches run by the
// thousand, and a general-purpose map spends more on its nodes than the search on its states.
template <typename Valeur> class Table {
public:
    void vider() {
        if (++tampon == 0) {
            for (Case& c : cases) {
                c.tampon = 0;
            }
            tampon = 1;
        }
        taille = 0;
    }
    // The value of `cle`, inserted as `valeur` when absent; `nouveau` says which.
    Valeur& inserer(std::uint64_t cle, const Valeur& valeur, bool& nouveau);
    // The value of `cle`, or null when absent.
    const Valeur* trouver(std::uint64_t cle) const {
        if (cases.empty()) {
            return nullptr;
        }
        const Case& c = cases[place(cle)];
        return c.tampon == tampon ? &c.valeur : nullptr;
    }
    Valeur& operator[](std::uint64_t cle) { return cases[place(cle)].valeur; }

private:
    // Key, stamp and value side by side: one probe reads one place in memory.
    struct Case {
        std::uint64_t cle;
        std::uint32_t tampon; // the slot is full when it holds the current stamp
        Valeur valeur;
    };
    std::size_t place(std::uint64_t cle) const;
    void agrandir();

    std::vector<Case> cases;
    std::uint32_t tampon = 1;
    std::size_t taille = 0;
    int decalage = 64; // a key's place is the top bits of its hash: 64 - log2(size)
};

// Steps on every cell from the nearest of `sources`, one cell at a time by the game's neighbours
// (Regle.hpp), never entering a cell whose code is in `arrets` (bit c for code c, see `arret`);
// -1 out of reach. Keys, mines and pawns do nothing here: a map of the board's cells.
using Distances = std::array<int, nbCases>;
constexpr unsigned arret(int code) {
    return 1u << code;
}
Distances distancesCases(const Grille& grille, const std::vector<int>& sources, unsigned arrets);

// The cells of player 1's and player 2's starts; false when one is missing or doubled.
bool trouverDeparts(const Grille& grille, int departs[2]);

// A board with its key and mine cells numbered, the pawns' starts, and every plan searched on
// it remembered. All searches on one terrain share one budget of states.
class Terrain {
public:
    Terrain(const Grille& grille, const int departs[2], long budget);

    // Key and mine cells either pawn can reach; only the first 32 can be taken over, so a caller
    // searches no terrain of more than nbObjetsMax.
    int objets() const { return nbObjets; }
    // The bit of a key or mine cell in the cells taken over; 0 for any other cell.
    std::uint32_t masqueDe(int cas) const { return objet[cas] >= 0 ? 1u << objet[cas] : 0u; }
    // Whether a key is still on the board.
    bool resteClef(std::uint32_t masque) const { return (masqueClefs & ~masque) != 0; }

    // The game's move rule for pawn `joueur` (0 or 1) pressing in direction `d`.
    Pression presser(int joueur, int cas, int cles, std::uint32_t masque, int d) const;

    // Breadth-first over (cell, cells taken over) for one pawn alone from where it stands,
    // finishing the level where a diamond is first reached.
    Plan planifier(int joueur, int cas, int cles, std::uint32_t masque);

    long etats = 0;       // states visited by every search on this terrain
    bool abandon = false; // the budget ran out: what was found since is incomplete

private:
    struct Noeud {
        int niveau;
        int routes; // at most nbRoutesMax
        unsigned premiers;
    };
    Plan explorer(int joueur, int cas, int cles, std::uint32_t masque);
    // Whether crates alone shut every diamond away from the pawn on `cas` (a mine may send it
    // back to its start, so the walk starts there too): then keys and mines need no search.
    bool diamantDerriereCaisses(int joueur, int cas) const {
        return !versDiamant[static_cast<std::size_t>(cas)] &&
               !versDiamant[static_cast<std::size_t>(departs[joueur])];
    }

    const Grille& grille;
    std::array<int, nbCases> objet;
    // The cells from which crates alone leave some diamond within reach.
    std::array<bool, nbCases> versDiamant{};
    int nbObjets = 0;
    std::uint32_t masqueClefs = 0;
    std::uint32_t masqueMines = 0;
    int departs[2];
    long budget;
    // Looked up at every press of every played race: a table of its own, not a general map.
    Table<Plan> plans;
    Table<Noeud> noeuds;
    std::vector<std::uint64_t> courant;
    std::vector<std::uint64_t> suivant;
};

} // namespace analyse
