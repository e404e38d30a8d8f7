// The editor's key table: what each key does, where, and how F1 and the strip list it.
#include "editeur/Editeur.hpp"

namespace {

using K = sf::Keyboard;

// The piece a digit key chooses, from the top row or the keypad.
int chiffre(sf::Keyboard::Key code) {
    // The keypad codes come after those of the top row, so one comparison tells them apart:
    // Numpad5 and Num5 both give 5. The code has to be one of a digit key.
    return code >= sf::Keyboard::Numpad0 ? code - sf::Keyboard::Numpad0 : code - sf::Keyboard::Num0;
}

// The palette's keys: 0 to 5 and 9, on the top row and on the keypad.
std::vector<sf::Keyboard::Key> touchesPieces() {
    // Two keys for each piece. The list also serves the overview, where the same keys type a board
    // number.
    std::vector<sf::Keyboard::Key> codes;
    for (const int piece : Bandeau::pieces) {
        // A piece's value is its digit and the key codes of the digits follow one another, so
        // piece 9 gives Num9. This holds only while the pieces' values stay between 0 and 9.
        codes.push_back(static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + piece));
        codes.push_back(static_cast<sf::Keyboard::Key>(sf::Keyboard::Numpad0 + piece));
    }
    return codes;
}

} // namespace

// The table is data, not a function: the initializer of a member has the class's access.
const std::vector<Editeur::Commande> Editeur::tableCommandes = {
    {"0 à 5, 9", "choisir la pièce, chiffre de la rangée du haut ou du pavé", "0 à 5, 9 : pièce",
     touchesPieces(), false, [](Editeur& e, K::Key code) { e.choisir(chiffre(code)); }},
    {"Clic dans la palette", "choisir la pièce"},
    {"Clic gauche, glisser",
     "peindre la pièce choisie ; un départ n'occupe qu'une case, la dernière "
     "du trait, dans chaque outil"},
    {"Clic droit, glisser", "remettre du sol", "Clic droit : sol"},
    {"Maj+glisser", "une ligne droite de la pièce choisie (ou de sol, clic droit)",
     "Maj, Ctrl+glisser : ligne, cadre"},
    {"Ctrl+glisser", "le contour d'un rectangle de la pièce choisie"},
    {"F",
     "remplir de la pièce choisie la zone fermée sous la souris",
     "F : remplir",
     {K::F},
     false,
     [](Editeur& e, K::Key) { e.remplir(); }},
    {"V",
     "voir la route de chaque joueur et où la course se joue",
     "V, J : routes, rejeu",
     {K::V},
     false,
     [](Editeur& e, K::Key) { e.basculerRoutes(); }},
    {"J",
     "rejouer une des courses du chiffre « le plus lent gagne », appui par appui",
     nullptr,
     {K::J},
     false,
     [](Editeur& e, K::Key) { e.ouvrirRejeu(); }},
    {"G",
     "suggérer les retouches d'une case (et de son image) ou des départs qui font une course "
     "disputée ; G de nouveau les cache",
     "G, Ctrl+1 à 3 : suggestions",
     {K::G},
     false,
     [](Editeur& e, K::Key) { e.suggerer(); }},
    {"Ctrl+1 à Ctrl+3",
     "appliquer la suggestion de ce numéro (Ctrl+Z l'annule)",
     nullptr,
     {K::Num1, K::Num2, K::Num3, K::Numpad1, K::Numpad2, K::Numpad3},
     true,
     [](Editeur& e, K::Key code) {
         // Suggestions are counted from 0: Ctrl+1 asks for 0, and Ctrl with the keypad's 3 also
         // asks for Numpad3 - Numpad1 = 2. The row has to be told apart first, as each has its own
         // base.
         e.appliquerSuggestion(code >= K::Numpad0 ? code - K::Numpad1 : code - K::Num1);
     }},
    {"Page suiv. / préc.",
     "plateau suivant / précédent",
     "Pages : plateaux",
     {K::PageDown, K::PageUp},
     false,
     [](Editeur& e, K::Key code) { e.montrer(e.courant + (code == K::PageDown ? 1 : -1)); }},
    {"Ctrl+N",
     "nouveau plateau vide après celui-ci",
     nullptr,
     {K::N},
     true,
     [](Editeur& e, K::Key) { e.nouveau(false); }},
    {"Ctrl+D",
     "copie de ce plateau après lui",
     nullptr,
     {K::D},
     true,
     [](Editeur& e, K::Key) { e.nouveau(true); }},
    {"Ctrl+Suppr",
     "supprimer ce plateau (Ctrl+Z le rend)",
     nullptr,
     {K::Delete},
     true,
     [](Editeur& e, K::Key) { e.supprimer(); }},
    {"M",
     "miroir : la moitié gauche reflétée sur la droite",
     "M, R, T, X : symétries",
     {K::M},
     false,
     [](Editeur& e, K::Key) { e.symetriser(analyse::Symetrie::Miroir); }},
    {"R",
     "retournement : la moitié haute retournée sur le bas",
     nullptr,
     {K::R},
     false,
     [](Editeur& e, K::Key) { e.symetriser(analyse::Symetrie::Retournement); }},
    {"T",
     "demi-tour : la moitié haute tournée sur le bas",
     nullptr,
     {K::T},
     false,
     [](Editeur& e, K::Key) { e.symetriser(analyse::Symetrie::DemiTour); }},
    {"X",
     "pinceau symétrique (miroir, retournement, demi-tour, puis simple) : chaque trait aussi "
     "peint à son image",
     nullptr,
     {K::X},
     false,
     [](Editeur& e, K::Key) { e.basculerPinceau(); }},
    {"Ctrl+Z",
     "annuler",
     "Ctrl+Z : annuler",
     {K::Z},
     true,
     [](Editeur& e, K::Key) { e.annuler(false); },
     false,
     surPlateau | surEnsemble},
    {"Ctrl+Y",
     "refaire",
     nullptr,
     {K::Y},
     true,
     [](Editeur& e, K::Key) { e.annuler(true); },
     false,
     surPlateau | surEnsemble},
    {"Ctrl+S",
     "enregistrer",
     "Ctrl+S : enregistrer",
     {K::S},
     true,
     [](Editeur& e, K::Key) { e.enregistrer(); },
     false,
     surPlateau | surEnsemble},
    {"F5",
     "essayer ce plateau dans le jeu",
     "F5 : essayer",
     {K::F5},
     false,
     [](Editeur& e, K::Key) { e.essayer(); }},
    {"Tab",
     "plateaux livrés (lecture seule) ou les vôtres",
     "Tab : plateaux livrés",
     {K::Tab},
     false,
     [](Editeur& e, K::Key) { e.basculerLivres(); },
     true},
    {"F2",
     "vue d'ensemble de la bibliothèque",
     "F2 : vue d'ensemble",
     {K::F2},
     false,
     [](Editeur& e, K::Key) { e.ouvrirEnsemble(); }},
    {"F1",
     "cette aide",
     "F1 : toutes les touches",
     {K::F1},
     false,
     [](Editeur& e, K::Key) { e.ouvrirAide(); }},
    {"Échap, fermeture",
     "quitter",
     "Échap : quitter",
     {K::Escape},
     false,
     [](Editeur& e, K::Key) { e.quitter(); }},
    // The overview's own keys; Ctrl+Z, Ctrl+Y and Ctrl+S work there too.
    {"Flèches",
     "choisir un plateau",
     nullptr,
     {K::Left, K::Right, K::Up, K::Down},
     false,
     [](Editeur& e, K::Key code) {
         // Up and down move by a whole row, which is as many boards as the overview has columns.
         const int rangee = Ensemble::colonnes;
         const int pas = code == K::Left    ? -1
                         : code == K::Right ? 1
                         : code == K::Up    ? -rangee
                                            : rangee;
         // The sum is not bounded here: from board 0, the left arrow asks for -1, so
         // choisirDansEnsemble has to expect numbers outside the library.
         e.choisirDansEnsemble(e.ensemble.choisi() + pas);
     },
     false,
     surEnsemble},
    {"Page suiv. / préc.",
     "page suivante / précédente",
     nullptr,
     {K::PageDown, K::PageUp},
     false,
     [](Editeur& e, K::Key code) {
         // Moves the choice by as many boards as a page holds, so it keeps its place on the page.
         // Near either end the number asked for may lie outside the library, as with the arrows.
         e.choisirDansEnsemble(e.ensemble.choisi() +
                               (code == K::PageDown ? 1 : -1) * Ensemble::parPage);
     },
     false,
     surEnsemble},
    {"Chiffres, Entrée", "aller au plateau de ce numéro", "numéro, Entrée : aller", touchesPieces(),
     false, [](Editeur& e, K::Key code) { e.ensemble.taper(chiffre(code)); }, false, surEnsemble},
    {"Entrée, clic",
     "ouvrir le plateau choisi",
     "Entrée, clic : ouvrir",
     {K::Return, K::Enter},
     false,
     [](Editeur& e, K::Key) {
         // Typed numbers count from 1 and boards from 0: 12 typed chooses board 11. A value of 0
         // leaves the present choice alone, and the key then simply opens the chosen board.
         if (e.ensemble.saisie() > 0) {
             e.choisirDansEnsemble(e.ensemble.saisie() - 1);
         }
         // Comes after the typed number has been applied, because closing the overview goes to the
         // board chosen at that moment.
         e.fermerEnsemble();
     },
     false,
     surEnsemble},
    {"P",
     "plateau suivant qui a un problème (une marque rouge)",
     "P : problème suivant",
     {K::P},
     false,
     [](Editeur& e, K::Key) {
         // Board 0 is a valid answer, so the test is for a negative number and not for zero.
         if (const int n = e.ensemble.problemeSuivant(); n >= 0) {
             e.choisirDansEnsemble(n);
         } else {
             // The choice does not move in this case, and the message is the only sign that the
             // key was taken.
             e.dire("Aucun plateau n'a de problème connu.");
         }
     },
     false,
     surEnsemble},
    {"Ctrl+Haut / Ctrl+Bas",
     "avancer / reculer le plateau choisi d'une place",
     "Ctrl+Haut, Bas : déplacer",
     {K::Up, K::Down},
     true,
     [](Editeur& e, K::Key code) { e.deplacer(code == K::Up); },
     false,
     surEnsemble},
    {"Échap, F2",
     "revenir au plateau choisi",
     "Échap : fermer",
     {K::Escape, K::F2},
     false,
     [](Editeur& e, K::Key) { e.fermerEnsemble(); },
     false,
     surEnsemble},
    // The replay's keys.
    {"Espace",
     "pause, ou reprendre",
     "Espace : pause",
     {K::Space},
     false,
     [](Editeur& e, K::Key) { e.rejeu.basculerPause(); },
     false,
     surRejeu},
    {"Flèche droite / gauche",
     "un appui de plus / de moins, en pause",
     "Flèches gauche, droite : un appui",
     {K::Right, K::Left},
     false,
     [](Editeur& e, K::Key code) {
         // Right is one press forward, left one press back.
         e.rejeu.pas(code == K::Right ? 1 : -1);
         // The step changes the replay alone; the board on screen follows once it is refreshed, so
         // this call has to come second.
         e.actualiserPlateau();
     },
     false,
     surRejeu},
    {"Entrée",
     "reprendre la course depuis le début",
     "Entrée : depuis le début",
     {K::Return, K::Enter},
     false,
     [](Editeur& e, K::Key) {
         e.rejeu.recommencer();
         // As after a single step, the board has to be refreshed to show the race at its start.
         e.actualiserPlateau();
     },
     false,
     surRejeu},
    {"Haut / Bas",
     "une autre course que le plus lent gagne / perd",
     "Haut, Bas : course gagnée, perdue",
     {K::Up, K::Down},
     false,
     [](Editeur& e, K::Key code) { e.choisirRejeu(code == K::Up); },
     false,
     surRejeu},
    {"J, Échap",
     "revenir au plateau",
     "J, Échap : retour",
     {K::J, K::Escape},
     false,
     [](Editeur& e, K::Key) { e.fermerRejeu(); },
     false,
     surRejeu},
};

// The same key may stand in several entries: Escape quits, closes the overview or leaves the
// replay, and 1 chooses a piece or, with Ctrl, applies a suggestion. Whoever looks a key up here
// must therefore match the place and Ctrl as well as the code. Entries without keys, such as the
// mouse gestures, are there for the help.
const std::vector<Editeur::Commande>& Editeur::commandes() {
    // A reference to the table itself, with no copy. It is filled during static initialisation, so
    // the initialiser of a global in another source file cannot count on it being ready.
    return tableCommandes;
}
