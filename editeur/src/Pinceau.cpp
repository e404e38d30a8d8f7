/*
 * Paints pieces into the level's grid: one cell, a filled zone, or a shape dragged out with the
 * pointer. A drag opens with commencer, which saves a copy of the grid, and every move then goes
 * through etendre. Freehand strokes add to the grid as it stands, while lines, rectangles and
 * start pieces are redrawn from the saved copy, so that only the latest position counts. Cells are
 * numbered row by row, and with a symmetry set each painted cell or zone is repeated at its image.
 */
#include "editeur/Pinceau.hpp"

#include "Scene.hpp"
#include "enums.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int ligneDe(int k) {
    return k / analyse::nbColonnes;
}
int colonneDe(int k) {
    return k % analyse::nbColonnes;
}
int caseEn(int ligne, int colonne) {
    return ligne * analyse::nbColonnes + colonne;
}

// The cells of a straight line between two cells, both included: one cell per step along the
// longer of its two spans, as a line is drawn on a grid of pixels.
std::vector<int> segment(int de, int a) {
    const int dl = ligneDe(a) - ligneDe(de);
    const int dc = colonneDe(a) - colonneDe(de);
    const int pas = std::max(std::abs(dl), std::abs(dc));
    std::vector<int> cases;
    for (int i = 0; i <= pas; ++i) {
        // Rounded to the nearest cell, halves away from the start.
        auto arrondi = [&](int d) {
            // Integer rounding: with dl = 2 over pas = 4, the steps 0 to 4 give rows 0, 1, 1, 2,
            // 2. When both cells are the same, pas is 0: the test avoids a division by zero and
            // the single turn of the loop yields that cell.
            return pas == 0 ? 0 : (2 * d * i + (d < 0 ? -pas : pas)) / (2 * pas);
        };
        cases.push_back(caseEn(ligneDe(de) + arrondi(dl), colonneDe(de) + arrondi(dc)));
    }
    return cases;
}

// The outline of the rectangle with these two cells at opposite corners.
std::vector<int> contour(int de, int a) {
    const int haut = std::min(ligneDe(de), ligneDe(a));
    const int bas = std::max(ligneDe(de), ligneDe(a));
    const int gauche = std::min(colonneDe(de), colonneDe(a));
    const int droite = std::max(colonneDe(de), colonneDe(a));
    std::vector<int> cases;
    for (int l = haut; l <= bas; ++l) {
        for (int c = gauche; c <= droite; ++c) {
            // Each cell is met once, so a rectangle one row or one column thick still lists no
            // cell twice.
            if (l == haut || l == bas || c == gauche || c == droite) {
                cases.push_back(caseEn(l, c));
            }
        }
    }
    return cases;
}

} // namespace

int Pinceau::caseSous(sf::Vector2f point) {
    const sf::Vector2f coin = coinCase(0, 0);
    // Tested before the casts, which truncate towards zero: a point half a cell left of the board
    // would otherwise land in column 0.
    if (point.x < coin.x || point.y < coin.y) {
        return -1;
    }
    const int colonne = static_cast<int>((point.x - coin.x) / plateau::tailleCase);
    const int ligne = static_cast<int>((point.y - coin.y) / plateau::tailleCase);
    if (colonne >= analyse::nbColonnes || ligne >= analyse::nbLignes) {
        return -1;
    }
    return caseEn(ligne, colonne);
}

bool Pinceau::peindreCase(analyse::Grille& grille, int k, int piece) {
    if (grille[static_cast<std::size_t>(k)] == piece) {
        return false;
    }
    // A start piece stands on one cell at most. The old one is erased before the new one is
    // written, since the reverse order would erase both.
    if (piece == JOUEUR1 || piece == JOUEUR2) {
        std::replace(grille.begin(), grille.end(), piece, static_cast<int>(VIDE));
    }
    grille[static_cast<std::size_t>(k)] = piece;
    return true;
}

bool Pinceau::estDepart(int piece) {
    return piece == JOUEUR1 || piece == JOUEUR2;
}

bool Pinceau::poser(analyse::Grille& grille, int k, int laPiece) const {
    bool change = peindreCase(grille, k, laPiece);
    if (symetrie) {
        // The call stands left of the || so that it runs even when the first cell has already
        // changed.
        change =
            peindreCase(grille, analyse::image(k, *symetrie), analyse::echangerJoueurs(laPiece)) ||
            change;
    }
    return change;
}

bool Pinceau::remplir(analyse::Grille& grille, int k, int laPiece) const {
    // remplirZone writes cells directly, without the erasing done in peindreCase, so a start piece
    // would be copied over the whole zone. It is placed on one cell instead.
    if (estDepart(laPiece)) {
        return poser(grille, k, laPiece);
    }
    bool change = remplirZone(grille, k, laPiece);
    if (symetrie) {
        change = remplirZone(grille, analyse::image(k, *symetrie), laPiece) || change;
    }
    return change;
}

bool Pinceau::remplirZone(analyse::Grille& grille, int k, int piece) {
    const int ancienne = grille[static_cast<std::size_t>(k)];
    // Also what makes the loop end: if both pieces were equal, painted cells would still match
    // ancienne and be pushed again and again.
    if (ancienne == piece) {
        return false;
    }
    std::vector<int> aVoir{k};
    grille[static_cast<std::size_t>(k)] = piece;
    while (!aVoir.empty()) {
        const int ici = aVoir.back();
        aVoir.pop_back();
        const int l = ligneDe(ici);
        const int c = colonneDe(ici);
        for (const auto& [dl, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            if (l + dl < 0 || l + dl >= analyse::nbLignes || c + dc < 0 ||
                c + dc >= analyse::nbColonnes) {
                continue;
            }
            const int voisine = caseEn(l + dl, c + dc);
            if (grille[static_cast<std::size_t>(voisine)] == ancienne) {
                // Painted when pushed, not when popped, so no cell enters the stack twice.
                grille[static_cast<std::size_t>(voisine)] = piece;
                aVoir.push_back(voisine);
            }
        }
    }
    return true;
}

void Pinceau::commencer(analyse::Grille& grille, int k, int nouvelle, Forme laForme) {
    enCours = true;
    forme = laForme;
    piece = nouvelle;
    origine = k;
    // No cell has this number, so the first etendre is not mistaken for a repeat.
    derniere = -1;
    avant = grille;
    etendre(grille, k);
}

bool Pinceau::etendre(analyse::Grille& grille, int k) {
    if (!enCours || k < 0 || k == derniere) {
        return false;
    }
    derniere = k;
    if (forme == Forme::Main && !estDepart(piece)) {
        return poser(grille, k, piece);
    }
    // Kept to compare with the result: poser reports changes against the saved grid, not against
    // what was there before this move.
    const analyse::Grille ancienne = grille;
    grille = avant;
    if (estDepart(piece)) {
        poser(grille, k, piece);
        return grille != ancienne;
    }
    for (const int cas : forme == Forme::Ligne ? segment(origine, k) : contour(origine, k)) {
        poser(grille, cas, piece);
    }
    return grille != ancienne;
}
