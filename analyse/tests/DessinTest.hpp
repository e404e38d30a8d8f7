// The analysis tests' boards, drawn by hand from their top-left corner.
#pragma once

#include "analyse/Plateau.hpp"

#include <string>
#include <vector>

namespace analyse {

// Rows from the top-left corner, the rest crates; with `miroir`, the left seven columns are
// copied onto the right ones with the starts swapped, so player 2 gets the same race.
inline Grille dessiner(const std::vector<std::string>& rangees, bool miroir) {
    std::string ligne;
    for (int r = 0; r < nbLignes; ++r) {
        std::string rangee = r < static_cast<int>(rangees.size()) ? rangees[r] : "";
        rangee.resize(nbColonnes, '3');
        ligne += rangee;
    }
    const Grille g = grilleDe(ligne);
    return miroir ? completerSymetrie(g, Symetrie::Miroir) : g;
}

} // namespace analyse
