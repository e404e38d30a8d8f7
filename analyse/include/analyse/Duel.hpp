// Races played as two players would, one pressing slower: how often speed alone does not decide.
//
// Both pawns race at once on the shared board (a key taken or a mine cleared is gone for both).
// At each of its presses a pawn re-plans a shortest route on the board as it stands and presses
// along one of them, picked at random among ties; a pawn with no way to score stands still. One
// pawn presses every 192.5 ms on average, 10 % slower than the other's 175 ms; each interval
// varies by up to 12 % around its pawn's own, and each pawn's first press comes after its own
// reaction time, one to two of its intervals. Each pawn is the slower in turn, over nbDuels
// races drawn from one fixed seed, so the figure of a board never changes. A race nobody wins
// within the game's length (plateau::dureePartie) is not counted.
#pragma once

#include "analyse/Course.hpp"
#include "analyse/Plateau.hpp"
#include "analyse/Recherche.hpp"

#include <cstdint>
#include <string>
#include <vector>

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

// One press of a race, as a replay shows it.
struct Appui {
    enum class Effet { Pas, ClefPrise, MineOuverte, Renvoi, Point };
    double temps = 0; // ms since the race began
    int joueur = 0;   // 0 or 1
    int vers = 0;     // the cell pressed into
    int cas = 0;      // where the pawn stands after it: its start when a mine sent it home
    Effet effet = Effet::Pas;
};

// One race with every press it made.
struct CourseJouee {
    int numero = 0;   // its place among the races, from 0
    int lent = 0;     // the slower pawn, 0 or 1
    int gagnant = -1; // 0 or 1; -1 when nobody scored in time
    std::vector<Appui> appuis;
};

// The races on `grille`. A board with a start or the diamond missing, or with too many keys and
// mines to plan within the race's bound of states, gives no race.
// Fewer races (`nombre`, even) give a rough figure sooner, for a search that screens boards.
// With a `journal`, every race is also recorded there press by press, won or not: a replay then
// shows the very races behind the figure.
Duels simulerDuels(const Grille& grille, int nombre = nbDuels,
                   std::vector<CourseJouee>* journal = nullptr);

class Terrain;
// The same races on a terrain already searched for the race (analyserCourse), whose plans they
// take up: the figure is the same, for a fraction of the searches. `departs` are the terrain's.
Duels simulerDuels(Terrain& terrain, const int departs[2], int nombre = nbDuels,
                   std::vector<CourseJouee>* journal = nullptr);

// The same races between players who look ahead (Conduite.hpp): a leader that avoids clearing a
// mine for the other when it can win without, a trailer that takes a key the leader needs when
// that costs the leader more than itself.
Duels simulerDuelsAvises(const Grille& grille, int nombre = nbDuels);

// The slower pawn's share of wins from which a board may be a contest: one race in four.
constexpr double partContestee = 0.25;
// The shortest race a contest may be: on a plain dash the reaction time alone gives the slower
// pawn 37 % of the races at 1 press, 13 % at 5 and 10 % at 6, so from 6 presses on most of its
// one race in four must come from the board.
constexpr int coupsDisputeMin = 6;

// Whether a board is a contest, or the first thing that keeps it from being one, in this order.
enum class Dispute {
    SansCourse,      // no race to judge: a pawn cannot score, the race is too large, or no
                     // race played ends with a point
    Inequitable,     // unfair alone (fewest presses differ) or in the race
    TropCourte,      // fewer than coupsDisputeMin presses: a coin flip of the first press
    SansInteraction, // nothing one pawn does changes the other's race: a test of speed
    PartFaible,      // the slower pawn wins less than partContestee of the races
    Disputee
};
// The one rule for calling a board a contest (doc/course.md, "Contest"), from its race and its
// races played with one pawn slower.
Dispute jugerDispute(const Course& course, const Duels& duels);
// The verdict in French, as the strip and the suggestions say it: "disputé", "inéquitable",
// "moins de 6 coups", "sans interaction", "pas encore disputé", "pas de course".
std::string nomDispute(Dispute dispute);
inline bool estDispute(const Course& course, const Duels& duels) {
    return jugerDispute(course, duels) == Dispute::Disputee;
}

} // namespace analyse
