// Races played as two players would, one pressing slower: how often speed alone does not decide.
//
// Both pawns race at once on the shared board (a key taken or a mine cleared is gone for both).
// At each of its presses a pawn re-plans a shortest route on the board as it stands and presses
// along one of them, picked at random among ties; a pawn with no way to score stands still. One
// pawn presses every 192.5 ms on average, 10 % slower than the other's 175 ms; each interval
// varies by up to 12 % around its pawn's own, and each pawn's first press comes after its own
// reaction time, one to two of its intervals. Each pawn is the slower in turn, over nbDuels
// races drawn from one fixed seed, so the figure of a board never changes. A race nobody wins
// within the game's 60 seconds is not counted.
#pragma once

#include "Plateau.hpp"
#include "Recherche.hpp"

#include <cstdint>

namespace analyse {

// Races per board, half with each pawn the slower.
constexpr int nbDuels = 400;

// How the slower pawn won a race in which the faster pressed first, from what happened in it.
enum class Mecanisme {
    MeneurPaie, // the faster cleared a mine with a key and shortened the slower's way by it
    Gachis,     // the slower took a key that every shortest route of the faster needed
    ChoixGache, // the slower took a key that the route the faster chose needed, among others as
                // short that did not
    Rythme      // none of these: the pace of the presses alone
};
constexpr Mecanisme lesMecanismes[] = {Mecanisme::MeneurPaie, Mecanisme::Gachis,
                                       Mecanisme::ChoixGache, Mecanisme::Rythme};
// French names, for the checker: "le meneur qui paie", "une clef gâchée", ...
const char* nomMecanisme(Mecanisme m);

// What the presses of one race did to the other pawn's way: who pressed first, the first mine a
// pawn cleared that shortened the other's way, the first key it took that lengthened it. Told
// by the races here and by players of the real game alike.
class Temoin {
public:
    // A press of pawn `j`, before it is made.
    void appuie(int j) { debut = debut < 0 ? j : debut; }
    // Pawn `j`'s press from `cas`, `cles` and `masque` that took a key or cleared a mine (`p`).
    void noter(Terrain& terrain, int j, const int cas[2], const int cles[2], std::uint32_t masque,
               const Pression& p);
    // The pawn that pressed first, -1 before any press.
    int premier() const { return debut; }
    // How the slower pawn `lent` won the race, the faster having pressed first.
    Mecanisme classer(Terrain& terrain, const int departs[2], int lent) const;

private:
    int debut = -1;
    int paie[2] = {-1, -1};  // a mine the pawn cleared that shortened the other's way, its cell
    int gache[2] = {-1, -1}; // a key the pawn took that lengthened the other's way, its cell
};

struct Duels {
    int courses = 0;     // races won by someone; 0 when the board cannot be raced
    int gagneesLent = 0; // of those, won by the slower pawn
    double partLent = 0; // gagneesLent / courses, 0 without races

    // The same races, only those in which the faster pawn made the first press: the slower
    // then cannot win by its reaction time, only during the race.
    int coursesSecond = 0;
    int gagneesLentSecond = 0;
    int parMecanisme[4] = {0, 0, 0, 0}; // those wins, indexed by Mecanisme
    double partLentSecond = 0;          // gagneesLentSecond / coursesSecond, 0 without races
    // The mechanism of most of those wins; Rythme without any.
    Mecanisme mecanisme() const;
};

// The races on `grille`. A board with a start or the diamond missing, or with too many keys and
// mines to plan within the race's bound of states, gives no race.
// Fewer races (`nombre`, even) give a rough figure sooner, for a search that screens boards.
Duels simulerDuels(const Grille& grille, int nombre = nbDuels);

// The same races between players who look ahead (Conduite.hpp): a leader that avoids clearing a
// mine for the other when it can win without, a trailer that takes a key the leader needs when
// that costs the leader more than itself.
Duels simulerDuelsAvises(const Grille& grille, int nombre = nbDuels);

// A board where the slower pawn wins at least one race in four is a contest.
constexpr double partContestee = 0.25;

} // namespace analyse
