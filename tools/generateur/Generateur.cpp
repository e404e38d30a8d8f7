#include "Generateur.hpp"

#include "Fichiers.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <unordered_set>

namespace gen {

namespace {

using namespace analyse;
// The cell codes.
using namespace plateau;

// Attempts for one board before the generator gives up on its band.
constexpr int nbEssaisMax = 50'000;
// Attempts for a board asked for an interaction before it is made without one.
constexpr int nbEssaisDispute = 15'000;
// Every key or mine cell doubles the checker's search: keep boards quick to check.
constexpr int nbObjetsVoulus = 16;

// SplitMix64: the same boards from the same seed with any compiler and library.
class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : etat(graine) {}
    std::uint64_t suivant() {
        std::uint64_t z = (etat += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // From a to b, both included.
    int entre(int a, int b) {
        return a + static_cast<int>(suivant() % static_cast<std::uint64_t>(b - a + 1));
    }
    bool chance(int pourcent) { return entre(0, 99) < pourcent; }
    template <typename T> const T& parmi(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(entre(0, static_cast<int>(v.size()) - 1))];
    }

private:
    std::uint64_t etat;
};

using Distances = std::array<int, nbCases>;

// The part of the board that is drawn; the rest is its image.
struct Moitie {
    int hauteur;
    int largeur;
    explicit Moitie(Symetrie s)
        : hauteur(s == Symetrie::Miroir ? nbLignes : nbLignes / 2),
          largeur(s == Symetrie::Miroir ? nbColonnes / 2 : nbColonnes) {}
    bool contient(int k) const { return k / nbColonnes < hauteur && k % nbColonnes < largeur; }
};

template <typename F> void pourVoisins(int k, F&& f) {
    const int ligne = k / nbColonnes;
    const int colonne = k % nbColonnes;
    if (ligne > 0) {
        f(k - nbColonnes);
    }
    if (ligne < nbLignes - 1) {
        f(k + nbColonnes);
    }
    if (colonne > 0) {
        f(k - 1);
    }
    if (colonne < nbColonnes - 1) {
        f(k + 1);
    }
}

// Steps between a cell and its image: the cells the two pawns are about as near to.
int ecartAxe(int k, Symetrie s) {
    const int i = image(k, s);
    return std::abs(i / nbColonnes - k / nbColonnes) + std::abs(i % nbColonnes - k % nbColonnes);
}

bool libre(int code) {
    return code != CAISSE && code != MINE;
}

// Steps from the nearest source over cells that are neither crates nor mines (or over mines too,
// with `minesLibres`); -1 out of reach.
Distances distances(const Grille& g, const std::vector<int>& sources, bool minesLibres = false) {
    Distances d;
    d.fill(-1);
    std::vector<int> file;
    for (const int k : sources) {
        d[k] = 0;
        file.push_back(k);
    }
    for (std::size_t n = 0; n < file.size(); ++n) {
        const int k = file[n];
        pourVoisins(k, [&](int v) {
            if (d[v] < 0 && (libre(g[v]) || (minesLibres && g[v] == MINE))) {
                d[v] = d[k] + 1;
                file.push_back(v);
            }
        });
    }
    return d;
}

int nbVoisinsLibres(const Grille& g, int k) {
    int n = 0;
    pourVoisins(k, [&](int v) { n += libre(g[v]); });
    return n;
}

// A maze of one-cell corridors over every other cell of the half, some walls knocked through,
// then a few rooms cleared.
void creuser(Grille& g, const Moitie& m, bool longue, Hasard& h) {
    const int dl = h.entre(0, 1);
    const int dc = h.entre(0, 1);
    const int nl = (m.hauteur - dl + 1) / 2;
    const int nc = (m.largeur - dc + 1) / 2;
    auto cellule = [&](int i, int j) { return (dl + 2 * i) * nbColonnes + dc + 2 * j; };
    std::vector<bool> vu(static_cast<std::size_t>(nl * nc), false);
    std::vector<std::pair<int, int>> pile{{h.entre(0, nl - 1), h.entre(0, nc - 1)}};
    vu[static_cast<std::size_t>(pile.back().first * nc + pile.back().second)] = true;
    g[cellule(pile.back().first, pile.back().second)] = VIDE;
    static constexpr int di[] = {-1, 1, 0, 0};
    static constexpr int dj[] = {0, 0, -1, 1};
    while (!pile.empty()) {
        const auto [i, j] = pile.back();
        std::vector<int> directions;
        for (int d = 0; d < 4; ++d) {
            const int ni = i + di[d];
            const int nj = j + dj[d];
            if (ni >= 0 && ni < nl && nj >= 0 && nj < nc &&
                !vu[static_cast<std::size_t>(ni * nc + nj)]) {
                directions.push_back(d);
            }
        }
        if (directions.empty()) {
            pile.pop_back();
            continue;
        }
        const int d = h.parmi(directions);
        const int ni = i + di[d];
        const int nj = j + dj[d];
        vu[static_cast<std::size_t>(ni * nc + nj)] = true;
        g[cellule(ni, nj)] = VIDE;
        g[(cellule(i, j) + cellule(ni, nj)) / 2] = VIDE;
        pile.emplace_back(ni, nj);
    }
    // Loops: a corridor maze alone has one way everywhere.
    const int ouverture = longue ? h.entre(0, 8) : h.entre(0, 40);
    for (int i = 0; i < nl; ++i) {
        for (int j = 0; j < nc; ++j) {
            if (i + 1 < nl && h.chance(ouverture)) {
                g[cellule(i, j) + nbColonnes] = VIDE;
            }
            if (j + 1 < nc && h.chance(ouverture)) {
                g[cellule(i, j) + 1] = VIDE;
            }
        }
    }
    const int nbSalles = longue ? h.entre(0, 1) : h.entre(0, 3);
    for (int n = 0; n < nbSalles; ++n) {
        const int hs = std::min(h.entre(2, 4), m.hauteur);
        const int ls = std::min(h.entre(2, 5), m.largeur);
        const int l0 = h.entre(0, m.hauteur - hs);
        const int c0 = h.entre(0, m.largeur - ls);
        for (int l = l0; l < l0 + hs; ++l) {
            for (int c = c0; c < c0 + ls; ++c) {
                g[l * nbColonnes + c] = VIDE;
            }
        }
    }
}

std::vector<int> casesOu(const Moitie& m, auto&& condition) {
    std::vector<int> cases;
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k) && condition(k)) {
            cases.push_back(k);
        }
    }
    return cases;
}

std::vector<int> diamants(const Grille& g) {
    std::vector<int> d;
    for (int k = 0; k < nbCases; ++k) {
        if (g[k] == DIAMANT) {
            d.push_back(k);
        }
    }
    return d;
}

// A mine in a crate wall between two corridors, where walking through it saves the most, or on
// a floor cell every route crosses; then keys off the route that make the mine worth clearing.
// With `raccourci`, only the mine in a wall: a way round it stays open. With `dispute`, a
// contest for both pawns: keys near the axis and a short-cut that wants them.
bool minerRaccourci(Grille& g, const Moitie& m, Symetrie s, int depart, bool longue, bool raccourci,
                    bool dispute, Hasard& h) {
    const Distances ds = distances(g, {depart});
    const Distances dd = distances(g, diamants(g));
    const int direct = dd[depart];
    if (direct < 0) {
        return false;
    }
    std::vector<int> raccourcis;
    std::vector<int> gains;
    for (int k = 0; k < nbCases; ++k) {
        if (!m.contient(k) || g[k] != CAISSE) {
            continue;
        }
        int meilleur = direct;
        pourVoisins(k, [&](int a) {
            pourVoisins(k, [&](int b) {
                if (a != b && ds[a] >= 0 && dd[b] >= 0) {
                    meilleur = std::min(meilleur, ds[a] + 2 + dd[b]);
                }
            });
        });
        if (direct - meilleur >= 4) {
            raccourcis.push_back(k);
            gains.push_back(direct - meilleur);
        }
    }
    // Cells on every shortest route that the route cannot do without.
    std::vector<int> passages;
    if (!raccourci && !dispute && h.chance(longue ? 70 : 35)) {
        for (int k = 0; k < nbCases; ++k) {
            if (!m.contient(k) || g[k] != VIDE || ds[k] < 0 || dd[k] < 0 ||
                ds[k] + dd[k] != direct) {
                continue;
            }
            Grille essai = g;
            essai[k] = MINE;
            essai = completerSymetrie(essai, s);
            if (distances(essai, diamants(essai))[depart] < 0) {
                passages.push_back(k);
            }
        }
    }
    // Contested: a mined short-cut near the axis, which whoever clears it opens for both.
    std::vector<int> communs;
    for (const int k : raccourcis) {
        if (dispute && ecartAxe(k, s) <= 3) {
            communs.push_back(k);
        }
    }
    int mine = -1;
    if (!communs.empty() && h.chance(50)) {
        mine = h.parmi(communs);
    } else if (!passages.empty()) {
        mine = h.parmi(passages);
    } else if (!raccourcis.empty()) {
        // Favour the short-cuts that save the most.
        const int meilleur = *std::max_element(gains.begin(), gains.end());
        std::vector<int> bons;
        for (std::size_t n = 0; n < raccourcis.size(); ++n) {
            if (gains[n] * 2 >= meilleur) {
                bons.push_back(raccourcis[n]);
            }
        }
        mine = h.parmi(bons);
    } else {
        return false;
    }
    g[mine] = MINE;
    // Contested, most often: a second mine just past the first, so the short-cut takes two keys
    // and the only two keys, a pair near the axis, are wanted by both pawns. Each gets one, and
    // both go the way round; alone, a pawn takes both.
    const bool deuxMines = dispute && h.chance(60);
    if (deuxMines) {
        int apres = -1;
        pourVoisins(mine, [&](int b) {
            if (m.contient(b) && g[b] == VIDE && dd[b] > 0 && (apres < 0 || dd[b] < dd[apres])) {
                apres = b;
            }
        });
        if (apres < 0) {
            return false;
        }
        g[apres] = MINE;
    }
    g = completerSymetrie(g, s);

    // Keys where no shortest route passes, dead ends first: a detour to take.
    const Distances ds2 = distances(g, {depart});
    const Distances dd2 = distances(g, diamants(g));
    const std::vector<int> horsRoute = casesOu(m, [&](int k) {
        return g[k] == VIDE && ds2[k] > 0 && (dd2[k] < 0 || ds2[k] + dd2[k] > dd2[depart] + 1);
    });
    if (horsRoute.empty() && !dispute) {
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
    if (raccourci) {
        std::vector<int> bords;
        pourVoisins(mine, [&](int v) { bords.push_back(v); });
        const Distances dm = distances(g, bords);
        for (const int k : horsRoute) {
            if (dm[k] >= 0 && ds2[k] + dm[k] <= ds2[depart] + dm[depart] + 4) {
                pres.push_back(k);
            }
        }
    }
    // Contested: a key near the axis, that both pawns can race for.
    const std::vector<int> axe = casesOu(m, [&](int k) {
        return g[k] == VIDE && ds2[k] > 0 && ecartAxe(k, s) <= 3 && nbVoisinsLibres(g, k) > 0;
    });
    if (dispute) {
        if (axe.empty()) {
            return false;
        }
        g[h.parmi(axe)] = CLEF;
    }
    const int nbClefs = deuxMines || horsRoute.empty() ? 0
                        : dispute                      ? (h.chance(40) ? 1 : 0)
                        : h.chance(25)                 ? 2
                                                       : 1;
    for (int n = 0; n < nbClefs; ++n) {
        const std::vector<int>& choix = !pres.empty()                        ? pres
                                        : !culsDeSac.empty() && h.chance(70) ? culsDeSac
                                                                             : horsRoute;
        int clef = h.parmi(choix);
        if (longue) {
            // A long race sends the pawn to the farthest blind alley for its key.
            for (const int k : choix) {
                clef = ds2[k] > ds2[clef] ? k : clef;
            }
        }
        g[clef] = CLEF;
    }
    g = completerSymetrie(g, s);
    return true;
}

// An open floor with crates scattered over it, and a few short walls to go round.
void arene(Grille& g, const Moitie& m, Hasard& h) {
    const int densite = h.entre(14, 30);
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k)) {
            g[k] = h.chance(densite) ? CAISSE : VIDE;
        }
    }
    const int nbMurs = h.entre(1, 4);
    for (int n = 0; n < nbMurs; ++n) {
        const bool couche = h.chance(50);
        int ligne = h.entre(0, m.hauteur - 1);
        int colonne = h.entre(0, m.largeur - 1);
        for (int i = h.entre(2, 4); i > 0 && ligne < m.hauteur && colonne < m.largeur; --i) {
            g[ligne * nbColonnes + colonne] = CAISSE;
            (couche ? colonne : ligne) += 1;
        }
    }
}

// Rooms: the rectangle split by walls of crates, each wall pierced by one or two doors, and
// never built across a door of the walls around it.
void diviser(Grille& g, int l0, int c0, int hauteur, int largeur, Hasard& h) {
    const bool vertical = largeur != hauteur ? largeur > hauteur : h.chance(50);
    const int longueur = vertical ? hauteur : largeur;
    const int travers = vertical ? largeur : hauteur;
    if (hauteur * largeur <= h.entre(8, 20) || travers < 3) {
        return;
    }
    auto caseDe = [&](int p, int i) {
        return vertical ? (l0 + i) * nbColonnes + c0 + p : (l0 + p) * nbColonnes + c0 + i;
    };
    auto porte = [&](int ligne, int colonne) {
        return ligne >= 0 && ligne < nbLignes && colonne >= 0 && colonne < nbColonnes &&
               g[ligne * nbColonnes + colonne] != CAISSE;
    };
    std::vector<int> places;
    for (int p = 1; p < travers - 1; ++p) {
        const bool bouche = vertical ? porte(l0 - 1, c0 + p) || porte(l0 + hauteur, c0 + p)
                                     : porte(l0 + p, c0 - 1) || porte(l0 + p, c0 + largeur);
        if (!bouche) {
            places.push_back(p);
        }
    }
    if (places.empty()) {
        return;
    }
    const int p = h.parmi(places);
    for (int i = 0; i < longueur; ++i) {
        g[caseDe(p, i)] = CAISSE;
    }
    const int nbPortes = longueur >= 6 && h.chance(50) ? 2 : 1;
    for (int n = 0; n < nbPortes; ++n) {
        g[caseDe(p, h.entre(0, longueur - 1))] = VIDE;
    }
    if (vertical) {
        diviser(g, l0, c0, hauteur, p, h);
        diviser(g, l0, c0 + p + 1, hauteur, largeur - p - 1, h);
    } else {
        diviser(g, l0, c0, p, largeur, h);
        diviser(g, l0 + p + 1, c0, hauteur - p - 1, largeur, h);
    }
}

void salles(Grille& g, const Moitie& m, Hasard& h) {
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k)) {
            g[k] = VIDE;
        }
    }
    diviser(g, 0, 0, m.hauteur, m.largeur, h);
}

// Islands of floor in a sea of crates, joined by one-cell bridges, most of them mined, and
// keys lying on some islands.
void iles(Grille& g, const Moitie& m, Hasard& h) {
    const std::vector<int> cases = casesOu(m, [](int) { return true; });
    std::vector<std::vector<int>> ilots(static_cast<std::size_t>(h.entre(3, 5)));
    for (auto& ilot : ilots) {
        ilot.push_back(h.parmi(cases));
        g[ilot.front()] = VIDE;
        for (int taille = h.entre(5, 12); static_cast<int>(ilot.size()) < taille;) {
            const int k = h.parmi(ilot);
            std::vector<int> bords;
            pourVoisins(k, [&](int v) {
                if (m.contient(v) && g[v] == CAISSE) {
                    bords.push_back(v);
                }
            });
            if (!bords.empty()) {
                ilot.push_back(h.parmi(bords));
                g[ilot.back()] = VIDE;
            } else if (h.chance(5)) {
                break; // hemmed in
            }
        }
    }
    // Each island joined to the nearest one before it: along the row, then the column.
    for (std::size_t i = 1; i < ilots.size(); ++i) {
        const int a = ilots[i].front();
        int b = ilots[0].front();
        for (std::size_t j = 0; j < i; ++j) {
            const int c = ilots[j].front();
            auto ecart = [a](int x) {
                return std::abs(x / nbColonnes - a / nbColonnes) +
                       std::abs(x % nbColonnes - a % nbColonnes);
            };
            b = ecart(c) < ecart(b) ? c : b;
        }
        std::vector<int> pont;
        int k = a;
        while (k != b) {
            const int dc = b % nbColonnes - k % nbColonnes;
            k += dc != 0 ? (dc > 0 ? 1 : -1) : (b > k ? nbColonnes : -nbColonnes);
            if (g[k] == CAISSE) {
                pont.push_back(k);
                g[k] = VIDE;
            }
        }
        if (!pont.empty() && h.chance(65)) {
            g[h.parmi(pont)] = MINE;
        }
    }
    for (const auto& ilot : ilots) {
        const int k = h.parmi(ilot);
        if (g[k] == VIDE && h.chance(40)) {
            g[k] = CLEF;
        }
    }
}

// Caves: crates thrown at random, then each cell turned towards what surrounds it a few times,
// so that the walls come out as rounded blobs and winding passages rather than lines. The board's
// edge counts as rock; the axis stays open to the other half.
void grottes(Grille& g, const Moitie& m, Hasard& h) {
    const int densite = h.entre(42, 50);
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k)) {
            g[k] = h.chance(densite) ? CAISSE : VIDE;
        }
    }
    for (int tour = h.entre(1, 3); tour > 0; --tour) {
        const Grille avant = g;
        for (int k = 0; k < nbCases; ++k) {
            if (!m.contient(k)) {
                continue;
            }
            int roches = 0;
            for (int dl = -1; dl <= 1; ++dl) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int l = k / nbColonnes + dl;
                    const int c = k % nbColonnes + dc;
                    if (dl == 0 && dc == 0) {
                        continue;
                    }
                    const bool dehors = l < 0 || l >= nbLignes || c < 0 || c >= nbColonnes;
                    roches += dehors || (m.contient(l * nbColonnes + c) &&
                                         avant[l * nbColonnes + c] == CAISSE);
                }
            }
            g[k] = roches >= 5 ? CAISSE : roches <= 3 ? VIDE : avant[k];
        }
    }
    // A little rubble, so that no hall is one open floor.
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k) && g[k] == VIDE && h.chance(5)) {
            g[k] = CAISSE;
        }
    }
    // Pockets cut off from the largest cave are filled: they would only hold dead keys.
    Distances region;
    region.fill(-1);
    int plusGrande = -1;
    int taillePlusGrande = 0;
    for (int k = 0; k < nbCases; ++k) {
        if (!m.contient(k) || g[k] != VIDE || region[k] >= 0) {
            continue;
        }
        std::vector<int> file{k};
        region[k] = k;
        for (std::size_t n = 0; n < file.size(); ++n) {
            pourVoisins(file[n], [&](int v) {
                if (m.contient(v) && g[v] == VIDE && region[v] < 0) {
                    region[v] = k;
                    file.push_back(v);
                }
            });
        }
        if (static_cast<int>(file.size()) > taillePlusGrande) {
            taillePlusGrande = static_cast<int>(file.size());
            plusGrande = k;
        }
    }
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k) && g[k] == VIDE && region[k] != plusGrande) {
            g[k] = CAISSE;
        }
    }
}

void dessinerFamille(Famille famille, Grille& g, const Moitie& m, bool longue, Hasard& h) {
    switch (famille) {
    case Famille::Arene:
        arene(g, m, h);
        break;
    case Famille::Salles:
        salles(g, m, h);
        break;
    case Famille::Iles:
        iles(g, m, h);
        break;
    case Famille::Labyrinthe:
        creuser(g, m, longue, h);
        break;
    case Famille::Grottes:
        grottes(g, m, h);
        break;
    }
}

// Races of this many presses or more are not asked for an interaction: a contest early in a long
// race rarely keeps the winner within ecartMaxLivre presses. Caves are never asked for one: their
// thick walls rarely hold a mined short-cut.
constexpr int interactionMax = 30;

// Races of this many presses or more are not asked for a key that shortens the way.
constexpr int raccourciMax = 20;

// Past these presses a family rarely makes a race in reasonable time: islands need many
// attempts to reach 25 presses through their bridges.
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

// One candidate board of `famille` for a race of `bas` to `haut` presses, symmetric under `s`.
bool candidat(Hasard& h, Famille famille, Symetrie s, int bas, int haut, bool clefsUtiles,
              bool raccourci, bool dispute, Grille& g) {
    const bool avecClefs = clefsUtiles || raccourci || dispute;
    const Moitie m(s);
    const bool longue = bas >= 30 && h.chance(80);
    g.fill(CAISSE);
    dessinerFamille(famille, g, m, longue, h);
    g = completerSymetrie(g, s);

    const std::vector<int> sols = casesOu(m, [&](int k) { return g[k] == VIDE; });
    if (sols.size() < 6) {
        return false;
    }
    int depart = h.parmi(sols);
    if (longue || (bas >= 20 && famille != Famille::Labyrinthe)) {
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
        if (!minerRaccourci(g, m, s, depart, longue, raccourci, dispute, h) && avecClefs) {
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

// What one board must be.
struct Demande {
    Famille famille;
    Symetrie s;
    int bas;
    int haut;
    bool clefsUtiles; // keys matter
    bool raccourci;   // a key shortens a way that exists without one
    bool interaction; // one pawn's key or mine changes the other's race
};

// Whether the board races well: fair in the race, more than one shortest route, pawns that can
// meet, no straight dash, a winner never far ahead, no key out of every reach, and the keys and
// the interaction it was asked for.
bool courseVoulue(const Course& c, const Demande& d) {
    return equitableEnCourse(c) && c.plusieursRoutes() && c.seRencontrent && !c.ligneDroite &&
           c.ecart <= ecartMaxLivre && !c.clefImprenable &&
           (!d.raccourci || c.clefs == RoleClefs::Raccourci) && (!d.interaction || c.interagit());
}

// One board meeting the demand, from its own seed; empty when none is found in the attempts.
std::string chercherCarte(std::uint64_t graine, const Demande& d) {
    Hasard h(graine);
    for (int essai = 0; essai < (d.interaction ? nbEssaisDispute : nbEssaisMax); ++essai) {
        Grille g;
        if (!candidat(h, d.famille, d.s, d.bas, d.haut, d.clefsUtiles, d.raccourci, d.interaction,
                      g)) {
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
        const std::string ligne = ligneDe(g);
        // The line as the checker reads it from a file, to be sure.
        if (analyserLigne(decouperLignes(ligne + "\n").front()).correct()) {
            return ligne;
        }
    }
    return {};
}

// "a,b,c" read as values by their names; false on an unknown or empty name.
template <typename T, std::size_t N>
bool lireNoms(const std::string& valeur, const std::array<T, N>& tous, const char* (*nom)(T),
              std::vector<T>& lus) {
    lus.clear();
    std::size_t debut = 0;
    while (debut <= valeur.size()) {
        const std::size_t virgule = std::min(valeur.find(',', debut), valeur.size());
        const std::string lu = valeur.substr(debut, virgule - debut);
        const auto t = std::find_if(tous.begin(), tous.end(), [&](T x) { return lu == nom(x); });
        if (t == tous.end()) {
            return false;
        }
        lus.push_back(*t);
        debut = virgule + 1;
    }
    return true;
}

bool lireEntier(const std::string& texte, long long& valeur) {
    const char* fin = texte.data() + texte.size();
    const auto [ptr, ec] = std::from_chars(texte.data(), fin, valeur);
    return ec == std::errc() && ptr == fin;
}

} // namespace

const char* nomFamille(Famille f) {
    switch (f) {
    case Famille::Arene:
        return "arene";
    case Famille::Salles:
        return "salles";
    case Famille::Iles:
        return "iles";
    case Famille::Labyrinthe:
        return "labyrinthe";
    case Famille::Grottes:
        break;
    }
    return "grottes";
}

bool lireOptions(const std::vector<std::string>& arguments, Options& options, std::string& chemin,
                 std::string& erreur) {
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        const std::string& argument = arguments[n];
        const bool avecValeur = argument == "--graine" || argument == "--nombre" ||
                                argument == "--symetries" || argument == "--coups" ||
                                argument == "--clefs-utiles" || argument == "--raccourcis" ||
                                argument == "--interactions" || argument == "--familles";
        if (!avecValeur) {
            if (argument.starts_with("-") || !chemin.empty()) {
                erreur = "argument inattendu : " + argument;
                return false;
            }
            chemin = argument;
            continue;
        }
        if (n + 1 == arguments.size()) {
            erreur = argument + " : valeur manquante";
            return false;
        }
        const std::string& valeur = arguments[++n];
        long long v = 0;
        bool bon = true;
        if (argument == "--graine") {
            bon = lireEntier(valeur, v) && v >= 0;
            options.graine = static_cast<std::uint64_t>(v);
        } else if (argument == "--nombre") {
            bon = lireEntier(valeur, v) && v >= 1 && v <= nbCartesMax;
            options.nombre = static_cast<int>(v);
        } else if (argument == "--clefs-utiles" || argument == "--raccourcis" ||
                   argument == "--interactions") {
            bon = lireEntier(valeur, v) && v >= 0 && v <= 100;
            (argument == "--raccourcis"     ? options.raccourcis
             : argument == "--interactions" ? options.interactions
                                            : options.clefsUtiles) = static_cast<int>(v);
        } else if (argument == "--familles") {
            bon = lireNoms(valeur, lesFamilles, nomFamille, options.familles);
        } else if (argument == "--coups") {
            const std::size_t tiret = valeur.find('-');
            long long haut = 0;
            bon = tiret != std::string::npos && lireEntier(valeur.substr(0, tiret), v) &&
                  lireEntier(valeur.substr(tiret + 1), haut) && v >= 1 && haut >= v && haut <= 200;
            options.coupsMin = static_cast<int>(v);
            options.coupsMax = static_cast<int>(haut);
        } else {
            bon = lireNoms(valeur, lesSymetries, nomSymetrie, options.symetries);
        }
        if (!bon) {
            erreur = argument + " : valeur invalide : " + valeur;
            return false;
        }
    }
    return true;
}

std::vector<std::string> generer(const Options& options, std::string& erreur) {
    std::vector<std::pair<int, int>> bandes;
    for (int bas = options.coupsMin; bas <= options.coupsMax; bas += 5) {
        bandes.emplace_back(bas, std::min(bas + 4, options.coupsMax));
    }
    const auto nombre = static_cast<std::size_t>(options.nombre);
    std::vector<Demande> demandes;
    // Keys that shorten a way are asked of short and middle races only: on long ones the key
    // rarely saves enough to stay in the band.
    std::size_t nbCourtes = 0;
    std::size_t nbMoyennes = 0;
    auto part = [](std::size_t n, int pourcent) {
        const auto p = static_cast<std::size_t>(pourcent);
        return (n + 1) * p / 100 > n * p / 100;
    };
    for (std::size_t n = 0; n < nombre; ++n) {
        const auto [bas, haut] = bandes[n % bandes.size()];
        // Every family that can make races of the band, in turn; the boards with keys spread
        // evenly along the file.
        std::vector<Famille> possibles;
        for (const Famille f : options.familles) {
            if (bas <= coupsMaxFamille(f)) {
                possibles.push_back(f);
            }
        }
        if (possibles.empty()) {
            possibles = options.familles;
        }
        const Famille famille = possibles[n / bandes.size() % possibles.size()];
        const bool raccourci = bas < raccourciMax && part(nbCourtes++, options.raccourcis);
        demandes.push_back({famille, options.symetries[n % options.symetries.size()], bas, haut,
                            part(n, options.clefsUtiles), raccourci,
                            bas < interactionMax && famille != Famille::Grottes &&
                                part(nbMoyennes++, options.interactions)});
    }
    // Every board has a seed of its own, so the boards are the same with any number of threads.
    auto graine = [&](std::size_t n, int tour) {
        return Hasard(options.graine ^ (0x9e3779b97f4a7c15ULL * (n + 1))).suivant() +
               static_cast<std::uint64_t>(tour);
    };
    // Some layouts hold no contest in their band: such a board is made without one, and the
    // share is met by the others.
    auto chercher = [&](std::size_t n, int tour) {
        std::string ligne = chercherCarte(graine(n, tour), demandes[n]);
        if (ligne.empty() && demandes[n].interaction) {
            demandes[n].interaction = false;
            ligne = chercherCarte(graine(n, tour), demandes[n]);
        }
        return ligne;
    };
    std::vector<std::string> lignes(nombre);
    std::atomic<std::size_t> prochaine{0};
    auto travailler = [&] {
        for (std::size_t n = prochaine++; n < nombre; n = prochaine++) {
            lignes[n] = chercher(n, 0);
        }
    };
    {
        std::vector<std::jthread> ouvriers;
        const unsigned nbOuvriers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned t = 1; t < nbOuvriers; ++t) {
            ouvriers.emplace_back(travailler);
        }
        travailler();
    }
    // A board that repeats an earlier one is drawn again from the next seed.
    std::unordered_set<std::string> formes;
    auto forme = [](const std::string& ligne) { return formeCanonique(grilleDe(ligne)); };
    for (std::size_t n = 0; n < nombre; ++n) {
        for (int tour = 1; !lignes[n].empty() && formes.count(forme(lignes[n])) > 0 && tour < 50;
             ++tour) {
            lignes[n] = chercher(n, tour);
        }
        if (lignes[n].empty() || !formes.insert(forme(lignes[n])).second) {
            const Demande& d = demandes[n];
            erreur = "plateau " + std::to_string(n + 1) + " (" + nomFamille(d.famille) + ", " +
                     nomSymetrie(d.s) + ", " + std::to_string(d.bas) + " à " +
                     std::to_string(d.haut) + " coups) introuvable en " +
                     std::to_string(nbEssaisMax) + " essais";
            return {};
        }
    }
    return lignes;
}

int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
    Options options;
    std::string chemin;
    std::string erreur;
    if (!lireOptions(arguments, options, chemin, erreur)) {
        erreurs << "tarvelin_generateur : " << erreur
                << "\nUtilisation : tarvelin_generateur [--graine N] [--nombre N] "
                   "[--symetries miroir,retournement,demi-tour] [--coups MIN-MAX] "
                   "[--clefs-utiles P] [--raccourcis P] [--interactions P] "
                   "[--familles arene,salles,iles,labyrinthe,grottes] [fichier]\n";
        return 2;
    }
    const std::vector<std::string> lignes = generer(options, erreur);
    if (lignes.empty()) {
        erreurs << "tarvelin_generateur : " << erreur << '\n';
        return 1;
    }
    std::string contenu;
    for (const std::string& ligne : lignes) {
        contenu += ligne + "\n";
    }
    if (chemin.empty()) {
        sortie << contenu;
        return 0;
    }
    // Through the one writer: a disk that fills up midway leaves the old library whole.
    if (const Enregistre fait = enregistrer(chemin, contenu);
        fait.issue != Enregistre::Issue::Ecrit) {
        erreurs << "tarvelin_generateur : impossible d'écrire " << chemin << " (" << fait.raison
                << ")\n";
        return 2;
    }
    return 0;
}

} // namespace gen
