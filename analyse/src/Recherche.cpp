/*
 * Finds the fewest presses a pawn needs to score, by breadth-first search over states made of a
 * cell and a mask of keys taken and mines cleared. Building a Terrain numbers the keys and mines
 * within walking reach; planifier then returns a stored plan or has explorer search for one
 * through presser. Searches on one Terrain share its stored plans, state count and abandon flag,
 * and a distance is final only while abandon is unset. plusCourtePartie searches for a lone pawn,
 * and roleClefs searches a keyless copy of the board.
 */
#include "analyse/Recherche.hpp"

#include "plateau/Regle.hpp"

#include <bit>

// The cell codes and move rules.
using namespace plateau;

namespace analyse {

// The slots stay at most half full, so the probing in place always meets a free one. The reference
// returned holds only until an insertion makes the slots grow. A key already present keeps its
// value.
template <typename Valeur>
Valeur& Table<Valeur>::inserer(std::uint64_t cle, const Valeur& valeur, bool& nouveau) {
    if (2 * (taille + 1) > cases.size()) {
        agrandir();
    }
    Case& c = cases[place(cle)];
    nouveau = c.tampon != tampon;
    if (nouveau) {
        c = {cle, tampon, valeur};
        ++taille;
    }
    return c.valeur;
}

// The top bits of the product give the first slot, then probing steps on and wraps by the mask,
// which needs a power-of-two slot count. A slot with another stamp counts as free, whatever key it
// holds.
template <typename Valeur> std::size_t Table<Valeur>::place(std::uint64_t cle) const {
    const std::size_t masque = cases.size() - 1;
    std::size_t i = static_cast<std::size_t>((cle * 0x9e37'79b9'7f4a'7c15u) >> decalage);
    while (cases[i].tampon == tampon && cases[i].cle != cle) {
        i = (i + 1) & masque;
    }
    return i;
}

// Only entries of the current stamp move over. New slots carry stamp 0 and the live stamp restarts
// at 1, so they read as free; decalage and tampon must both be set before place is called.
template <typename Valeur> void Table<Valeur>::agrandir() {
    std::vector<Case> anciennes(std::max<std::size_t>(1024, 2 * cases.size()), Case{0, 0, {}});
    anciennes.swap(cases);
    decalage = 64 - std::countr_zero(cases.size());
    const std::uint32_t ancien = tampon;
    tampon = 1;
    for (const Case& c : anciennes) {
        if (c.tampon == ancien) {
            cases[place(c.cle)] = {c.cle, tampon, c.valeur};
        }
    }
}

// Starts from all sources at once, so a cell gets its distance to the nearest one, or -1 if
// unreached. Cells whose code is in arrets are not entered, but a source counts whatever it holds.
Distances distancesCases(const Grille& grille, const std::vector<int>& sources, unsigned arrets) {
    Distances d;
    d.fill(-1);
    std::vector<int> file;
    for (const int k : sources) {
        if (d[k] < 0) {
            d[k] = 0;
            file.push_back(k);
        }
    }
    for (std::size_t n = 0; n < file.size(); ++n) {
        const int k = file[n];
        for (int dir = 0; dir < 4; ++dir) {
            const Voisine v = voisine(k / nbColonnes, k % nbColonnes, static_cast<Direction>(dir));
            const int w = v.ligne * nbColonnes + v.colonne;
            const int code = v.existe ? grille[w] : 0;
            if (v.existe && d[w] < 0 && !(code >= 0 && code < 32 && ((arrets >> code) & 1u) != 0)) {
                d[w] = d[k] + 1;
                file.push_back(w);
            }
        }
    }
    return d;
}

bool trouverDeparts(const Grille& grille, int departs[2]) {
    departs[0] = departs[1] = -1;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == JOUEUR1 || grille[k] == JOUEUR2) {
            int& depart = departs[grille[k] - JOUEUR1];
            if (depart >= 0) {
                return false;
            }
            depart = k;
        }
    }
    return departs[0] >= 0 && departs[1] >= 0;
}

Terrain::Terrain(const Grille& grille, const int departs[2], long budget)
    : grille(grille), budget(budget) {
    // A pawn stands only on cells it walks to from a start past anything but crates, and never
    // beyond a diamond, where it scores: no key or mine elsewhere ever changes.
    const Distances portee =
        distancesCases(grille, {departs[0], departs[1]}, arret(CAISSE) | arret(DIAMANT));
    objet.fill(-1);
    for (int k = 0; k < nbCases; ++k) {
        if ((grille[k] == MINE || grille[k] == CLEF) && portee[k] >= 0) {
            // The mask has 32 bits. Objects past them get no index but still count, so the total
            // shows that there are too many.
            if (nbObjets < 32) {
                (grille[k] == MINE ? masqueMines : masqueClefs) |= 1u << nbObjets;
                objet[k] = nbObjets;
            }
            ++nbObjets;
        }
    }
    this->departs[0] = departs[0];
    this->departs[1] = departs[1];
    // Crates alone: the floor in one piece with a diamond, diamonds included.
    std::vector<int> diamants;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == DIAMANT) {
            diamants.push_back(k);
        }
    }
    // Mines are walked through here, so a cell left at -1 cannot reach a diamond with any number
    // of keys.
    const Distances d = distancesCases(grille, diamants, arret(CAISSE));
    for (int k = 0; k < nbCases; ++k) {
        versDiamant[k] = d[k] >= 0;
    }
}

// Plays one press without changing the Terrain. What the mask marks reads as floor, so a key is
// gained once and a cleared mine stays open; being sent back to the start changes neither keys nor
// mask.
Pression Terrain::presser(int joueur, int cas, int cles, std::uint32_t masque, int d) const {
    Pression p;
    const Voisine v = voisine(cas / nbColonnes, cas % nbColonnes, static_cast<Direction>(d));
    if (!v.existe) {
        return p;
    }
    const int cible = v.ligne * nbColonnes + v.colonne;
    const int o = objet[cible];
    // A cell taken over holds a player's number: floor.
    const int code = o >= 0 && ((masque >> o) & 1u) != 0 ? VIDE : grille[cible];
    p.issue = Pression::Faite;
    p.cas = cible;
    p.cles = cles;
    p.masque = masque;
    switch (effetDeplacement(code, cles)) {
    case Effet::Bloque:
        p.issue = Pression::Bloquee;
        break;
    case Effet::Point:
        p.issue = Pression::Point;
        break;
    case Effet::RetourDepart:
        p.cas = departs[joueur];
        break;
    case Effet::Deminage:
        p.cles = cles - 1;
        p.masque = masque | 1u << o;
        break;
    case Effet::PriseClef:
        p.cles = cles + 1;
        p.masque = masque | 1u << o;
        break;
    case Effet::Pas:
        break;
    }
    return p;
}

Plan Terrain::planifier(int joueur, int cas, int cles, std::uint32_t masque) {
    // Player in bit 0, cell from bit 1, keys from bit 9, mask from bit 15: player index 1, cell
    // 17, 2 keys and mask 5 give 1 + 34 + 1024 + 163840 = 164899. The cap of 63 keeps the keys
    // within their six bits.
    const std::uint64_t cle = static_cast<std::uint64_t>(joueur) |
                              static_cast<std::uint64_t>(cas) << 1 |
                              static_cast<std::uint64_t>(std::min(cles, 63)) << 9 |
                              static_cast<std::uint64_t>(masque) << 15;
    if (const Plan* connu = plans.trouver(cle)) {
        return *connu;
    }
    const Plan plan = explorer(joueur, cas, cles, masque);
    // A search cut short has only a partial plan, which must not be stored.
    if (!abandon) {
        bool nouveau = false;
        plans.inserer(cle, plan, nouveau);
    }
    return plan;
}

// Goes one press per level and finishes the level where a diamond is first reached, so the plan
// gathers the first presses and routes of every way of that shortest length, the routes up to a
// cap.
Plan Terrain::explorer(int joueur, int cas, int cles, std::uint32_t masque) {
    auto etatDe = [](int c, std::uint32_t m) {
        return std::uint64_t{m} << 8 | static_cast<std::uint64_t>(c);
    };
    Plan plan;
    if (diamantDerriereCaisses(joueur, cas)) {
        return plan;
    }
    noeuds.vider();
    courant.assign(1, etatDe(cas, masque));
    bool nouveau = false;
    noeuds.inserer(courant.front(), {0, 1, 0}, nouveau);
    for (int niveau = 0; !courant.empty() && plan.distance == distanceInfinie && !abandon;
         ++niveau) {
        suivant.clear();
        for (const std::uint64_t u : courant) {
            // A copy, since inserer can grow the table and move the node.
            const Noeud n = noeuds[u];
            const auto masqueU = static_cast<std::uint32_t>(u >> 8);
            const std::uint32_t pris = masqueU & ~masque;
            // The keys held follow from the mask and need no place in the state: starting with 0,
            // two keys taken and one mine cleared leave 1.
            const int clesU =
                cles + std::popcount(pris & masqueClefs) - std::popcount(pris & masqueMines);
            // With a key for every mine left, more keys change nothing for this pawn.
            const bool assezDeClefs = clesU >= std::popcount(masqueMines & ~masqueU);
            for (int d = 0; d < 4; ++d) {
                Pression p = presser(joueur, static_cast<int>(u & 0xffu), clesU, masqueU, d);
                const unsigned premiers = niveau == 0 ? 1u << d : n.premiers;
                if (p.issue == Pression::Bloquee) {
                    continue;
                }
                if (p.issue == Pression::Point) {
                    plan.distance = niveau + 1;
                    plan.premiers |= premiers;
                    plan.routes = std::min(nbRoutesMax, plan.routes + n.routes);
                    continue;
                }
                // Leaving the key unmarked keeps the mask as it was, so surplus keys do not
                // multiply the states.
                if (p.cles > clesU && assezDeClefs) {
                    p.masque = masqueU;
                }
                const std::uint64_t v = etatDe(p.cas, p.masque);
                Noeud& noeud = noeuds.inserer(v, Noeud{niveau + 1, n.routes, premiers}, nouveau);
                if (nouveau) {
                    suivant.push_back(v);
                    if (++etats > budget) {
                        abandon = true;
                        return plan;
                    }
                } else if (noeud.niveau == niveau + 1) {
                    // Another way of the same length: its first presses and routes are merged. A
                    // state met at an earlier level is left alone, as this way is longer.
                    noeud.premiers |= premiers;
                    noeud.routes =
                        static_cast<int>(std::min<long>(nbRoutesMax, noeud.routes + n.routes));
                }
            }
        }
        courant.swap(suivant);
    }
    return plan;
}

Recherche plusCourtePartie(const Grille& grille, int depart, int joueur) {
    const int departs[2] = {depart, depart};
    Terrain terrain(grille, departs, nbEtatsMax);
    if (terrain.objets() > nbObjetsMax) {
        return {Issue::TropDObjets, 0};
    }
    const Plan plan = terrain.planifier(joueur - 1, depart, 0, 0);
    // Tested before the distance: after a cut, an infinite one would not mean that no way exists.
    if (terrain.abandon) {
        return {Issue::TropDEtats, 0};
    }
    if (plan.distance == distanceInfinie) {
        return {Issue::Impossible, 0};
    }
    return {Issue::Atteint, plan.distance};
}

// Compares coups, the lengths with keys, with searches where every key is floor. A longer but
// finite way for either player gives Raccourci, even if the other gave Porte: 3 presses with the
// key and 5 without, for example. A negative coups skips that player.
RoleClefs roleClefs(const Grille& grille, const int departs[2], const int coups[2], long budget) {
    if (std::find(grille.begin(), grille.end(), static_cast<int>(CLEF)) == grille.end()) {
        return RoleClefs::SansClef;
    }
    Grille sansClef = grille;
    std::replace(sansClef.begin(), sansClef.end(), static_cast<int>(CLEF), static_cast<int>(VIDE));
    Terrain terrain(sansClef, departs, budget);
    RoleClefs role = RoleClefs::Inutiles;
    for (int j = 0; j < 2; ++j) {
        if (coups[j] < 0) {
            continue;
        }
        const int sans = terrain.planifier(j, departs[j], 0, 0).distance;
        if (sans > coups[j] && sans < distanceInfinie) {
            return RoleClefs::Raccourci;
        }
        if (sans == distanceInfinie) {
            role = RoleClefs::Porte;
        }
    }
    return role;
}

} // namespace analyse
