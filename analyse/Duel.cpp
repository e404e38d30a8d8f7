/*
 * Plays races between two pawns on a simulated clock and counts how often the slower one wins. The
 * overload taking a grid checks the starts and the object count, then hands its terrain to the
 * other overload, which runs the races in sequence. One random generator and one terrain serve
 * them all, so a race's draws depend on those before it.
 */
#include "Duel.hpp"

#include "Course.hpp"
#include "Hasard.hpp"
#include "Recherche.hpp"

#include <cstdint>

namespace analyse {

namespace {

constexpr std::uint64_t graineDuels = 0x7a72'7665'6c69'6e00u;
constexpr double intervalleRapide = 175.0; // ms between two presses of the faster pawn
constexpr double intervalleLent = intervalleRapide * 1.1;
constexpr double variation = 0.12;     // each interval within ±12 % of its pawn's own
constexpr double dureePartie = 60'000; // ms, as in the game

// One race; the winner 0 or 1, or -1 when nobody scores in time or the search gave up.
int courir(Terrain& terrain, const int departs[2], int lent, Hasard& hasard) {
    double moyen[2];
    double prochaine[2];
    for (int j = 0; j < 2; ++j) {
        moyen[j] = j == lent ? intervalleLent : intervalleRapide;
        // The faster pawn first presses between 175 and 350 ms, the slower between 192.5 and 385
        // ms, so the slower may open the race.
        prochaine[j] = hasard.reel(moyen[j], 2 * moyen[j]);
    }
    int cas[2] = {departs[0], departs[1]};
    int cles[2] = {0, 0};
    std::uint32_t masque = 0;
    while (!terrain.abandon) {
        const int j = prochaine[1] < prochaine[0] ? 1 : 0;
        if (prochaine[j] > dureePartie) {
            return -1;
        }
        // Advanced before planning, so a pawn that stands still also spends its turn; otherwise it
        // would be picked again forever and the clock would never reach the limit.
        prochaine[j] += moyen[j] * hasard.reel(1 - variation, 1 + variation);
        const Plan plan = terrain.planifier(j, cas[j], cles[j], masque);
        if (plan.distance >= distanceInfinie) {
            if (terrain.planifier(1 - j, cas[1 - j], cles[1 - j], masque).distance >=
                distanceInfinie) {
                return -1; // neither can score on the board as it stands
            }
            continue;
        }
        const Pression p = terrain.presser(j, cas[j], cles[j], masque, hasard.unBit(plan.premiers));
        if (p.issue == Pression::Point) {
            return j;
        }
        cas[j] = p.cas;
        cles[j] = p.cles;
        masque = p.masque;
    }
    return -1;
}

} // namespace

Duels simulerDuels(const Grille& grille, int nombre) {
    int departs[2];
    if (!trouverDeparts(grille, departs)) {
        return {};
    }
    Terrain terrain(grille, departs, nbEtatsCourseMax);
    if (terrain.objets() > nbObjetsMax) {
        return {};
    }
    return simulerDuels(terrain, departs, nombre);
}

Duels simulerDuels(Terrain& terrain, const int departs[2], int nombre) {
    Duels duels;
    Hasard hasard(graineDuels);
    for (int n = 0; n < nombre; ++n) {
        const int lent = n % 2;
        const int gagnant = courir(terrain, departs, lent, hasard);
        // Giving up in one race discards the whole tally, so the result shows 0 races rather than
        // a share drawn from part of them.
        if (terrain.abandon) {
            return {};
        }
        if (gagnant >= 0) {
            ++duels.courses;
            duels.gagneesLent += gagnant == lent;
        }
    }
    duels.partLent =
        duels.courses == 0 ? 0 : static_cast<double>(duels.gagneesLent) / duels.courses;
    return duels;
}

} // namespace analyse
