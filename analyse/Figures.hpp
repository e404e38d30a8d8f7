// Figures of a whole library: symmetries, keys, lengths and duplicates.
#pragma once

#include "Diagnostic.hpp"

#include <map>
#include <utility>
#include <vector>

namespace analyse {

struct Figures {
    int nbCartes = 0;
    int nbCorrectes = 0;
    // Among correct boards: those with some symmetry, those with each one (a board may have
    // several), those where keys matter, and how many need each number of presses.
    int nbSymetriques = 0;
    int parSymetrie[3] = {0, 0, 0}; // indexed by Symetrie
    int nbClefsComptent = 0;
    std::map<int, int> parCoups;
    // Readable boards that repeat an earlier one up to symmetries and players: (line, earlier
    // line), 0-based.
    std::vector<std::pair<int, int>> doublons;

    // Correct boards needing `n` presses or more; needing from `debut` to `debut + 4` presses.
    int auMoins(int n) const;
    int dansBande(int debut) const;
};

// For every line, the earlier readable line it duplicates, or -1.
std::vector<int> chercherDoublons(const std::vector<Rapport>& rapports);
Figures calculerFigures(const std::vector<Rapport>& rapports);

} // namespace analyse
