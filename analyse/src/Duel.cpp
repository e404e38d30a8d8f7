/*
 * Plays simulated races between two pawns, one slower than the other, to measure how often the
 * slower one wins and by what means. simuler runs a series and adds up the results; courir plays
 * one race press by press, asking the Terrain for routes, while a Temoin notes which presses
 * changed the other pawn's way. Terrain raises its abandon flag when it gives up, and a series
 * that meets it returns empty figures. jugerDispute then sets these figures against the verdict of
 * a Course.
 */
#include "analyse/Duel.hpp"

#include "analyse/Conduite.hpp"
#include "analyse/Course.hpp"
#include "analyse/Diagnostic.hpp"
#include "analyse/Hasard.hpp"
#include "analyse/Recherche.hpp"
#include "plateau/Regle.hpp"

#include <cstdint>
#include <memory>
#include <utility>

namespace analyse {

namespace {

// A fixed seed, so that the same board gives the same races each time. One generator serves a
// whole series: each race depends on the draws of those before it.
constexpr std::uint64_t graineDuels = 0x7a72'7665'6c69'6e00u;
constexpr double intervalleRapide = 175.0; // ms between two presses of the faster pawn
// 192.5 ms. With the variation, the faster pawn presses every 154 to 196 ms and the slower every
// 169.4 to 215.6 ms: the ranges overlap, so the slower can gain time on some presses.
constexpr double intervalleLent = intervalleRapide * 1.1;
constexpr double variation = 0.12; // each interval within ±12 % of its pawn's own
constexpr double dureePartieMs = plateau::dureePartie * 1000.0;

// What a press did, for a replay: the cell pressed into and what happened there.
Appui noterAppui(double temps, int j, int avant, int cles, const Pression& p, int d) {
    const plateau::Voisine v = plateau::voisine(avant / nbColonnes, avant % nbColonnes,
                                                static_cast<plateau::Direction>(d));
    Appui appui{temps, j, v.ligne * nbColonnes + v.colonne, p.cas, Appui::Effet::Pas};
    // A point is settled first and its cell set to the one pressed into, so that p.cas is not
    // compared and taken for a send-back. After that, the number of keys before the press tells a
    // key taken from a mine opened.
    if (p.issue == Pression::Point) {
        appui.cas = appui.vers;
        appui.effet = Appui::Effet::Point;
    } else if (p.cas != appui.vers) {
        appui.effet = Appui::Effet::Renvoi;
    } else if (p.cles > cles) {
        appui.effet = Appui::Effet::ClefPrise;
    } else if (p.cles < cles) {
        appui.effet = Appui::Effet::MineOuverte;
    }
    return appui;
}

// One race; the winner 0 or 1, or -1 when nobody scores in time or the search gave up. Each
// press goes to `appuis` when given; with `suivi`, what the presses did to the other's way; with
// `conduite`, pawns that look ahead.
int courir(Terrain& terrain, const int departs[2], int lent, Hasard& hasard,
           std::vector<Appui>* appuis, Temoin* suivi, Conduite* conduite) {
    double moyen[2];
    double prochaine[2];
    for (int j = 0; j < 2; ++j) {
        moyen[j] = j == lent ? intervalleLent : intervalleRapide;
        // The first press falls between one and two intervals, 175 to 350 ms for the faster pawn
        // and 192.5 to 385 ms for the slower, so either may start.
        prochaine[j] = hasard.reel(moyen[j], 2 * moyen[j]);
    }
    int cas[2] = {departs[0], departs[1]};
    int cles[2] = {0, 0};
    // One mask for both pawns: what one takes or opens changes the board of the other.
    std::uint32_t masque = 0;
    while (!terrain.abandon) {
        const int j = prochaine[1] < prochaine[0] ? 1 : 0;
        if (suivi != nullptr) {
            suivi->appuie(j);
        }
        // The pawn picked has the earlier press, so if it is out of time, so is the other.
        if (prochaine[j] > dureePartieMs) {
            return -1;
        }
        const double temps = prochaine[j];
        // Moved on before the route is looked at: a pawn that has no way and waits must still let
        // time pass, or the loop would pick it for ever.
        prochaine[j] += moyen[j] * hasard.reel(1 - variation, 1 + variation);
        const Plan plan = terrain.planifier(j, cas[j], cles[j], masque);
        // A pawn without a route skips its turn, as the other may yet open one. The race stops
        // only when neither has any.
        if (plan.distance >= distanceInfinie) {
            if (terrain.planifier(1 - j, cas[1 - j], cles[1 - j], masque).distance >=
                distanceInfinie) {
                return -1; // neither can score on the board as it stands
            }
            continue;
        }
        const unsigned choix = conduite != nullptr
                                   ? conduite->choisir(terrain, j, cas, cles, masque, plan)
                                   : plan.premiers;
        const int d = hasard.unBit(choix);
        const Pression p = terrain.presser(j, cas[j], cles[j], masque, d);
        if (appuis != nullptr) {
            appuis->push_back(noterAppui(temps, j, cas[j], cles[j], p, d));
        }
        if (p.issue == Pression::Point) {
            return j;
        }
        // Must come before the updates below: noter compares the state before the press with the
        // one in p.
        if (suivi != nullptr && p.masque != masque) {
            suivi->noter(terrain, j, cas, cles, masque, p);
        }
        cas[j] = p.cas;
        cles[j] = p.cles;
        masque = p.masque;
    }
    return -1;
}

// The races of simulerDuels on `terrain`, between pawns that look ahead with `conduite`.
Duels simuler(Terrain& terrain, const int departs[2], int nombre, std::vector<CourseJouee>* journal,
              Conduite* conduite) {
    Duels duels;
    Hasard hasard(graineDuels);
    for (int n = 0; n < nombre; ++n) {
        // The slower pawn is player 1 in even races and player 2 in odd ones, so an even number of
        // races shares the handicap equally between the starts.
        const int lent = n % 2;
        CourseJouee jouee{n, lent, -1, {}};
        Temoin suivi;
        const int gagnant = courir(terrain, departs, lent, hasard,
                                   journal != nullptr ? &jouee.appuis : nullptr, &suivi, conduite);
        // courir also returns -1 when the search gave up, which only this flag tells from a race
        // nobody won. Figures from part of a series are dropped, with the journal.
        if (terrain.abandon) {
            if (journal != nullptr) {
                journal->clear();
            }
            return {};
        }
        if (journal != nullptr) {
            jouee.gagnant = gagnant;
            journal->push_back(std::move(jouee));
        }
        // Races without a winner are left out, so the shares below are of decided races.
        if (gagnant >= 0) {
            ++duels.courses;
            duels.gagneesLent += gagnant == lent;
        }
        // Counted apart: the decided races in which the slower pawn was not the first to press.
        // Only its wins among these are sorted by mechanism.
        if (gagnant >= 0 && suivi.premier() != lent) {
            ++duels.coursesSecond;
            if (gagnant == lent) {
                ++duels.gagneesLentSecond;
                ++duels.parMecanisme[static_cast<int>(suivi.classer(terrain, departs, lent))];
            }
        }
    }
    // classer plans on the terrain too, after the test in the loop, so the flag is read once more
    // after the last race.
    if (terrain.abandon) {
        return {};
    }
    // With no race to divide by, the share is 0. Otherwise 3 wins in 12 races give 0.25.
    duels.partLentSecond = duels.coursesSecond == 0
                               ? 0
                               : static_cast<double>(duels.gagneesLentSecond) / duels.coursesSecond;
    duels.partLent =
        duels.courses == 0 ? 0 : static_cast<double>(duels.gagneesLent) / duels.courses;
    return duels;
}

// The races on `grille`, with pawns that look ahead when `avises`.
Duels simulerSur(const Grille& grille, int nombre, std::vector<CourseJouee>* journal, bool avises) {
    int departs[2];
    // An empty result, here or for too many objects, has no races, which jugerDispute reads as
    // SansCourse.
    if (!trouverDeparts(grille, departs)) {
        return {};
    }
    Terrain terrain(grille, departs, nbEtatsCourseMax);
    if (terrain.objets() > nbObjetsMax) {
        return {};
    }
    std::unique_ptr<Conduite> conduite =
        avises ? std::make_unique<Conduite>(grille, departs) : nullptr;
    return simuler(terrain, departs, nombre, journal, conduite.get());
}

} // namespace

void Temoin::noter(Terrain& terrain, int j, const int cas[2], const int cles[2],
                   std::uint32_t masque, const Pression& p) {
    const int autre = 1 - j;
    // The other pawn has not moved, so any difference between the two distances comes from this
    // press alone.
    const int avant = terrain.planifier(autre, cas[autre], cles[autre], masque).distance;
    const int apres = terrain.planifier(autre, cas[autre], cles[autre], p.masque).distance;
    // A key spent that shortens the other's way, say from 9 to 7, is a payment for the other; a
    // key taken that lengthens it is a spoiling. Only the first of each is kept for each player, a
    // negative value meaning none yet.
    if (p.cles < cles[j] && apres < avant && paie[j] < 0) {
        paie[j] = p.cas;
    }
    if (p.cles > cles[j] && apres > avant && gache[j] < 0) {
        gache[j] = p.cas;
    }
}

Mecanisme Temoin::classer(Terrain& terrain, const int departs[2], int lent) const {
    const int rapide = 1 - lent;
    // The order decides when both happened: a payment by the faster pawn outweighs a key the
    // slower one took from it.
    if (paie[rapide] >= 0) {
        return Mecanisme::MeneurPaie;
    }
    if (gache[lent] < 0) {
        return Mecanisme::Rythme;
    }
    // Whether the faster, from its start, had a route as short without that key.
    const std::uint32_t clef = terrain.masqueDe(gache[lent]);
    // Compared from the start, on a fresh board and then with that key already gone. Distances of
    // 8 and 8 mean another route was as good, so the faster chose badly; 8 and 10 mean the key was
    // needed.
    const int avec = terrain.planifier(rapide, departs[rapide], 0, 0).distance;
    const int sans = terrain.planifier(rapide, departs[rapide], 0, clef).distance;
    return sans == avec ? Mecanisme::ChoixGache : Mecanisme::Gachis;
}

const char* nomMecanisme(Mecanisme m) {
    switch (m) {
    case Mecanisme::MeneurPaie:
        return "le meneur qui paie";
    case Mecanisme::Gachis:
        return "une clef gâchée";
    case Mecanisme::ChoixGache:
        return "un choix gâché";
    case Mecanisme::Rythme:
        break;
    }
    return "le rythme seul";
}

Mecanisme Duels::mecanisme() const {
    Mecanisme meilleur = Mecanisme::Rythme;
    for (const Mecanisme m : lesMecanismes) {
        // Strictly more is needed, so Rythme wins a tie, and among the others the first in the
        // order of lesMecanismes. With no wins at all the answer is also Rythme.
        if (parMecanisme[static_cast<int>(m)] > parMecanisme[static_cast<int>(meilleur)]) {
            meilleur = m;
        }
    }
    return meilleur;
}

Duels simulerDuels(const Grille& grille, int nombre, std::vector<CourseJouee>* journal) {
    return simulerSur(grille, nombre, journal, false);
}

Duels simulerDuels(Terrain& terrain, const int departs[2], int nombre,
                   std::vector<CourseJouee>* journal) {
    // The terrain comes from the caller, so the checks of simulerSur on the starts and the number
    // of objects are not made here.
    return simuler(terrain, departs, nombre, journal, nullptr);
}

Duels simulerDuelsAvises(const Grille& grille, int nombre) {
    return simulerSur(grille, nombre, nullptr, true);
}

Dispute jugerDispute(const Course& course, const Duels& duels) {
    // The first test that matches gives the answer, so the order matters: a board without races
    // has a share of 0 and would otherwise end as PartFaible.
    if (course.verdict == VerdictCourse::Injouable || course.verdict == VerdictCourse::TropGrand ||
        duels.courses == 0) {
        return Dispute::SansCourse;
    }
    if (course.coups[0] != course.coups[1] || !equitableEnCourse(course)) {
        return Dispute::Inequitable;
    }
    // Either player's number would do, as they are equal by now.
    if (course.coups[0] < coupsDisputeMin) {
        return Dispute::TropCourte;
    }
    if (!course.interagit()) {
        return Dispute::SansInteraction;
    }
    return duels.partLent >= partContestee ? Dispute::Disputee : Dispute::PartFaible;
}

std::string nomDispute(Dispute dispute) {
    switch (dispute) {
    case Dispute::Disputee:
        return "disputé";
    case Dispute::PartFaible:
        return "pas encore disputé";
    case Dispute::SansInteraction:
        return "sans interaction";
    case Dispute::TropCourte:
        return "moins de " + coups(coupsDisputeMin);
    case Dispute::Inequitable:
        return "inéquitable";
    case Dispute::SansCourse:
        break;
    }
    return "pas de course";
}

} // namespace analyse
