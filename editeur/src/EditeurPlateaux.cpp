// The editor's changes to the boards: painting, new boards, copies, deletions, symmetries,
// undo, the overview's choices and moves, the shipped boards.
#include "editeur/Editeur.hpp"

#include "editeur/Texte.hpp"
#include "enums.hpp"

#include <algorithm>

namespace {

// stays when player 1 has none): a start copied from the first half would give a player two.
analyse::Grille symetrique(const analyse::Grille& grille, analyse::Symetrie s) {
    // The starts are lifted off before the half is copied, then one is put back from the original
    // and its image gets the other player. The first player found decides: with player 1 at k,
    // player 2 lands on image(k, s) whatever place it had, and player 2's start serves only when
    // player 1 has none.
    analyse::Grille sansDepart = grille;
    for (const int joueur : {JOUEUR1, JOUEUR2}) {
        std::replace(sansDepart.begin(), sansDepart.end(), joueur, static_cast<int>(VIDE));
    }
    analyse::Grille resultat = analyse::completerSymetrie(sansDepart, s);
    for (const int joueur : {JOUEUR1, JOUEUR2}) {
        if (const auto depart = std::find(grille.begin(), grille.end(), joueur);
            depart != grille.end()) {
            const int k = static_cast<int>(depart - grille.begin());
            resultat[static_cast<std::size_t>(k)] = joueur;
            resultat[static_cast<std::size_t>(analyse::image(k, s))] =
                analyse::echangerJoueurs(joueur);
            break;
        }
    }
    return resultat;
}

// What each symmetry tool does, for the strip.
const char* faitSymetrie(analyse::Symetrie s) {
    switch (s) {
    case analyse::Symetrie::Miroir:
        return "Moitié gauche reflétée sur la droite, départs échangés.";
    case analyse::Symetrie::Retournement:
        return "Moitié haute retournée sur le bas, départs échangés.";
    case analyse::Symetrie::DemiTour:
        break;
    }
    return "Moitié haute tournée d'un demi-tour sur le bas, départs échangés.";
}

} // namespace

void Editeur::choisir(int piece) {
    choix = piece;
    bandeau.setChoix(choix);
}

void Editeur::basculerRoutes() {
    routesVisibles = !routesVisibles;
    // Forgetting the last legend makes direLegende speak again when the routes come back, as it
    // stays silent on a text it has already said.
    legende.clear();
    if (!routesVisibles) {
        dire("Routes cachées.");
    } else if (!direLegende()) {
        dire("Routes affichées dès la fin du calcul.");
    }
}

bool Editeur::direLegende(const std::string& avant) {
    const Controle::Avis* a =
        routesVisibles && courant >= 0 && ecran == Ecran::Plateau ? controle.avis(grille) : nullptr;
    // False tells the caller that avant was not said: the routes are hidden, the screen is not the
    // board, there is no board, or its figures are still awaited. True also covers an unchanged
    // legend kept silent.
    if (a == nullptr) {
        return false;
    }
    std::string texte;
    // The routes are traced only when both players can score, so an empty path on either side
    // means there is nothing to draw.
    if (a->routes.cases[0].empty() || a->routes.cases[1].empty()) {
        texte = "Pas de route à montrer : les deux joueurs doivent pouvoir marquer.";
    } else {
        int enjeux[2] = {};
        for (const Routes::Marque& m : a->routes.marques) {
            ++enjeux[m.enjeu == Routes::Enjeu::ClefDisputee ? 0 : 1];
        }
        texte = "Routes : joueur 1 en bleu, joueur 2 en rouge. Cercles jaunes : " +
                nombreDe(enjeux[0], "clef disputée", "clefs disputées") + ", " +
                nombreDe(enjeux[1], "mine ouverte", "mines ouvertes") + " pour l'autre.";
    }
    // Alone, said again only when it changed: a search that ends repeats nothing.
    if (!avant.empty()) {
        dire(avant + " " + texte);
    } else if (texte != legende) {
        dire(texte);
    }
    legende = texte;
    return true;
}

void Editeur::basculerPinceau() {
    const std::optional<analyse::Symetrie> avant = pinceau.symetrieChoisie();
    std::optional<analyse::Symetrie> apres;
    // Each press moves one step: none, the symmetries in the order of lesSymetries, then none
    // again. The step after avant uses its enum value as an index, so the enum and lesSymetries
    // must keep the same order.
    if (!avant) {
        apres = analyse::lesSymetries.front();
    } else if (*avant != analyse::lesSymetries.back()) {
        apres = analyse::lesSymetries[static_cast<std::size_t>(*avant) + 1];
    }
    pinceau.setSymetrie(apres);
    bandeau.setPinceau(apres);
    dire(apres ? std::string("Pinceau symétrique (") + analyse::nomSymetrie(*apres) +
                     ") : chaque trait est aussi peint à son image, départs échangés."
               : std::string("Pinceau simple : chaque trait n'est peint qu'une fois."));
}

void Editeur::commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point) {
    // While one button paints, a press of the other is ignored, so a stroke keeps its piece from
    // start to end.
    if (pinceau.actif() || (bouton != sf::Mouse::Left && bouton != sf::Mouse::Right)) {
        return;
    }
    // The strip is tried before the board, and a piece can be picked even with no board or on a
    // shipped one.
    if (const int piece = bandeau.pieceSous(point); piece >= 0 && bouton == sf::Mouse::Left) {
        choisir(piece);
        return;
    }
    const int k = Pinceau::caseSous(point);
    // modifiable comes last because it speaks: its message is for a click that did land on a cell.
    if (courant < 0 || k < 0 || !modifiable()) {
        return;
    }
    // Painting changes grille alone; the library receives the stroke in one go when this button is
    // released and finirTrait runs.
    boutonTrait = bouton;
    // Shift draws a straight line, Ctrl a rectangle's outline, as drawing programs do.
    pinceau.commencer(grille, k, bouton == sf::Mouse::Left ? choix : static_cast<int>(VIDE),
                      modificateurs.ctrl  ? Pinceau::Forme::Rectangle
                      : modificateurs.maj ? Pinceau::Forme::Ligne
                                          : Pinceau::Forme::Main);
    actualiserPlateau();
}

void Editeur::peindre(sf::Vector2f point) {
    if (pinceau.etendre(grille, Pinceau::caseSous(point))) {
        actualiserPlateau();
    }
}

void Editeur::remplir() {
    const int k = souris ? Pinceau::caseSous(*souris) : -1;
    if (courant < 0 || k < 0 || !modifiable()) {
        return;
    }
    // The fill goes into grille first and into the library next; without a change in either,
    // nothing is said.
    if (pinceau.remplir(grille, k, choix) && bibliotheque.modifier(courant, grille)) {
        apresChangement(courant,
                        Pinceau::estDepart(choix)
                            ? std::string("Départ posé sur une seule case, comme d'un clic. "
                                          "Ctrl+Z l'annule.")
                            : std::string("Zone remplie : ") + Bandeau::nomPiece(choix) +
                                  ". Ctrl+Z l'annule.");
    }
}

void Editeur::finirTrait() {
    // Callers need not check for a stroke: any key pressed and the loss of focus end up here. A
    // stroke that left the board as it was makes modifier answer false, and nothing is refreshed.
    if (!pinceau.actif()) {
        return;
    }
    pinceau.finir();
    if (bibliotheque.modifier(courant, grille)) {
        apresChangement(courant, "");
    }
}

bool Editeur::modifiable() {
    if (surLivres) {
        dire("Plateau livré, en lecture seule. Ctrl+D le copie dans vos plateaux, Tab y revient.");
    }
    return !surLivres;
}

void Editeur::nouveau(bool copie) {
    if (copie && courant < 0) {
        return;
    }
    // Counts lines, not boards: a line the editor ignores still takes one of the places the game
    // reads.
    if (bibliotheque.nbLignes() >= analyse::nbCartesMax) {
        dire("Bibliothèque pleine, le jeu n'en lit que les " +
             std::to_string(analyse::nbCartesMax) + " premières lignes.");
        return;
    }
    analyse::Grille nouvelle{};
    nouvelle.fill(VIDE);
    // Written before courant changes hands below, while it is still the number of the board
    // copied.
    const std::string message =
        !copie      ? "Nouveau plateau vide."
        : surLivres ? "Plateau livré " + std::to_string(courant + 1) + " copié dans vos plateaux."
                    : "Plateau " + std::to_string(courant + 1) + " copié.";
    const analyse::Grille source = copie ? grille : nouvelle;
    if (surLivres) {
        // The copy goes after the board last shown among the player's own.
        surLivres = false;
        std::swap(courant, courantAilleurs);
    }
    apresChangement(bibliotheque.inserer(courant, source), message);
}

void Editeur::supprimer() {
    if (courant < 0 || !modifiable()) {
        return;
    }
    const int supprime = courant;
    apresChangement(bibliotheque.supprimer(courant),
                    "Plateau " + std::to_string(supprime + 1) + " supprimé. Ctrl+Z le rétablit.");
}

void Editeur::symetriser(analyse::Symetrie symetrie) {
    if (courant < 0 || !modifiable()) {
        return;
    }
    if (bibliotheque.modifier(courant, symetrique(grille, symetrie))) {
        apresChangement(courant, faitSymetrie(symetrie));
    } else {
        dire(std::string("Déjà symétrique (") + analyse::nomSymetrie(symetrie) + ").");
    }
}

void Editeur::annuler(bool retablir) {
    // Tested first, so that a press with nothing to undo does not leave the shipped boards. Undo
    // works on the player's own library, which is therefore put on show before it changes.
    if (retablir ? !bibliotheque.peutRetablir() : !bibliotheque.peutAnnuler()) {
        dire(retablir ? "Rien à refaire." : "Rien à annuler.");
        return;
    }
    if (surLivres) {
        basculerLivres();
    }
    const int plateau = retablir ? bibliotheque.retablir() : bibliotheque.annuler();
    // The overview is opened again on the changed library, or it would still show the boards from
    // before.
    if (ecran == Ecran::Ensemble) {
        ensemble.ouvrir(bibliotheque, controle, plateau);
    }
    apresChangement(plateau, retablir ? "Refait." : "Annulé.");
}

void Editeur::ouvrirAide() {
    std::vector<std::string> lignes;
    int listes = 0;
    for (const Commande& c : commandes()) {
        // listes remembers, as bits, the headings already written: each goes before the first
        // command that belongs to that screen alone, so commands() has to keep those of one screen
        // together.
        if ((c.ecrans == surEnsemble || c.ecrans == surRejeu) && (listes & c.ecrans) == 0) {
            listes |= c.ecrans;
            lignes.emplace_back(c.ecrans == surEnsemble ? "\tDans la vue d'ensemble :"
                                                        : "\tPendant le rejeu d'une course :");
        }
        if (!c.avecLivres || livres) {
            lignes.push_back(std::string(c.touches) + "\t" + c.action);
        }
    }
    lignes.emplace_back("\tUne touche pour revenir au plateau.");
    panneau.montrer("Touches et souris", lignes);
    ecran = Ecran::Aide;
}

void Editeur::ouvrirEnsemble() {
    if (courant < 0) {
        dire("Aucun plateau à montrer.");
        return;
    }
    ensemble.ouvrir(vue(), controle, courant);
    ecran = Ecran::Ensemble;
}

void Editeur::ouvrirRejeu() {
    if (courant < 0) {
        dire("Aucun plateau, aucune course à rejouer.");
        return;
    }
    const Controle::Avis* a = controle.avis(grille);
    if (a == nullptr) {
        if (attente != Attente::Rejouer) {
            dire("Rejeu dès la fin du calcul…");
        }
        attente = Attente::Rejouer;
        return;
    }
    attente = Attente::Rien;
    // rejeux is empty when a player cannot score, as no race is then simulated, or when no
    // simulated race had a winner.
    if (!rejeu.ouvrir(grille, a->rejeux)) {
        dire("Rien à rejouer : aucune course simulée ne finit sur ce plateau.");
        return;
    }
    // ecran changes first, because actualiserPlateau looks at it to choose between the race's
    // cells and grille.
    ecran = Ecran::Rejeu;
    actualiserPlateau();
    dire("Rejeu. " + rejeu.titre());
}

void Editeur::choisirRejeu(bool gagnee) {
    if (!rejeu.choisir(gagnee)) {
        dire(gagnee ? "Le plus lent ne gagne aucune des courses simulées."
                    : "Le plus lent gagne toutes les courses simulées.");
        return;
    }
    actualiserPlateau();
    dire("Rejeu. " + rejeu.titre());
}

void Editeur::fermerRejeu() {
    ecran = Ecran::Plateau;
    actualiserPlateau();
    dire("Fin du rejeu, le plateau est tel qu'avant.");
}

void Editeur::fermerEnsemble() {
    // Back on the board screen before montrer, as direLegende speaks only there.
    ecran = Ecran::Plateau;
    ensemble.effacerSaisie();
    montrer(ensemble.choisi());
}

void Editeur::choisirDansEnsemble(int plateau) {
    ensemble.effacerSaisie();
    ensemble.choisir(plateau);
    montrer(ensemble.choisi());
}

void Editeur::deplacer(bool versLeDebut) {
    if (!modifiable()) {
        return;
    }
    const int avant = ensemble.choisi();
    const int apres = bibliotheque.deplacer(avant, versLeDebut);
    // An unchanged index means the board did not move, so neither the overview nor the message
    // changes.
    if (apres == avant) {
        return;
    }
    ensemble.ouvrir(bibliotheque, controle, apres);
    apresChangement(apres, "Plateau " + std::to_string(avant + 1) + " déplacé en " +
                               std::to_string(apres + 1) + ". Ctrl+Z le remet.");
}

void Editeur::basculerLivres() {
    if (!livres) {
        return;
    }
    // The two sides trade places: with board 4 on show here and 0 remembered there, 0 is shown and
    // 4 remembered, and the next call brings 4 back. surLivres is turned first, as montrer reads
    // the boards of the side on show.
    surLivres = !surLivres;
    const int plateau = courantAilleurs;
    courantAilleurs = courant;
    montrer(plateau);
    dire(surLivres ? "Plateaux livrés, en lecture seule. Ctrl+D copie celui-ci dans vos "
                     "plateaux, Tab y revient."
                   : "Vos plateaux.");
}
