#include "analyse/Retouches.hpp"

#include "analyse/Diagnostic.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace analyse {

namespace {

using namespace plateau;

// What an edit may paint: the pieces a maker places, starts apart.
constexpr int piecesRetouche[] = {VIDE, CAISSE, MINE, CLEF, DIAMANT};
// Edits raced in full once screened, for each one kept: enough that the screen's rough share
// seldom hides a better one.
constexpr int confirmeesParRetenue = 3;

// How close a board is to a contest, compared in this order (see chercherRetouches).
using Note = std::tuple<int, bool, int, int, double>;

Note noter(const Retouche& r) {
    const Course& c = r.course;
    const bool sansAvertissement = c.ecart <= ecartMaxLivre && !c.clefImprenable;
    const int ecartCoups =
        c.coups[0] < 0 || c.coups[1] < 0 ? -distanceInfinie : -std::abs(c.coups[0] - c.coups[1]);
    // The share tells something only where the pawns interact in a fair race of some length.
    const double equilibre =
        r.dispute >= Dispute::PartFaible ? std::min(r.duels.partLent, 1.0 - r.duels.partLent) : 0.0;
    // A race too short is closer the longer it gets, up to the length a contest needs.
    const int longueur = std::min(std::min(c.coups[0], c.coups[1]), coupsDisputeMin);
    return {static_cast<int>(r.dispute), sansAvertissement, ecartCoups, longueur, equilibre};
}

// The board judged as the editor judges it: both players must be able to score alone.
bool juger(Retouche& r, int nbCourses) {
    const Rapport rapport = analyserGrille(r.grille);
    for (int j = 0; j < 2; ++j) {
        if (!rapport.cherche[j] || rapport.recherches[j].issue != Issue::Atteint) {
            return false;
        }
    }
    r.course = analyserCourse(r.grille);
    r.duels = simulerDuels(r.grille, nbCourses);
    r.dispute = jugerDispute(r.course, r.duels);
    return true;
}

// A start moved to floor cell k, the old one left floor; on a symmetric board both starts,
// player 2's to the image of k.
void deplacerDeparts(const Grille& grille, std::optional<Symetrie> s, int k,
                     std::vector<Retouche>& retouches) {
    const int autre = s ? image(k, *s) : k;
    if (grille[static_cast<std::size_t>(k)] != VIDE ||
        grille[static_cast<std::size_t>(autre)] != VIDE) {
        return;
    }
    for (const int joueur : {JOUEUR1, JOUEUR2}) {
        Retouche r;
        r.piece = joueur;
        r.grille = grille;
        std::replace(r.grille.begin(), r.grille.end(), joueur, static_cast<int>(VIDE));
        r.grille[static_cast<std::size_t>(k)] = joueur;
        r.cases = {k};
        if (s) {
            std::replace(r.grille.begin(), r.grille.end(), echangerJoueurs(joueur),
                         static_cast<int>(VIDE));
            r.grille[static_cast<std::size_t>(autre)] = echangerJoueurs(joueur);
            r.cases.push_back(autre);
            retouches.push_back(std::move(r));
            return; // both starts move together: one edit
        }
        retouches.push_back(std::move(r));
    }
}

// Every edit of the board: a cell, and its image when the board has a symmetry.
std::vector<Retouche> retouchesDe(const Grille& grille) {
    const unsigned masque = symetries(grille);
    const auto trouvee = std::find_if(lesSymetries.begin(), lesSymetries.end(),
                                      [masque](Symetrie t) { return (masque & bit(t)) != 0; });
    const std::optional<Symetrie> s =
        trouvee != lesSymetries.end() ? std::optional(*trouvee) : std::nullopt;
    std::vector<Retouche> retouches;
    for (int k = 0; k < nbCases; ++k) {
        deplacerDeparts(grille, s, k, retouches);
    }
    for (int k = 0; k < nbCases; ++k) {
        const int code = grille[static_cast<std::size_t>(k)];
        const int autre = s ? image(k, *s) : k;
        if (code == JOUEUR1 || code == JOUEUR2 || autre < k) {
            continue;
        }
        for (const int piece : piecesRetouche) {
            if (piece == code) {
                continue;
            }
            Retouche r;
            r.cases = autre == k ? std::vector<int>{k} : std::vector<int>{k, autre};
            r.piece = piece;
            r.grille = grille;
            for (const int c : r.cases) {
                r.grille[static_cast<std::size_t>(c)] = piece;
            }
            retouches.push_back(std::move(r));
        }
    }
    return retouches;
}

// Best first; between equals, the earlier edit in reading order, so the result never depends
// on the sort.
void trier(std::vector<Retouche>& retouches) {
    std::stable_sort(retouches.begin(), retouches.end(),
                     [](const Retouche& a, const Retouche& b) { return noter(a) > noter(b); });
}

// The best edit of each set of cells, at most `nombre`.
std::vector<Retouche> uneParCase(std::vector<Retouche> retouches, std::size_t nombre) {
    std::vector<Retouche> gardees;
    for (Retouche& r : retouches) {
        if (gardees.size() >= nombre) {
            break;
        }
        if (std::none_of(gardees.begin(), gardees.end(), [&r](const Retouche& g) {
                return std::is_permutation(g.cases.begin(), g.cases.end(), r.cases.begin(),
                                           r.cases.end());
            })) {
            gardees.push_back(std::move(r));
        }
    }
    return gardees;
}

} // namespace

Retouches chercherRetouches(const Grille& grille, int nombre, const Poursuivre& poursuivre) {
    Retouches resultat;
    Retouche actuelle;
    actuelle.grille = grille;
    const bool jouable = juger(actuelle, nbDuels);
    resultat.avant = actuelle.dispute;

    std::vector<Retouche> retouches = retouchesDe(grille);
    resultat.total = static_cast<int>(retouches.size());
    std::vector<Retouche> jugees;
    for (Retouche& r : retouches) {
        if (poursuivre && !poursuivre(resultat.essayees, resultat.total)) {
            break;
        }
        ++resultat.essayees;
        if (juger(r, nbDuels / 10)) {
            jugees.push_back(std::move(r));
        }
    }
    trier(jugees);
    // A search cut short confirms only what it shows, so as not to run far past its bound.
    const int aConfirmer =
        resultat.essayees < resultat.total ? nombre : nombre * confirmeesParRetenue;
    std::vector<Retouche> confirmees =
        uneParCase(std::move(jugees), static_cast<std::size_t>(aConfirmer));
    for (Retouche& r : confirmees) {
        r.duels = simulerDuels(r.grille);
        r.dispute = jugerDispute(r.course, r.duels);
    }
    trier(confirmees);
    std::erase_if(confirmees,
                  [&](const Retouche& r) { return jouable && noter(r) <= noter(actuelle); });
    confirmees.resize(std::min(confirmees.size(), static_cast<std::size_t>(nombre)));
    resultat.meilleures = std::move(confirmees);
    return resultat;
}

} // namespace analyse
