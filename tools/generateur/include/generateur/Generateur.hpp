// The board generator: symmetric boards that race well (see doc/course.md), in several layout
// families, with mines guarding short-cuts and keys off the direct route, or keys near the axis
// that both pawns race for; deterministic from a seed.
#pragma once

#include "analyse/Analyse.hpp"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace gen {

// The layouts a board is drawn from.
enum class Famille {
    Arene,      // open floor with scattered crates
    Salles,     // rooms of crates joined by doors
    Iles,       // islands linked by bridges, most of them mined
    Labyrinthe, // one-cell corridors with loops
    Grottes     // rounded blobs of rock and winding passages
};
constexpr std::array<Famille, 5> lesFamilles{Famille::Arene, Famille::Salles, Famille::Iles,
                                             Famille::Labyrinthe, Famille::Grottes};
// "arene", "salles", "iles", "labyrinthe", "grottes".
const char* nomFamille(Famille f);

struct Options {
    std::uint64_t graine = 1;
    int nombre = 10;
    // Used in turn, board after board.
    std::vector<analyse::Symetrie> symetries{analyse::lesSymetries.begin(),
                                             analyse::lesSymetries.end()};
    // Fewest presses of every board; the range is cut in bands of 5 used in turn, so the
    // lengths spread evenly over it.
    int coupsMin = 10;
    int coupsMax = 39;
    // How many boards each band of 5 presses gets, relative to the others, from the shortest;
    // empty for as many in every band.
    std::vector<int> partsBandes;
    // The share of boards, in percent, on which keys must matter.
    int clefsUtiles = 50;
    // The share of boards of fewer than 20 presses, in percent, on which a key must shorten a way
    // that exists without one.
    int raccourcis = 0;
    // The share of boards, in percent, on which one pawn's key or mine must change the other's
    // race (see doc/course.md).
    int interactions = 0;
    // The share of boards of fewer than 20 presses, in percent, on which a player 10 % slower
    // than the other wins from 30 % to half of the races, and a quarter of those the faster
    // starts where the board allows it (see doc/course.md).
    int contestes = 0;
    // Used in turn, each over every band of presses.
    std::vector<Famille> familles{lesFamilles.begin(), lesFamilles.end()};
};

// Reads `[--graine N] [--nombre N] [--symetries a,b] [--coups MIN-MAX] [--clefs-utiles P]
// [--parts-bandes a,b,...] [--raccourcis P] [--interactions P] [--contestes P] [--familles a,b]
// [fichier]`; false with a
// French message in `erreur` on a wrong argument.
bool lireOptions(const std::vector<std::string>& arguments, Options& options, std::string& chemin,
                 std::string& erreur);

// The boards as map lines, each accepted by the strict checker, fair in the race with more than
// one shortest route, pawns that can meet and no straight dash, and none a duplicate of another.
// Empty with a French message in `erreur` when some board cannot be made within the attempts.
std::vector<std::string> generer(const Options& options, std::string& erreur);

// The whole command: writes the boards to the file, or to `sortie` without one. Returns the
// exit status (0 done, 1 boards that cannot be made, 2 wrong arguments or file not written).
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs);

} // namespace gen
