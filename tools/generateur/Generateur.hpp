// The board generator: symmetric, fair boards of corridors and rooms of crates, with mines
// guarding short-cuts and keys off the direct route, deterministic from a seed.
#pragma once

#include "Analyse.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace gen {

struct Options {
    std::uint64_t graine = 1;
    int nombre = 10;
    // Used in turn, board after board.
    std::vector<analyse::Symetrie> symetries{analyse::lesSymetries.begin(),
                                             analyse::lesSymetries.end()};
    // Fewest presses of every board; the range is cut in bands of 5 used in turn, so the
    // lengths spread evenly over it.
    int coupsMin = 10;
    int coupsMax = 49;
    // The share of boards, in percent, on which keys must matter.
    int clefsUtiles = 50;
};

// Reads `[--graine N] [--nombre N] [--symetries a,b] [--coups MIN-MAX] [--clefs-utiles P]
// [fichier]`; false with a French message in `erreur` on a wrong argument.
bool lireOptions(const std::vector<std::string>& arguments, Options& options, std::string& chemin,
                 std::string& erreur);

// The boards as map lines, each accepted by the strict checker and none a duplicate of another.
// Empty with a French message in `erreur` when some board cannot be made within the attempts.
std::vector<std::string> generer(const Options& options, std::string& erreur);

// The whole command: writes the boards to the file, or to `sortie` without one. Returns the
// exit status (0 done, 1 boards that cannot be made, 2 wrong arguments or file not written).
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs);

} // namespace gen
