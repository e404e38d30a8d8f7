// The layouts a board is drawn from, each over the half of the board that is drawn.
#pragma once

#include "generateur/Cases.hpp"
#include "generateur/Generateur.hpp"

namespace gen {

// The half `m` of `g`, all crates, drawn as `famille`; with `longue`, for a long race.
void dessinerFamille(Famille famille, Grille& g, const Moitie& m, bool longue, Hasard& h);

} // namespace gen
