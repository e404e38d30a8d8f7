// Mines and keys laid on a drawn board: a mine where walking through saves the most, and keys
// that make it worth clearing.
#pragma once

#include "generateur/Cases.hpp"

namespace gen {

// What the mines and keys are for.
struct Intention {
    bool longue = false;    // a long race: the key far off in a blind alley
    bool raccourci = false; // only a mine in a wall, so a way round it stays open
    bool dispute = false;   // keys near the axis that both pawns race for, a short-cut wanting them
};

// A mine in a crate wall between two corridors, where walking through it saves the most, or on
// a floor cell every route crosses; then keys off the route that make the mine worth clearing.
// The board stays symmetric under `s`; false when no such mine or key fits.
bool minerRaccourci(Grille& g, Symetrie s, int depart, const Intention& voulu, Hasard& h);

} // namespace gen
