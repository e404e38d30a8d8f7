// The editor's suggestions: the search asked for by G, shown until the board changes, and one
// applied by Ctrl and its number.
#include "editeur/Editeur.hpp"

// Works as a toggle: suggestions are active for this board while the search still runs as well as
// once it has ended, so a second press drops either of them.
void Editeur::suggerer() {
    if (courant < 0) {
        dire("Aucun plateau à retoucher.");
    } else if (suggestions.actives(grille)) {
        suggestions.oublier();
        dire("Suggestions cachées.");
    } else {
        suggestions.chercher(grille);
        dire("Recherche des retouches qui font une course disputée, " +
             std::to_string(Suggestions::dureeMax.count()) + " s au plus…");
    }
}

void Editeur::suivreSuggestions() {
    if (suggestions.actives() && (courant < 0 || !suggestions.actives(grille))) {
        // Found for a board no longer on screen.
        suggestions.oublier();
        return;
    }
    // This return has to stay ahead of the next line, which dereferences resultat() without a null
    // test.
    if (!suggestions.nouveautes()) {
        return;
    }
    const analyse::Retouches& r = *suggestions.resultat();
    std::string message;
    const auto n = r.meilleures.size();
    if (n == 0) {
        // The whole reason shows under the board.
        message = r.avant == analyse::Dispute::Disputee
                      ? Suggestions::sansRetouche(r.avant)
                      : "Aucune retouche d'une case ne suffit : ce qu'il faut d'abord est dit sous "
                        "le plateau.";
    } else if (n == 1) {
        message = "1 retouche suggérée, sous le plateau : Ctrl+1 l'applique, G la cache.";
    } else {
        message = std::to_string(n) + " retouches suggérées, sous le plateau : Ctrl+1 à Ctrl+" +
                  std::to_string(n) + " en applique une, G les cache.";
    }
    // Added even when nothing was found: with 1200 edits tried out of 3000, the player reads that
    // the answer covers only those 1200.
    if (r.essayees < r.total) {
        message += " Temps écoulé : " + std::to_string(r.essayees) + " retouches essayées sur " +
                   std::to_string(r.total) + ".";
    }
    dire(message);
}

// n counts from 0 while messages show n + 1: with two suggestions, n = 2 is refused as number 3. A
// null r covers two cases, a search still running and none asked for, which the message tells
// apart.
void Editeur::appliquerSuggestion(int n) {
    const analyse::Retouches* r = suggestions.actives(grille) ? suggestions.resultat() : nullptr;
    if (r == nullptr || n >= static_cast<int>(r->meilleures.size())) {
        dire(r != nullptr                  ? "Pas de suggestion " + std::to_string(n + 1) + "."
             : suggestions.actives(grille) ? "Recherche des suggestions en cours."
                                           : "Aucune suggestion : G en cherche.");
        return;
    }
    if (!modifiable()) {
        return;
    }
    // Copied before oublier(), because r points at a result that suggestions holds and must not be
    // read once that is told to forget it.
    const analyse::Retouche retouche = r->meilleures[static_cast<std::size_t>(n)];
    suggestions.oublier();
    if (bibliotheque.modifier(courant, retouche.grille)) {
        apresChangement(courant, "Retouche " + std::to_string(n + 1) + " appliquée : " +
                                     Suggestions::decrire(retouche) + ". Ctrl+Z l'annule.");
    }
}
