// Figures of a whole library: symmetries, keys, lengths, duplicates and the race.
#pragma once

#include "analyse/Course.hpp"
#include "analyse/Diagnostic.hpp"
#include "analyse/Duel.hpp"
#include "analyse/Ouverture.hpp"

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

    // The race, on the correct boards whose race was analysed (see Course.hpp).
    int nbCourses = 0;
    int parVerdict[5] = {0, 0, 0, 0, 0}; // indexed by VerdictCourse
    int nbUneRoute = 0;                  // a single shortest route for some player
    int nbSepares = 0;                   // the pawns can never meet
    int nbLigneDroite = 0;
    int parRoleClefs[4] = {0, 0, 0, 0}; // indexed by RoleClefs
    int nbClefDisputee = 0;             // a shortest route takes a key the other needs
    int nbMineOfferte = 0;              // a cleared mine shortens the other's race
    int nbInteragit = 0;                // one pawn's key or mine changes the other's arrival
    int ecartMax = 0;                   // the largest swing, ecartSansFin for a knock-out
    int nbEcartTropGrand = 0;           // a swing over ecartMaxLivre presses
    int nbClefImprenable = 0;           // a key neither pawn can ever take

    // Races with one pawn slower (see Duel.hpp), on the correct boards whose races were played.
    int nbDuels = 0;         // boards raced
    long coursesDuels = 0;   // races won by someone, over those boards
    long gagneesLent = 0;    // of those, won by the slower pawn
    int nbPartContestee = 0; // boards where the slower wins at least partContestee of its races
    int nbContestees = 0;    // contests, by estDispute (whose races were analysed too)
    // The same, only the races in which the faster pawn pressed first (see Duels).
    long coursesSecond = 0;
    long gagneesLentSecond = 0;
    int nbContesteesSecond = 0;
    long victoiresParMecanisme[4] = {0, 0, 0, 0}; // those wins, indexed by Mecanisme
    int plateauxParMecanisme[4] = {0, 0, 0, 0};   // boards by the mechanism of most of them,
                                                  // among the boards where the slower wins some
    // The races the faster starts between players who look ahead (simulerDuelsAvises), and the
    // boards that are contests there only against a leader that pays for the other.
    long coursesSecondAvises = 0;
    long gagneesLentSecondAvises = 0;
    int nbContesteesSecondAvises = 0;
    int nbContesteesDistrait = 0;

    // Openings (Ouverture.hpp), on the correct boards: those with keys or mines by a start, and
    // how many share the most common opening.
    int nbOuvertures = 0;
    int ouvertureMax = 0;
    std::map<int, int> parEcartDeparts; // boards by steps between the starts

    // Correct boards needing `n` presses or more; needing from `debut` to `debut + 4` presses.
    int auMoins(int n) const;
    int dansBande(int debut) const;
    // The spread of the steps between the starts: the `q`-th quantile (0 to 1) and the standard
    // deviation.
    int quantileEcart(double q) const;
    double dispersionEcart() const;
};

// For every line, the earlier readable line it duplicates, or -1.
std::vector<int> chercherDoublons(const std::vector<Rapport>& rapports);
// `courses`, `duels` and `avises`, when given, hold the race, the races and the races between
// players who look ahead of every board in the same order as `rapports`.
Figures calculerFigures(const std::vector<Rapport>& rapports,
                        const std::vector<Course>& courses = {},
                        const std::vector<Duels>& duels = {},
                        const std::vector<Duels>& avises = {});

// A contest in the races the faster starts (partContestee), which players who look ahead
// (`avises`) no longer make one: the slower wins there only against a leader that pays for it.
bool contesteContreDistrait(const Duels& duels, const Duels& avises);

} // namespace analyse
