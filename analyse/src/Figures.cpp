#include "analyse/Figures.hpp"

#include <algorithm>
#include <unordered_map>

namespace analyse {

int Figures::auMoins(int n) const {
    int total = 0;
    for (auto it = parCoups.lower_bound(n); it != parCoups.end(); ++it) {
        total += it->second;
    }
    return total;
}

int Figures::dansBande(int debut) const {
    int total = 0;
    for (auto it = parCoups.lower_bound(debut); it != parCoups.end() && it->first < debut + 5;
         ++it) {
        total += it->second;
    }
    return total;
}

std::vector<int> chercherDoublons(const std::vector<Rapport>& rapports) {
    std::vector<int> doublons(rapports.size(), -1);
    std::unordered_map<std::string, int> vues;
    for (std::size_t n = 0; n < rapports.size(); ++n) {
        if (!rapports[n].lisible) {
            continue;
        }
        const auto [it, nouvelle] =
            vues.emplace(formeCanonique(rapports[n].grille), static_cast<int>(n));
        if (!nouvelle) {
            doublons[n] = it->second;
        }
    }
    return doublons;
}

Figures calculerFigures(const std::vector<Rapport>& rapports, const std::vector<Course>& courses,
                        const std::vector<Duels>& duels) {
    Figures figures;
    figures.nbCartes = static_cast<int>(rapports.size());
    for (std::size_t n = 0; n < rapports.size(); ++n) {
        const Rapport& rapport = rapports[n];
        if (!rapport.correct()) {
            continue;
        }
        if (n < courses.size()) {
            const Course& c = courses[n];
            ++figures.nbCourses;
            ++figures.parVerdict[static_cast<int>(c.verdict)];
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
            figures.nbContestees += n < courses.size() && estDispute(courses[n], duels[n]);
        }
        ++figures.nbCorrectes;
        figures.nbSymetriques += rapport.symetries != 0;
        for (const Symetrie s : lesSymetries) {
            figures.parSymetrie[static_cast<int>(s)] += (rapport.symetries & bit(s)) != 0;
        }
        figures.nbClefsComptent += rapport.clefsComptent;
        ++figures.parCoups[rapport.coups()];
    }
    const std::vector<int> doublons = chercherDoublons(rapports);
    for (std::size_t n = 0; n < doublons.size(); ++n) {
        if (doublons[n] >= 0) {
            figures.doublons.emplace_back(static_cast<int>(n), doublons[n]);
        }
    }
    return figures;
}

} // namespace analyse
