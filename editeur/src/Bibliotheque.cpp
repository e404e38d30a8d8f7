/*
 * Holds the lines of a board file and edits them with undo and redo. contenu keeps every line,
 * even those that are no board, and plateaux lists the lines that are, so a board number is a rank
 * in that list and not a line number. Each edit describes itself as the lines before and after,
 * and goes through faire, which records it; annuler and retablir swap the same lines back and
 * forth. All changes to the lines end in remplacer, which rebuilds the index.
 */
#include "editeur/Bibliotheque.hpp"

#include <algorithm>
#include <utility>

bool Bibliotheque::estPlateau(const analyse::LigneBrute& ligne) {
    return plateau::plateauJouable(ligne.texte);
}

Bibliotheque::Bibliotheque(std::vector<analyse::LigneBrute> lignes) : contenu(std::move(lignes)) {
    indexer();
}

Bibliotheque Bibliotheque::vide() {
    analyse::LigneBrute ligne;
    ligne.texte = std::string(analyse::nbCases, '0');
    ligne.fin.push_back('\n');
    Bibliotheque bibliotheque({ligne});
    // Lets the first insertion take the place of this line instead of following it.
    bibliotheque.depuisVide = true;
    return bibliotheque;
}

analyse::Grille Bibliotheque::grille(int plateau) const {
    return analyse::grilleDe(contenu[static_cast<std::size_t>(ligneDe(plateau))].texte);
}

bool Bibliotheque::modifier(int plateau, const analyse::Grille& grille) {
    const auto ligne = static_cast<std::size_t>(ligneDe(plateau));
    analyse::LigneBrute nouvelle = contenu[ligne];
    // What follows the cells, which the game ignores, stays as it was.
    nouvelle.texte.replace(0, analyse::nbCases, analyse::ligneDe(grille));
    // An edit that changes nothing leaves no step to undo.
    if (nouvelle.texte == contenu[ligne].texte) {
        return false;
    }
    faire({ligne, {contenu[ligne]}, {nouvelle}, plateau, plateau});
    return true;
}

int Bibliotheque::inserer(int plateau, const analyse::Grille& grille) {
    // A negative number means no current board: the new one then goes to the end of the file.
    const std::size_t ou =
        plateau >= 0 ? static_cast<std::size_t>(ligneDe(plateau)) + 1 : contenu.size();
    const int montre = plateau >= 0 ? plateau + 1 : nbPlateaux();
    analyse::LigneBrute nouvelle;
    nouvelle.texte = analyse::ligneDe(grille);
    nouvelle.fin = finDeLigne();
    // Also true again once everything has been undone, since position is then back at 0.
    if (depuisVide && position == 0) {
        faire({0, {contenu[0]}, {nouvelle}, 0, 0});
        return 0;
    }
    if (ou > 0 && (contenu[ou - 1].fin.empty() || contenu[ou - 1].fin == "\r")) {
        // After a last line without an end: that line gets one, the new one goes without, so
        // the file keeps ending the way it did. A lone CR ends no line for the game: the line
        // it ends gets its LF, and the new one a whole line end.
        analyse::LigneBrute precedente = contenu[ou - 1];
        if (precedente.fin.empty()) {
            precedente.fin = nouvelle.fin;
            nouvelle.fin.clear();
        } else {
            precedente.fin = "\r\n";
        }
        // The step starts one line early because the previous line changes too, so a single undo
        // restores both.
        faire({ou - 1, {contenu[ou - 1]}, {precedente, nouvelle}, plateau, montre});
    } else {
        faire({ou, {}, {nouvelle}, plateau, montre});
    }
    return montre;
}

int Bibliotheque::supprimer(int plateau) {
    const auto ligne = static_cast<std::size_t>(ligneDe(plateau));
    // The board that takes the deleted one's place, or the new last one: of 5 boards, deleting
    // number 2 shows 2, deleting number 4 shows 3. Deleting the only board gives -1.
    const int montre = std::min(plateau, nbPlateaux() - 2);
    if (contenu[ligne].bom && ligne + 1 < contenu.size()) {
        // The byte-order mark belongs to the file's start, not to the board that held it.
        analyse::LigneBrute suivante = contenu[ligne + 1];
        suivante.bom = true;
        faire({ligne, {contenu[ligne], contenu[ligne + 1]}, {suivante}, plateau, montre});
    } else {
        faire({ligne, {contenu[ligne]}, {}, plateau, montre});
    }
    return montre;
}

int Bibliotheque::deplacer(int plateau, bool versLeDebut) {
    const int autre = versLeDebut ? plateau - 1 : plateau + 1;
    if (autre < 0 || autre >= nbPlateaux()) {
        return plateau;
    }
    const auto premier = static_cast<std::size_t>(ligneDe(std::min(plateau, autre)));
    const auto dernier = static_cast<std::size_t>(ligneDe(std::max(plateau, autre)));
    std::vector<analyse::LigneBrute> avant(contenu.begin() + static_cast<std::ptrdiff_t>(premier),
                                           contenu.begin() +
                                               static_cast<std::ptrdiff_t>(dernier + 1));
    std::vector<analyse::LigneBrute> apres = avant;
    // Only the texts change places. The line ends, the byte-order mark and any ignored lines
    // between the two boards stay where they are.
    std::swap(apres.front().texte, apres.back().texte);
    faire({premier, std::move(avant), std::move(apres), plateau, autre});
    return autre;
}

// Needs position above 0. Takes out the lines the step had put in and restores the earlier ones;
// the step stays in the history for retablir.
int Bibliotheque::annuler() {
    const Etape& etape = historique[--position];
    remplacer(etape.debut, etape.apres.size(), etape.avant);
    return etape.montreAvant;
}

int Bibliotheque::retablir() {
    // Needs a step after position, which annuler has left there.
    const Etape& etape = historique[position++];
    remplacer(etape.debut, etape.avant.size(), etape.apres);
    return etape.montreApres;
}

void Bibliotheque::faire(Etape etape) {
    // A new edit drops the steps that had been undone. If the saved state was among them, it can
    // no longer be reached: saved at 5, undone to 3, then edited, the library has no saved
    // position left.
    historique.resize(position);
    if (positionEnregistree != aucune && positionEnregistree > position) {
        positionEnregistree = aucune;
    }
    // Before the step is moved into the history, which would empty its lists.
    remplacer(etape.debut, etape.avant.size(), etape.apres);
    historique.push_back(std::move(etape));
    ++position;
}

void Bibliotheque::remplacer(std::size_t debut, std::size_t nb,
                             const std::vector<analyse::LigneBrute>& par) {
    const auto premier = contenu.begin() + static_cast<std::ptrdiff_t>(debut);
    contenu.erase(premier, premier + static_cast<std::ptrdiff_t>(nb));
    // begin() is asked for again because erase has invalidated premier.
    contenu.insert(contenu.begin() + static_cast<std::ptrdiff_t>(debut), par.begin(), par.end());
    indexer();
}

// Done in full after each change, since inserting or removing a line shifts the numbers of all
// those after it.
void Bibliotheque::indexer() {
    plateaux.clear();
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        if (estPlateau(contenu[i])) {
            plateaux.push_back(static_cast<int>(i));
        }
    }
}

std::string Bibliotheque::finDeLigne() const {
    for (const auto& ligne : contenu) {
        if (ligne.fin == "\n" || ligne.fin == "\r\n") {
            return ligne.fin;
        }
    }
    // A file cut by CRs only: the CR it uses, with the LF the game needs.
    const bool cr = !contenu.empty() && contenu.back().fin == "\r";
    return cr ? "\r\n" : "\n";
}
