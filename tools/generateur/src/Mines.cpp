#include "generateur/Mines.hpp"

#include "plateau/Plateau.hpp"

#include <algorithm>

namespace gen {

namespace {

// One board being mined, from player 1's start.
class Minage {
public:
    Minage(Grille& g, Symetrie s, int depart, const Intention& voulu, Hasard& h)
        : g(g), s(s), m(s), depart(depart), voulu(voulu), h(h) {}

    bool miner() {
        const Distances ds = distances(g, {depart});
        const Distances dd = distances(g, diamants(g));
        if (dd[depart] < 0) {
            return false;
        }
        const int mine = choisirMine(ds, dd);
        if (mine < 0) {
            return false;
        }
        g[mine] = MINE;
        // Contested, most often: a second mine just past the first, so the short-cut takes two
        // keys and the only two keys, a pair near the axis, are wanted by both pawns. Each gets
        // one, and both go the way round; alone, a pawn takes both.
        const bool deuxMines = voulu.dispute && h.chance(60);
        if (deuxMines && !doublerMine(mine, dd)) {
            return false;
        }
        g = completerSymetrie(g, s);
        return poserClefs(mine, deuxMines);
    }

private:
    // Crates of the half whose mining saves 4 presses or more, and what each saves.
    void raccourcis(const Distances& ds, const Distances& dd, std::vector<int>& cases,
                    std::vector<int>& gains) const {
        const int direct = dd[depart];
        for (int k = 0; k < nbCases; ++k) {
            if (!m.contient(k) || g[k] != CAISSE) {
                continue;
            }
            int meilleur = direct;
            for (const int a : voisins(k)) {
                for (const int b : voisins(k)) {
                    if (a != b && ds[a] >= 0 && dd[b] >= 0) {
                        meilleur = std::min(meilleur, ds[a] + 2 + dd[b]);
                    }
                }
            }
            if (direct - meilleur >= 4) {
                cases.push_back(k);
                gains.push_back(direct - meilleur);
            }
        }
    }

    // Floor cells on every shortest route that the route cannot do without.
    std::vector<int> passages(const Distances& ds, const Distances& dd) const {
        std::vector<int> cases;
        for (int k = 0; k < nbCases; ++k) {
            if (!m.contient(k) || g[k] != VIDE || ds[k] < 0 || dd[k] < 0 ||
                ds[k] + dd[k] != dd[depart]) {
                continue;
            }
            Grille essai = g;
            essai[k] = MINE;
            essai = completerSymetrie(essai, s);
            if (distances(essai, diamants(essai))[depart] < 0) {
                cases.push_back(k);
            }
        }
        return cases;
    }

    // The mine's cell, -1 when none fits.
    int choisirMine(const Distances& ds, const Distances& dd) {
        std::vector<int> cases;
        std::vector<int> gains;
        raccourcis(ds, dd, cases, gains);
        const std::vector<int> obliges =
            !voulu.raccourci && !voulu.dispute && h.chance(voulu.longue ? 70 : 35)
                ? passages(ds, dd)
                : std::vector<int>();
        // Contested: a mined short-cut near the axis, which whoever clears it opens for both.
        std::vector<int> communs;
        for (const int k : cases) {
            if (voulu.dispute && ecartAxe(k, s) <= 3) {
                communs.push_back(k);
            }
        }
        if (!communs.empty() && h.chance(50)) {
            return h.parmi(communs);
        }
        if (!obliges.empty()) {
            return h.parmi(obliges);
        }
        if (cases.empty()) {
            return -1;
        }
        // Favour the short-cuts that save the most.
        const int meilleur = *std::max_element(gains.begin(), gains.end());
        std::vector<int> bons;
        for (std::size_t n = 0; n < cases.size(); ++n) {
            if (gains[n] * 2 >= meilleur) {
                bons.push_back(cases[n]);
            }
        }
        return h.parmi(bons);
    }

    // A second mine next to the first, on the diamond's side.
    bool doublerMine(int mine, const Distances& dd) {
        int apres = -1;
        for (const int b : voisins(mine)) {
            if (m.contient(b) && g[b] == VIDE && dd[b] > 0 && (apres < 0 || dd[b] < dd[apres])) {
                apres = b;
            }
        }
        if (apres >= 0) {
            g[apres] = MINE;
        }
        return apres >= 0;
    }

    // Keys where no shortest route passes, dead ends first: a detour to take.
    bool poserClefs(int mine, bool deuxMines) {
        const Distances ds = distances(g, {depart});
        const Distances dd = distances(g, diamants(g));
        const std::vector<int> horsRoute = casesOu(m, [&](int k) {
            return g[k] == VIDE && ds[k] > 0 && (dd[k] < 0 || ds[k] + dd[k] > dd[depart] + 1);
        });
        if (horsRoute.empty() && !voulu.dispute) {
            return false;
        }
        std::vector<int> culsDeSac;
        for (const int k : horsRoute) {
            if (nbVoisinsLibres(g, k) == 1) {
                culsDeSac.push_back(k);
            }
        }
        // A short-cut is worth a key close to the way to the mine.
        std::vector<int> pres;
        if (voulu.raccourci) {
            const Voisins bords = voisins(mine);
            const Distances dm = distances(g, std::vector<int>(bords.begin(), bords.end()));
            for (const int k : horsRoute) {
                if (dm[k] >= 0 && ds[k] + dm[k] <= ds[depart] + dm[depart] + 4) {
                    pres.push_back(k);
                }
            }
        }
        // Contested: a key near the axis, that both pawns can race for.
        if (voulu.dispute) {
            const std::vector<int> axe = casesOu(m, [&](int k) {
                return g[k] == VIDE && ds[k] > 0 && ecartAxe(k, s) <= 3 &&
                       nbVoisinsLibres(g, k) > 0;
            });
            if (axe.empty()) {
                return false;
            }
            g[h.parmi(axe)] = CLEF;
        }
        const int nbClefs = deuxMines || horsRoute.empty() ? 0
                            : voulu.dispute                ? (h.chance(40) ? 1 : 0)
                            : h.chance(25)                 ? 2
                                                           : 1;
        for (int n = 0; n < nbClefs; ++n) {
            const std::vector<int>& choix = !pres.empty()                        ? pres
                                            : !culsDeSac.empty() && h.chance(70) ? culsDeSac
                                                                                 : horsRoute;
            int clef = h.parmi(choix);
            if (voulu.longue) {
                // A long race sends the pawn to the farthest blind alley for its key.
                for (const int k : choix) {
                    clef = ds[k] > ds[clef] ? k : clef;
                }
            }
            g[clef] = CLEF;
        }
        g = completerSymetrie(g, s);
        return true;
    }

    Grille& g;
    const Symetrie s;
    const Moitie m;
    const int depart;
    const Intention voulu;
    Hasard& h;
};

} // namespace

bool minerRaccourci(Grille& g, Symetrie s, int depart, const Intention& voulu, Hasard& h) {
    return Minage(g, s, depart, voulu, h).miner();
}

} // namespace gen
