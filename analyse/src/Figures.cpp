/*
 * Adds up the reports, races and duels of a set of boards into one Figures, and answers questions
 * on the counts it holds. calculerFigures matches its four lists by index; the last three may be
 * shorter than the reports, and a board past the end of one adds nothing to the figures drawn from
 * it. Boards that are not correct count in the total and, if readable, in the search for
 * duplicates, but nowhere else. The spread and quantile of the gaps between starts come from a map
 * of gap to number of boards, not from a list of boards.
 */
#include "analyse/Figures.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace analyse {

int Figures::auMoins(int n) const {
    int total = 0;
    // Relies on the map being sorted by number of presses: everything from the first key not below
    // n onward counts.
    for (auto it = parCoups.lower_bound(n); it != parCoups.end(); ++it) {
        total += it->second;
    }
    return total;
}

int Figures::dansBande(int debut) const {
    int total = 0;
    // The band is five wide with its end left out: 10 covers 10 to 14.
    for (auto it = parCoups.lower_bound(debut); it != parCoups.end() && it->first < debut + 5;
         ++it) {
        total += it->second;
    }
    return total;
}

int Figures::quantileEcart(double q) const {
    int total = 0;
    for (const auto& [ecart, n] : parEcartDeparts) {
        total += n;
    }
    // A rank from 0, so q goes from 0 (smallest gap) to 1 (largest). With three boards at gap 2
    // and one at 4, q = 0.5 gives rank 1.5, and the 3 boards seen at gap 2 pass it; q = 1 gives
    // rank 3, which only gap 4 passes. Without boards the result is 0.
    const double rang = q * (total - 1);
    int vus = 0;
    for (const auto& [ecart, n] : parEcartDeparts) {
        vus += n;
        if (vus > rang) {
            return ecart;
        }
    }
    return 0;
}

double Figures::dispersionEcart() const {
    double n = 0;
    double somme = 0;
    double carres = 0;
    for (const auto& [ecart, nombre] : parEcartDeparts) {
        n += nombre;
        somme += ecart * nombre;
        carres += static_cast<double>(ecart) * ecart * nombre;
    }
    // Mean of the squares less the square of the mean: gaps 2 and 4, once each, give 10 - 9 = 1.
    // Rounding can leave a tiny negative number when all gaps are equal, and its root would not be
    // a number, hence the max.
    return n == 0 ? 0 : std::sqrt(std::max(0.0, carres / n - (somme / n) * (somme / n)));
}

std::vector<int> chercherDoublons(const std::vector<Rapport>& rapports) {
    std::vector<int> doublons(rapports.size(), -1);
    std::unordered_map<std::string, int> vues;
    for (std::size_t n = 0; n < rapports.size(); ++n) {
        if (!rapports[n].lisible) {
            continue;
        }
        // emplace leaves an existing entry alone, so each copy points to the first board of its
        // kind: if boards 0, 3 and 5 match, both 3 and 5 get 0. A board with no earlier match
        // keeps -1.
        const auto [it, nouvelle] =
            vues.emplace(formeCanonique(rapports[n].grille), static_cast<int>(n));
        if (!nouvelle) {
            doublons[n] = it->second;
        }
    }
    return doublons;
}

bool contesteContreDistrait(const Duels& duels, const Duels& avises) {
    // True when the slower pawn's share reaches the threshold against pawns that do not look
    // ahead, but falls below it against those that do.
    return duels.coursesSecond > 0 && duels.partLentSecond >= partContestee &&
           avises.partLentSecond < partContestee;
}

Figures calculerFigures(const std::vector<Rapport>& rapports, const std::vector<Course>& courses,
                        const std::vector<Duels>& duels, const std::vector<Duels>& avises) {
    Figures figures;
    figures.nbCartes = static_cast<int>(rapports.size());
    std::unordered_map<std::string, int> ouvertures;
    for (std::size_t n = 0; n < rapports.size(); ++n) {
        const Rapport& rapport = rapports[n];
        if (!rapport.correct()) {
            continue;
        }
        if (n < courses.size()) {
            const Course& c = courses[n];
            ++figures.nbCourses;
            ++figures.parVerdict[static_cast<int>(c.verdict)];
            // The tests add 0 or 1, here and below.
            figures.nbUneRoute += !c.plusieursRoutes();
            figures.nbSepares += !c.seRencontrent;
            figures.nbLigneDroite += c.ligneDroite;
            ++figures.parRoleClefs[static_cast<int>(c.clefs)];
            figures.nbClefDisputee += c.prendClefAutre[0] || c.prendClefAutre[1];
            figures.nbMineOfferte += c.deminePourAutre[0] || c.deminePourAutre[1];
            figures.nbInteragit += c.interagit();
            figures.ecartMax = std::max(figures.ecartMax, c.ecart);
            figures.nbEcartTropGrand += c.ecart > ecartMaxLivre;
            figures.nbClefImprenable += c.clefImprenable;
        }
        if (n < duels.size()) {
            ++figures.nbDuels;
            figures.coursesDuels += duels[n].courses;
            figures.gagneesLent += duels[n].gagneesLent;
            figures.nbPartContestee += duels[n].courses > 0 && duels[n].partLent >= partContestee;
            // Needs the race and the duels of the same board, so a missing race counts as not
            // contested.
            figures.nbContestees += n < courses.size() && estDispute(courses[n], duels[n]);
            const Duels& d = duels[n];
            figures.coursesSecond += d.coursesSecond;
            figures.gagneesLentSecond += d.gagneesLentSecond;
            figures.nbContesteesSecond += d.coursesSecond > 0 && d.partLentSecond >= partContestee;
            for (const Mecanisme m : lesMecanismes) {
                figures.victoiresParMecanisme[static_cast<int>(m)] +=
                    d.parMecanisme[static_cast<int>(m)];
            }
            // Without such wins mecanisme() would answer Rythme, and the board would be counted
            // under it for nothing.
            if (d.gagneesLentSecond > 0) {
                ++figures.plateauxParMecanisme[static_cast<int>(d.mecanisme())];
            }
        }
        if (n < avises.size()) {
            const Duels& a = avises[n];
            figures.coursesSecondAvises += a.coursesSecond;
            figures.gagneesLentSecondAvises += a.gagneesLentSecond;
            figures.nbContesteesSecondAvises +=
                a.coursesSecond > 0 && a.partLentSecond >= partContestee;
            figures.nbContesteesDistrait += n < duels.size() && contesteContreDistrait(duels[n], a);
        }
        const std::string o = ouverture(rapport.grille);
        if (!o.empty()) {
            ++figures.nbOuvertures;
            // The count is raised before it is compared, so this board is included: an opening met
            // for the third time gives 3.
            figures.ouvertureMax = std::max(figures.ouvertureMax, ++ouvertures[o]);
        }
        ++figures.parEcartDeparts[ecartDeparts(rapport.grille)];
        ++figures.nbCorrectes;
        figures.nbSymetriques += rapport.symetries != 0;
        for (const Symetrie s : lesSymetries) {
            figures.parSymetrie[static_cast<int>(s)] += (rapport.symetries & bit(s)) != 0;
        }
        figures.nbClefsComptent += rapport.clefsComptent;
        ++figures.parCoups[rapport.coups()];
    }
    // Works on all the reports, so a pair may include a board skipped above. Each pair holds the
    // copy, then the first board like it.
    const std::vector<int> doublons = chercherDoublons(rapports);
    for (std::size_t n = 0; n < doublons.size(); ++n) {
        if (doublons[n] >= 0) {
            figures.doublons.emplace_back(static_cast<int>(n), doublons[n]);
        }
    }
    return figures;
}

} // namespace analyse
