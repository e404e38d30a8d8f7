/*
 * Draws one of five layouts by writing cell codes straight into the half of the board it is given;
 * the image in the other half is left to the caller. Corridors and islands are dug out of crates,
 * rooms are cut by walls laid on bare floor, and the open floor and the caves start from crates
 * thrown at random. All draws come from one generator in a fixed order, so adding, removing or
 * reordering a draw changes the boards that a seed gives.
 */
#include "generateur/Familles.hpp"

#include "plateau/Plateau.hpp"

#include <algorithm>
#include <cstdlib>

namespace gen {

namespace {

// A maze of one-cell corridors over every other cell of the half, some walls knocked through,
// then a few rooms cleared.
void creuser(Grille& g, const Moitie& m, bool longue, Hasard& h) {
    const int dl = h.entre(0, 1);
    const int dc = h.entre(0, 1);
    // Counts the maze cells that fit after the offset: a height of 9 gives 5 rows from offset 0
    // (0, 2, 4, 6, 8) and 4 from offset 1 (1, 3, 5, 7), so no cell leaves the half.
    const int nl = (m.hauteur - dl + 1) / 2;
    const int nc = (m.largeur - dc + 1) / 2;
    auto cellule = [&](int i, int j) { return (dl + 2 * i) * nbColonnes + dc + 2 * j; };
    std::vector<bool> vu(static_cast<std::size_t>(nl * nc), false);
    std::vector<std::pair<int, int>> pile{{h.entre(0, nl - 1), h.entre(0, nc - 1)}};
    vu[static_cast<std::size_t>(pile.back().first * nc + pile.back().second)] = true;
    g[cellule(pile.back().first, pile.back().second)] = VIDE;
    static constexpr int di[] = {-1, 1, 0, 0};
    static constexpr int dj[] = {0, 0, -1, 1};
    // A depth-first walk: it digs on from the newest cell and steps back when all its neighbours
    // are seen. Each maze cell is entered once, so all are joined, by a single way between any
    // two.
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
        // The two cells lie two columns or two rows apart, so the mean of their numbers is the
        // wall cell between them.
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
        // Capped by the half's size, so that the range drawn for the room's corner is never empty.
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
        // A wall that reaches the edge of the half is cut short there.
        for (int i = h.entre(2, 4); i > 0 && ligne < m.hauteur && colonne < m.largeur; --i) {
            g[ligne * nbColonnes + colonne] = CAISSE;
            (couche ? colonne : ligne) += 1;
        }
    }
}

// Rooms: the rectangle split by walls of crates, each wall pierced by one or two doors, and
// never built across a door of the walls around it.
void diviser(Grille& g, int l0, int c0, int hauteur, int largeur, Hasard& h) {
    // The wall cuts the longer side, so rooms stay closer to squares than to strips.
    const bool vertical = largeur != hauteur ? largeur > hauteur : h.chance(50);
    const int longueur = vertical ? hauteur : largeur;
    const int travers = vertical ? largeur : hauteur;
    // The limit is drawn anew at each call, so room sizes vary: 20 cells or fewer may stay whole,
    // and 21 or more are cut if a wall fits. Under 3 cells across, a wall would leave one side
    // empty.
    if (hauteur * largeur <= h.entre(8, 20) || travers < 3) {
        return;
    }
    // Here p counts across the cut and i along the wall, so one loop serves both directions.
    auto caseDe = [&](int p, int i) {
        return vertical ? (l0 + i) * nbColonnes + c0 + p : (l0 + p) * nbColonnes + c0 + i;
    };
    // Any cell that is not a crate counts as a door, and beyond the board there is none. The
    // half's outer neighbours must still be crates, or they would forbid walls along the axis.
    auto porte = [&](int ligne, int colonne) {
        return ligne >= 0 && ligne < nbLignes && colonne >= 0 && colonne < nbColonnes &&
               g[ligne * nbColonnes + colonne] != CAISSE;
    };
    std::vector<int> places;
    for (int p = 1; p < travers - 1; ++p) {
        // Looks at the cells just past both ends of the wall: an open one is a door that the wall
        // would block.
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
    // Both draws may fall on the same cell, which leaves a single door.
    const int nbPortes = longueur >= 6 && h.chance(50) ? 2 : 1;
    for (int n = 0; n < nbPortes; ++n) {
        g[caseDe(p, h.entre(0, longueur - 1))] = VIDE;
    }
    // The doors are open before the two sides are divided, so the walls built there can avoid
    // them. The wall belongs to neither side: a width of 9 cut at p = 3 leaves 3 and 5.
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
        // Grows by one crate cell next to a random cell of the island. When the cell picked has no
        // crate beside it, a small chance to stop keeps an enclosed island from looping for ever.
        for (int taille = h.entre(5, 12); static_cast<int>(ilot.size()) < taille;) {
            const int k = h.parmi(ilot);
            std::vector<int> bords;
            for (const int v : voisins(k)) {
                if (m.contient(v) && g[v] == CAISSE) {
                    bords.push_back(v);
                }
            }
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
            // Only cells dug here belong to the bridge, so its mine never lands on an island or on
            // an earlier bridge, and a mine already on the path stays.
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

// Pockets cut off from the largest cave of the half are filled: they would only hold dead keys.
void comblerPoches(Grille& g, const Moitie& m) {
    Grille sol = g;
    for (int k = 0; k < nbCases; ++k) {
        // The other half is walled off in this copy, so a pocket that opens only across the axis
        // is filled as well.
        sol[k] = m.contient(k) && g[k] == VIDE ? VIDE : CAISSE;
    }
    Distances plusGrande;
    plusGrande.fill(-1);
    int taillePlusGrande = 0;
    std::vector<bool> vu(nbCases, false);
    for (int k = 0; k < nbCases; ++k) {
        if (sol[k] != VIDE || vu[k]) {
            continue;
        }
        // The walk stops at everything but floor, so the cells with a distance are exactly the
        // region around k.
        const Distances region = distancesCases(sol, {k}, ~arret(VIDE));
        const auto taille =
            std::count_if(region.begin(), region.end(), [](int d) { return d >= 0; });
        for (int c = 0; c < nbCases; ++c) {
            vu[c] = vu[c] || region[c] >= 0;
        }
        // Between regions of equal size, the first in reading order is kept.
        if (taille > taillePlusGrande) {
            taillePlusGrande = static_cast<int>(taille);
            plusGrande = region;
        }
    }
    for (int k = 0; k < nbCases; ++k) {
        if (sol[k] == VIDE && plusGrande[k] < 0) {
            g[k] = CAISSE;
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
        // Neighbours are read from a copy, so cells already changed in this round do not sway the
        // next ones.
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
                    // Outside the board counts as rock, the other half as open. A corner of the
                    // board has 5 neighbours outside and so always turns to rock; another edge
                    // cell starts from 3.
                    const bool dehors = l < 0 || l >= nbLignes || c < 0 || c >= nbColonnes;
                    roches += dehors || (m.contient(l * nbColonnes + c) &&
                                         avant[l * nbColonnes + c] == CAISSE);
                }
            }
            // Of 8 neighbours, 5 or more make rock and 3 or fewer make floor; exactly 4 leave the
            // cell as it was.
            g[k] = roches >= 5 ? CAISSE : roches <= 3 ? VIDE : avant[k];
        }
    }
    // A little rubble, so that no hall is one open floor.
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k) && g[k] == VIDE && h.chance(5)) {
            g[k] = CAISSE;
        }
    }
    // Comes last because the rubble can itself cut a passage and leave a new pocket.
    comblerPoches(g, m);
}

} // namespace

// Only the maze heeds the wish for a long race; the other layouts draw the same way with or
// without it.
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

} // namespace gen
