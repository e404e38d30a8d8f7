// How a player who looks ahead presses, beside the sensible play of the races (Duel.hpp): a
// pawn ahead that can still win without clearing a mine leaves the mines shut, so it never opens
// the way for the other; a pawn behind goes for a key the other needs when taking it costs the
// other more presses than it costs itself.
#pragma once

#include "analyse/Recherche.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace analyse {

class Conduite {
public:
    Conduite(const Grille& grille, const int departs[2]);
    ~Conduite();

    // The directions pawn `j` picks among (bits as Plan::premiers), its sensible `plan` on
    // `terrain` (the board as loaded) in hand; `cas`, `cles` and `masque` as in the race.
    unsigned choisir(Terrain& terrain, int j, const int cas[2], const int cles[2],
                     std::uint32_t masque, const Plan& plan);

private:
    // The board with some cells changed, its own search, and where each key or mine of the board
    // as loaded went in its numbering (-1 when the change took it away).
    struct Variante {
        Grille grille;
        std::unique_ptr<Terrain> terrain;
        std::vector<int> vers;
        std::uint32_t traduire(std::uint32_t masque) const;
    };
    std::unique_ptr<Variante> varier(const Grille& changee) const;
    // The cell of the key that pawn `j` should go and take from the other, -1 for none.
    int clefAGacher(Terrain& terrain, int j, const int cas[2], const int cles[2],
                    std::uint32_t masque, const Plan& plan, int distanceAutre);

    const Grille& grille;
    int departs[2];
    // Every mine still there a crate, by the mines already cleared (their bits in the masks).
    std::map<std::uint32_t, std::unique_ptr<Variante>> sansMines;
    std::map<int, std::unique_ptr<Variante>> versClef; // a key the only diamond, by its cell
};

} // namespace analyse
