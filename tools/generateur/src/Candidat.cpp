#include "generateur/Candidat.hpp"

#include "generateur/Cases.hpp"
#include "generateur/Familles.hpp"
#include "generateur/Mines.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>

namespace gen {

int coupsMaxFamille(Famille f) {
    switch (f) {
    case Famille::Arene:
    case Famille::Salles:
        return 39;
    case Famille::Iles:
    case Famille::Grottes:
        return 24;
    case Famille::Labyrinthe:
        break;
    }
    return 200;
}

namespace {

// Every key or mine cell doubles the checker's search: keep boards quick to check.
constexpr int nbObjetsVoulus = 16;

// One candidate board of `famille` for a race of `bas` to `haut` presses, symmetric under `s`.
bool candidat(Hasard& h, const Demande& d, Grille& g) {
    const Symetrie s = d.s;
    const int bas = d.bas;
    const int haut = d.haut;
    const bool raccourci = d.raccourci;
    const bool dispute = d.interaction || d.conteste;
    const bool avecClefs = d.clefsUtiles || raccourci || dispute;
    const Moitie m(s);
    const bool longue = bas >= 30 && h.chance(80);
    g.fill(CAISSE);
    dessinerFamille(d.famille, g, m, longue, h);
    g = completerSymetrie(g, s);

    const std::vector<int> sols = casesOu(m, [&](int k) { return g[k] == VIDE; });
    if (sols.size() < 6) {
        return false;
    }
    // The pawns start as far apart as asked; in a contest, the contested keys and mines near the
    // axis between them: both reach them about together, and whoever is ahead there pays for
    // what the other then uses.
    auto ecartVoulu = [&](int k) {
        return g[k] == VIDE && ecartAxe(k, s) >= d.ecartMin && ecartAxe(k, s) <= d.ecartMax;
    };
    const std::vector<int> proches = d.ecartMax > 0 ? casesOu(m, ecartVoulu) : std::vector<int>();
    if (d.ecartMax > 0 && proches.empty()) {
        return false;
    }
    int depart = h.parmi(proches.empty() ? sols : proches);
    if (proches.empty() && (longue || (bas >= 20 && d.famille != Famille::Labyrinthe))) {
        // One end of the longest walk: the cell farthest from anywhere.
        const Distances d = distances(g, {depart}, true);
        for (const int k : sols) {
            depart = d[k] > d[depart] ? k : depart;
        }
    }
    // Bridges' mines count as floor here: the diamond may lie beyond them.
    const Distances ds = distances(g, {depart}, true);
    // Mines and keys lengthen the race: aim the plain walk a little short of the band.
    // A key that shortens the race asks for a longer walk round.
    const int marge = longue ? 24 : raccourci ? -2 : avecClefs ? 12 : 6;
    const int plafond = raccourci ? haut + 12 : haut;
    const std::vector<int> cibles = casesOu(m, [&](int k) {
        const int d =
            std::min(ds[k] < 0 ? 999 : ds[k], ds[image(k, s)] < 0 ? 999 : ds[image(k, s)]);
        return g[k] == VIDE && k != depart && d >= std::max(bas - marge, 2) && d <= plafond;
    });
    if (cibles.empty()) {
        return false;
    }
    g[depart] = JOUEUR1;
    g[h.parmi(cibles)] = DIAMANT;
    g = completerSymetrie(g, s);

    if (avecClefs || longue || h.chance(50)) {
        if (!minerRaccourci(g, s, depart, {longue, raccourci, dispute}, h) && avecClefs) {
            return false;
        }
    }
    // A mine at the end of a blind alley: a trap for the hasty.
    if (h.chance(30)) {
        const std::vector<int> impasses =
            casesOu(m, [&](int k) { return g[k] == VIDE && nbVoisinsLibres(g, k) == 1; });
        if (!impasses.empty()) {
            g[h.parmi(impasses)] = MINE;
            g = completerSymetrie(g, s);
        }
    }
    const auto objets =
        std::count_if(g.begin(), g.end(), [](int c) { return c == MINE || c == CLEF; });
    return objets <= nbObjetsVoulus;
}

// Whether the board races well: fair in the race, more than one shortest route, pawns that can
// meet, no straight dash, a winner never far ahead, no key out of every reach, and the keys and
// the interaction it was asked for.
bool courseVoulue(const Course& c, const Demande& d) {
    return equitableEnCourse(c) && c.plusieursRoutes() && c.seRencontrent && !c.ligneDroite &&
           c.ecart <= ecartMaxLivre && !c.clefImprenable &&
           (!d.raccourci || c.clefs == RoleClefs::Raccourci) && (!d.interaction || c.interagit());
}

// Whether the board is a contest (estDispute) where the slower of two players wins from
// partContesteeVoulue to half the races, and, asked for a race decided while it runs, at least
// partContestee of those the faster starts. Most boards are refused on a tenth of the races.
bool conteste(const Grille& g, const Course& c, bool enCourse) {
    const Duels essai = simulerDuels(g, nbDuels / 10);
    if (essai.partLent < partContesteeVoulue / 2 ||
        (enCourse && essai.partLentSecond < partContestee / 2)) {
        return false;
    }
    const Duels duels = simulerDuels(g);
    return estDispute(c, duels) && duels.partLent >= partContesteeVoulue && duels.partLent <= 0.5 &&
           (!enCourse || duels.partLentSecond >= partContestee);
}

} // namespace

std::string chercherCarte(std::uint64_t graine, const Demande& d) {
    Hasard h(graine);
    const bool dispute = d.interaction || d.conteste;
    const int nbEssais = d.conteste ? nbEssaisConteste : dispute ? nbEssaisDispute : nbEssaisMax;
    for (int essai = 0; essai < nbEssais; ++essai) {
        Grille g;
        if (!candidat(h, d, g)) {
            continue;
        }
        auto convient = [&](const Rapport& r) {
            return r.coups() >= d.bas && r.coups() <= d.haut &&
                   (!d.clefsUtiles || r.clefsComptent) && (r.symetries & bit(d.s)) != 0;
        };
        const Bilan bilan = analyser(g, convient);
        if (!bilan.rapport.correct() || !convient(bilan.rapport) ||
            !courseVoulue(bilan.course, d)) {
            continue;
        }
        // Measured last: the races cost more than the rest of the analysis.
        if (d.conteste && !conteste(g, bilan.course, d.enCourse)) {
            continue;
        }
        const std::string ligne = ligneDe(g);
        // The line as the checker reads it from a file, to be sure.
        if (analyserLigne(decouperLignes(ligne + "\n").front()).correct()) {
            return ligne;
        }
    }
    return {};
}

} // namespace gen
