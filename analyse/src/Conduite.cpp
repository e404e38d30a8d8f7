/*
 * Chooses the directions a pawn may press in a race by weighing its shortest plan against the
 * other pawn's. Level or ahead, it prefers a way that clears no further mine; behind, it goes for
 * a key whose loss delays the other more than the detour costs. Both are ordinary searches on
 * altered boards, built at first need and kept, with the mask of cells taken over translated for
 * each. Failing these, the plain shortest plan stands.
 */
#include "analyse/Conduite.hpp"

#include "analyse/Course.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>

namespace analyse {

namespace {

bool objet(int code) {
    return code == plateau::MINE || code == plateau::CLEF;
}

} // namespace

// With `vers` {-1, 0, 1}, mask 0b110 becomes 0b011; a cell that is no key or mine on the altered
// board loses its bit.
std::uint32_t Conduite::Variante::traduire(std::uint32_t masque) const {
    std::uint32_t traduit = 0;
    for (std::size_t i = 0; i < vers.size() && i < 32; ++i) {
        if (((masque >> i) & 1u) != 0 && vers[i] >= 0 && vers[i] < 32) {
            traduit |= 1u << vers[i];
        }
    }
    return traduit;
}

Conduite::Conduite(const Grille& grille, const int departs[2]) : grille(grille) {
    this->departs[0] = departs[0];
    this->departs[1] = departs[1];
}

Conduite::~Conduite() = default;

std::unique_ptr<Conduite::Variante> Conduite::varier(const Grille& changee) const {
    auto v = std::make_unique<Variante>();
    v->grille = changee;
    int suivant = 0;
    for (int k = 0; k < nbCases; ++k) {
        if (objet(grille[k])) {
            v->vers.push_back(objet(changee[k]) ? suivant : -1);
        }
        suivant += objet(changee[k]);
    }
    // Terrain keeps a reference to its board, so it gets the variant's own copy: `changee` may die
    // before it.
    v->terrain = std::make_unique<Terrain>(v->grille, departs, nbEtatsCourseMax);
    return v;
}

int Conduite::clefAGacher(Terrain& terrain, int j, const int cas[2], const int cles[2],
                          std::uint32_t masque, const Plan& plan, int distanceAutre) {
    const int autre = 1 - j;
    int meilleure = -1;
    int meilleurGain = 0;
    for (int k = 0; k < nbCases; ++k) {
        const std::uint32_t bit = terrain.masqueDe(k);
        if (grille[k] != plateau::CLEF || bit == 0 || (masque & bit) != 0) {
            continue;
        }
        const int perte = terrain.planifier(autre, cas[autre], cles[autre], masque | bit).distance -
                          distanceAutre;
        if (perte <= 0) {
            continue;
        }
        std::unique_ptr<Variante>& v = versClef[k];
        if (!v) {
            Grille changee = grille;
            // With the diamonds turned into crates and the key into the only diamond, the search
            // for a score becomes a search for this key.
            std::replace(changee.begin(), changee.end(), static_cast<int>(plateau::DIAMANT),
                         static_cast<int>(plateau::CAISSE));
            changee[k] = plateau::DIAMANT;
            v = varier(changee);
        }
        const int aller = v->terrain->planifier(j, cas[j], cles[j], v->traduire(masque)).distance;
        if (v->terrain->abandon || aller >= distanceInfinie) {
            continue;
        }
        const int ensuite = terrain.planifier(j, k, cles[j] + 1, masque | bit).distance;
        // If the other goes from 6 presses to 10 and this pawn from 8 to 3 + 7, the gain is 4 - 2
        // = 2. Only a gain above 0 counts, and the first key in reading order wins a tie.
        const int gain = perte - (aller + ensuite - plan.distance);
        if (ensuite < distanceInfinie && gain > meilleurGain) {
            meilleure = k;
            meilleurGain = gain;
        }
    }
    return meilleure;
}

unsigned Conduite::choisir(Terrain& terrain, int j, const int cas[2], const int cles[2],
                           std::uint32_t masque, const Plan& plan) {
    const int autre = 1 - j;
    const int distanceAutre = terrain.planifier(autre, cas[autre], cles[autre], masque).distance;
    if (plan.distance <= distanceAutre) {
        // Ahead: a win without clearing any more mines opens nothing for the other.
        std::uint32_t deminees = 0;
        for (int k = 0; k < nbCases; ++k) {
            deminees |= grille[k] == plateau::MINE ? terrain.masqueDe(k) & masque : 0u;
        }
        // Keyed by cleared mines alone, so states that differ only in keys taken share one board.
        std::unique_ptr<Variante>& v = sansMines[deminees];
        if (!v) {
            Grille changee = grille;
            for (int k = 0; k < nbCases; ++k) {
                if (grille[k] == plateau::MINE) {
                    changee[k] =
                        (terrain.masqueDe(k) & deminees) != 0 ? plateau::VIDE : plateau::CAISSE;
                }
            }
            v = varier(changee);
        }
        const Plan prudent = v->terrain->planifier(j, cas[j], cles[j], v->traduire(masque));
        // The careful way may be longer than the plan but must stay strictly shorter than the
        // other's: against 9, 8 is taken and 9 refused.
        if (!v->terrain->abandon && prudent.distance < distanceAutre && prudent.premiers != 0) {
            return prudent.premiers;
        }
        return plan.premiers;
    }
    const int clef = clefAGacher(terrain, j, cas, cles, masque, plan, distanceAutre);
    if (clef < 0) {
        return plan.premiers;
    }
    // A key is returned only after its variant was built, so this entry is never null.
    const Plan aller =
        versClef[clef]->terrain->planifier(j, cas[j], cles[j], versClef[clef]->traduire(masque));
    return aller.premiers != 0 ? aller.premiers : plan.premiers;
}

} // namespace analyse
