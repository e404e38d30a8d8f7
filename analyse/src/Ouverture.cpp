/*
 * Describes a board's opening as a text that can be compared: where the other start lies, then the
 * keys and mines near the starts. ouverture writes it from both starts and in four orientations
 * and keeps the smallest text, so boards that differ only by a swap of players or a flip share one
 * description.
 */
#include "analyse/Ouverture.hpp"

#include "analyse/Recherche.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace analyse {

namespace {

struct Place {
    int ligne;
    int colonne;
};

Place placeDe(int k) {
    return {k / nbColonnes, k % nbColonnes};
}

int pas(Place a, Place b) {
    return std::abs(a.ligne - b.ligne) + std::abs(a.colonne - b.colonne);
}

// The opening seen from start `depuis`, rows and columns turned by `sl` and `sc` (1 or -1).
std::string decrire(const Grille& grille, const Place departs[2], int depuis, int sl, int sc) {
    const Place o = departs[depuis];
    const Place autre = departs[1 - depuis];
    // Coordinates count from the start chosen: a mine one row up and three columns right, with sl
    // = 1 and sc = -1, gives "-1,-3m".
    auto ecrire = [&](Place p, char code) {
        return std::to_string(sl * (p.ligne - o.ligne)) + ',' +
               std::to_string(sc * (p.colonne - o.colonne)) + code;
    };
    std::vector<std::string> objets;
    for (int k = 0; k < nbCases; ++k) {
        const Place p = placeDe(k);
        // Near either start, so the objects chosen are the same from both viewpoints.
        if ((grille[k] == plateau::MINE || grille[k] == plateau::CLEF) &&
            std::min(pas(p, departs[0]), pas(p, departs[1])) <= porteeOuverture) {
            objets.push_back(ecrire(p, grille[k] == plateau::MINE ? 'm' : 'c'));
        }
    }
    if (objets.empty()) {
        return {};
    }
    // The cells are met in grid order, which a flip changes. Sorting makes the text depend only on
    // which objects there are.
    std::sort(objets.begin(), objets.end());
    std::string texte = ecrire(autre, 'd');
    for (const std::string& objet : objets) {
        texte += ' ' + objet;
    }
    return texte;
}

} // namespace

std::string ouverture(const Grille& grille) {
    int departs[2];
    if (!trouverDeparts(grille, departs)) {
        return {};
    }
    const Place places[2] = {placeDe(departs[0]), placeDe(departs[1])};
    std::string plusPetite;
    for (int depuis = 0; depuis < 2; ++depuis) {
        for (const int sl : {1, -1}) {
            for (const int sc : {1, -1}) {
                const std::string texte = decrire(grille, places, depuis, sl, sc);
                // No object for one viewpoint means none for the others, so there is nothing to
                // compare.
                if (texte.empty()) {
                    return {};
                }
                plusPetite = plusPetite.empty() ? texte : std::min(plusPetite, texte);
            }
        }
    }
    return plusPetite;
}

int ecartDeparts(const Grille& grille) {
    int departs[2];
    return trouverDeparts(grille, departs) ? pas(placeDe(departs[0]), placeDe(departs[1])) : -1;
}

} // namespace analyse
