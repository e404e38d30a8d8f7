// Each pawn's shortest route alone on a board, cell by cell, as the race's planning finds it, and
// the cells where the race between the two is decided: a key both routes take, a mine one pawn
// clears that opens the other's way. A pawn alone is never sent home on a shortest route: every
// cell it changed, it changed on its way, so it could have gone on from there instead. Only a
// race, where the other pawn changes the board, sends one home; the replay (J) shows it.
#pragma once

#include "analyse/Course.hpp"
#include "analyse/Plateau.hpp"

#include <array>
#include <vector>

struct Routes {
    // The routes' rings, then the replay's: a key taken, a mine cleared, a pawn sent home.
    enum class Enjeu { ClefDisputee, MineOuverte, ClefPrise, MineDeminee, RenvoiDepart };
    struct Marque {
        int cas;
        Enjeu enjeu;
    };
    // From the start to the diamond, every cell stepped on; in a replay, a mine that sends the
    // pawn home is followed by its start. Empty for a pawn that cannot score.
    std::array<std::vector<int>, 2> cases;
    std::vector<Marque> marques;
};

// The routes on `grille`, whose race is `course`; within the race's bound of states.
Routes tracerRoutes(const analyse::Grille& grille, const analyse::Course& course);

namespace sf {
class RenderTarget;
}

// The routes over the board's cells of the scene: player 1's dots and steps in blue a little above
// and left of each cell's middle, player 2's in red below and right, so that both show on a cell
// they share; a ring around each cell where the race is decided, yellow for a key, orange for a
// mine cleared in a replay, magenta where a pawn is sent home.
void dessinerRoutes(sf::RenderTarget& cible, const Routes& routes);
