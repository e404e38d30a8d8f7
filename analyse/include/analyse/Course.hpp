// The race: both pawns on one board, keys and mines shared as the game shares them (a key one
// pawn takes is gone for the other, a mine one pawn clears is cleared for both).
//
// Sensible play: at every step each pawn makes one press of one of its shortest routes to a
// diamond, re-planned on the board as it stands (its own keys, the cells both pawns have taken
// over). Within a step one pawn presses first; the analysis plays the race once with player 1
// always first and once with player 2 always first, over every choice of shortest route by
// either pawn. A pawn with no way to score stands still.
//
// Fair in the race (`equitableEnCourse`), the one definition the checker, the generator and the
// editor use (doc/course.md says it in French):
//   - both pawns can score alone on the board as loaded;
//   - no standoff: sensible play, in either order and by any choice of routes, never reaches a
//     state where neither pawn can score on the board as it stands (whoever then spends a key on
//     a mine would only open the way for the other, and the match ends in the draw);
//   - speed decides: whichever pawn presses first at every step can win by choosing among its
//     own shortest routes, whatever shortest routes the other chooses.
// A board the analysis cannot finish within its bound is not called fair.
#pragma once

#include "analyse/Plateau.hpp"
#include "analyse/Recherche.hpp"

#include <string>
#include <vector>

namespace analyse {

enum class VerdictCourse {
    Equitable, // speed decides, no standoff
    Impasse,   // sensible play can reach a standoff
    Avantage,  // a pawn pressing first at every step still cannot force the win
    Injouable, // a start or the diamond missing, or a pawn that cannot score alone
    TropGrand  // not judged: too many keys and mines in reach, or states within the bound
};
constexpr VerdictCourse lesVerdicts[] = {VerdictCourse::Equitable, VerdictCourse::Impasse,
                                         VerdictCourse::Avantage, VerdictCourse::Injouable,
                                         VerdictCourse::TropGrand};

constexpr RoleClefs lesRolesClefs[] = {RoleClefs::Raccourci, RoleClefs::Porte, RoleClefs::Inutiles,
                                       RoleClefs::SansClef};

// States the whole analysis may visit before it gives up with `TropGrand`. It keeps one board
// under a second on a slow machine; the verdict does not depend on the machine's speed.
constexpr long nbEtatsCourseMax = 300'000;

struct Course {
    VerdictCourse verdict = VerdictCourse::Injouable;
    int coups[2] = {-1, -1};      // fewest presses alone, -1 when the pawn cannot score
    long routes[2] = {0, 0};      // distinct shortest routes alone, at most nbRoutesMax
    bool gagneEnTete[2] = {};     // pressing first, the pawn can force the win
    bool impasse = false;         // a standoff is reachable by sensible play
    bool prendClefAutre[2] = {};  // a shortest route of the pawn takes a key the other needs
    bool deminePourAutre[2] = {}; // a mine the pawn clears shortens the other's race
    bool changeAutre[2] = {};     // a key the pawn takes or a mine it clears changes the other's
                                  // best arrival, later or sooner
    // The swing: over both press orders and every sensible race, the most presses by which the
    // winner arrives ahead of the loser (0 when both arrive on the same press, which whoever
    // presses first wins); ecartSansFin when the loser can no longer score at all.
    int ecart = 0;
    bool clefImprenable = false; // a key outside both pawns' reach, as seRencontrent walks it
    bool seRencontrent = false;  // some cell both pawns can walk to
    bool ligneDroite = false;    // a pawn's fewest presses equal its straight-line distance
    RoleClefs clefs = RoleClefs::SansClef;
    long etats = 0; // states visited

    // Whether more than one shortest route is open to each pawn.
    bool plusieursRoutes() const { return routes[0] > 1 && routes[1] > 1; }
    // The board interacts: in the race, one pawn's taking a key or clearing a mine changes the
    // other's best arrival.
    bool interagit() const { return changeAutre[0] || changeAutre[1]; }
};

// The race on `grille`: at most nbEtatsCourseMax states, so a board with many keys and mines may
// answer `TropGrand` rather than run long.
Course analyserCourse(const Grille& grille);
struct Duels;
struct CourseJouee;

// The race and the races played with one pawn slower (simulerDuels, in `duels`), on one search:
// the played races take up the plans the race made. With a `journal`, every race is recorded
// there press by press, as simulerDuels records them.
Course analyserCourse(const Grille& grille, Duels& duels,
                      std::vector<CourseJouee>* journal = nullptr);

// The swing of a loser that can no longer score.
constexpr int ecartSansFin = distanceInfinie;
// The most presses the winner of a contest may be ahead by on a shipped board.
constexpr int ecartMaxLivre = 8;
// The swing in French: "3 coups", or "sans fin (le perdant ne peut plus marquer)".
std::string decrireEcart(int ecart);

// Fair in the race: see the definition at the top of this file.
bool equitableEnCourse(const Course& course);

// A short French phrase for one board: "course équitable", "impasse possible", ...
std::string resumeCourse(const Course& course);

// French names of a verdict and of a role of keys, for the checker's figures.
const char* nomVerdict(VerdictCourse verdict);
const char* nomRoleClefs(RoleClefs role);

} // namespace analyse
