// How a board opens: the keys and mines right by the starts, and how far apart the starts are.
// Boards that open the same way are decided the same way by the first presses, however their
// far ends differ.
#pragma once

#include "analyse/Plateau.hpp"

#include <string>

namespace analyse {

// Keys and mines this many steps or fewer from a start make its opening.
constexpr int porteeOuverture = 2;

// The board's opening: where the second start lies from the first, and every key and mine
// within porteeOuverture steps of either start, placed from the first start; the same for two
// boards exactly when one opens as the other up to mirror, flip, half-turn and swapping the
// players. Empty when no key or mine lies that near, or without both starts.
std::string ouverture(const Grille& grille);

// Steps between the two starts (|Δrow| + |Δcolumn|); -1 without both starts.
int ecartDeparts(const Grille& grille);

} // namespace analyse
