#include "Editeur.hpp"

#include "Fichiers.hpp"
#include "Processus.hpp"
#include "Scene.hpp"
#include "Texte.hpp"
#include "enums.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <utility>

namespace {

constexpr const char* nomProgramme = "Éditeur de plateaux Tarvelin";
// The label above the board that says which cell the mouse is over.
constexpr float largeurSurvol = 200.f;
// What a window manager's frame takes around the window: its title bar and borders.
const sf::Vector2u cadreFenetre(16, 48);

// The piece a digit key chooses, from the top row or the keypad.
int chiffre(sf::Keyboard::Key code) {
    return code >= sf::Keyboard::Numpad0 ? code - sf::Keyboard::Numpad0 : code - sf::Keyboard::Num0;
}

// The palette's keys: 0 to 5 and 9, on the top row and on the keypad.
std::vector<sf::Keyboard::Key> touchesPieces() {
    std::vector<sf::Keyboard::Key> codes;
    for (const int piece : Bandeau::pieces) {
        codes.push_back(static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + piece));
        codes.push_back(static_cast<sf::Keyboard::Key>(sf::Keyboard::Numpad0 + piece));
    }
    return codes;
}

// "3", "3 et 17", "3, 5 et 17", "3, 5, 8, 11, 17 et 4 autres": boards counted from 1.
std::string listePlateaux(const std::vector<int>& plateaux) {
    constexpr std::size_t montres = 5;
    std::string liste = plateaux.size() == 1 ? "plateau " : "plateaux ";
    const std::size_t nb = std::min(plateaux.size(), montres);
    for (std::size_t i = 0; i < nb; ++i) {
        const bool dernier = i + 1 == nb && plateaux.size() <= montres;
        liste += (i == 0 ? "" : dernier ? " et " : ", ") + std::to_string(plateaux[i] + 1);
    }
    if (plateaux.size() > montres) {
        liste += " et " + std::to_string(plateaux.size() - montres) + " autres";
    }
    return liste;
}

// The cell under a scene point, in reading order, or -1 off the grid.
int caseSous(sf::Vector2f point) {
    const sf::Vector2f coin = coinCase(0, 0);
    if (point.x < coin.x || point.y < coin.y) {
        return -1;
    }
    const int colonne = static_cast<int>((point.x - coin.x) / plateau::tailleCase);
    const int ligne = static_cast<int>((point.y - coin.y) / plateau::tailleCase);
    if (colonne >= analyse::nbColonnes || ligne >= analyse::nbLignes) {
        return -1;
    }
    return ligne * analyse::nbColonnes + colonne;
}

// Painting a start moves that player's start: the old one becomes floor.
bool peindreCase(analyse::Grille& grille, int k, int piece) {
    if (grille[static_cast<std::size_t>(k)] == piece) {
        return false;
    }
    if (piece == JOUEUR1 || piece == JOUEUR2) {
        std::replace(grille.begin(), grille.end(), piece, static_cast<int>(VIDE));
    }
    grille[static_cast<std::size_t>(k)] = piece;
    return true;
}

// A symmetry tool's result: the first half copied onto the second, and one start each, on each
// other's image. Player 1's start stays where it is, player 2's goes to its image (player 2's
// stays when player 1 has none): a start copied from the first half would give a player two.
analyse::Grille symetrique(const analyse::Grille& grille, analyse::Symetrie s) {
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

const std::vector<Editeur::Commande>& Editeur::commandes() {
    using K = sf::Keyboard;
    static const std::vector<Commande> table = {
        {"0 à 5, 9", "choisir la pièce, chiffre de la rangée du haut ou du pavé",
         "0 à 5, 9 : pièce", touchesPieces(), false,
         [](Editeur& e, K::Key code) { e.choisir(chiffre(code)); }},
        {"Clic dans la palette", "choisir la pièce"},
        {"Clic gauche, glisser", "peindre la pièce choisie"},
        {"Clic droit, glisser", "remettre du sol", "Clic droit : sol"},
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
         "M, R, T : symétries",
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
             const int pas = code == K::Left ? -1 : code == K::Right ? 1 : code == K::Up ? -10 : 10;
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
             e.choisirDansEnsemble(e.ensemble.choisi() +
                                   (code == K::PageDown ? 1 : -1) * Ensemble::parPage);
         },
         false,
         surEnsemble},
        {"Chiffres, Entrée", "aller au plateau de ce numéro", "numéro, Entrée : aller",
         touchesPieces(), false, [](Editeur& e, K::Key code) { e.ensemble.taper(chiffre(code)); },
         false, surEnsemble},
        {"Entrée, clic",
         "ouvrir le plateau choisi",
         "Entrée, clic : ouvrir",
         {K::Return, K::Enter},
         false,
         [](Editeur& e, K::Key) {
             if (e.ensemble.saisie() > 0) {
                 e.choisirDansEnsemble(e.ensemble.saisie() - 1);
             }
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
             if (const int n = e.ensemble.problemeSuivant(); n >= 0) {
                 e.choisirDansEnsemble(n);
             } else {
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
    };
    return table;
}

sf::Vector2u Editeur::tailleFenetre(sf::Vector2u ecranUtile) {
    const float echelle = std::max(
        1.f, std::min(static_cast<float>(ecranUtile.x - std::min(ecranUtile.x, cadreFenetre.x)) /
                          tailleScene.x,
                      static_cast<float>(ecranUtile.y - std::min(ecranUtile.y, cadreFenetre.y)) /
                          tailleScene.y));
    return {static_cast<unsigned>(std::lround(tailleScene.x * echelle)),
            static_cast<unsigned>(std::lround(tailleScene.y * echelle))};
}

Editeur::Editeur(std::string chemin, Bibliotheque bibliotheque, const Empreinte& lue,
                 std::optional<Bibliotheque> livres, const std::string& message,
                 sf::Vector2u ecranUtile)
    : chemin(std::move(chemin)), bibliotheque(std::move(bibliotheque)), livres(std::move(livres)),
      empreinte(lue), pion1(0, 0, JOUEUR1), pion2(0, 0, JOUEUR2),
      bandeau(typo,
              [this] {
                  std::vector<std::string> lignes;
                  for (const Commande& c : commandes()) {
                      if (c.court != nullptr && (c.ecrans & surPlateau) != 0 &&
                          (!c.avecLivres || this->livres)) {
                          lignes.emplace_back(c.court);
                      }
                  }
                  return lignes;
              }()),
      panneau(typo), ensemble(typo, [] {
          std::string lignes;
          for (const Commande& c : commandes()) {
              if (c.court != nullptr && c.ecrans == surEnsemble) {
                  lignes += (lignes.empty() ? "" : "   ") + std::string(c.court);
              }
          }
          return lignes;
      }()) {
    const sf::Vector2u taille = tailleFenetre(ecranUtile);
    fenetre.create(sf::VideoMode(taille.x, taille.y, 32), texteUtf8(nomProgramme),
                   sf::Style::Default);
    fenetre.centrer();
    fenetre.poserIcone();
    cadrer();
    fenetre.setKeyRepeatEnabled(false);
    // A drawing program waits for the player: no need to draw faster than the screen shows.
    fenetre.setFramerateLimit(30);
    bandeau.setChoix(choix);
    bandeau.setMessage(message);
    montrer(0);
}

void Editeur::executer() {
    while (fenetre.isOpen()) {
        if (plateforme::Processus::finDemandee()) {
            // The session ends: nobody is left to answer a question.
            if (bibliotheque.modifiee()) {
                std::cerr << "tarvelin-editeur : fin demandée par le système, les changements "
                             "non enregistrés sont perdus\n";
            }
            fenetre.close();
            break;
        }
        sf::Event evenement;
        while (fenetre.pollEvent(evenement)) {
            traiter(evenement);
        }
        suivre();
        dessiner();
    }
}

void Editeur::suivre() {
    if (ecran == Ecran::Essai && !essai.enCours()) {
        ecran = Ecran::Plateau;
        fenetre.requestFocus();
        dire("Retour de l'essai, le plateau est tel qu'avant.");
    }
    if (!controle.nouveautes()) {
        return;
    }
    actualiserBandeau();
    switch (attente) {
    case Attente::Enregistrer:
        enregistrer();
        break;
    case Attente::EnregistrerPuisQuitter:
        if (enregistrer() == Issue::Fait) {
            fenetre.close();
        }
        break;
    case Attente::Essayer:
        essayer();
        break;
    case Attente::Rien:
        break;
    }
}

void Editeur::dessiner() {
    fenetre.clear(sf::Color(0, 0, 0, 255));
    fenetre.afficher(carte);
    // Every start, even a second one of a player read from a file: the strip counts them.
    for (int k = 0; k < analyse::nbCases && courant >= 0; ++k) {
        const int code = grille[static_cast<std::size_t>(k)];
        if (code == JOUEUR1 || code == JOUEUR2) {
            Joueur& pion = code == JOUEUR1 ? pion1 : pion2;
            pion.setXY(k / analyse::nbColonnes, k % analyse::nbColonnes);
            fenetre.afficher(pion);
        }
    }
    if (souris && ecran == Ecran::Plateau && courant >= 0) {
        dessinerSurvol();
    }
    fenetre.draw(bandeau);
    if (ecran == Ecran::Ensemble) {
        ensemble.actualiser(controle);
        fenetre.draw(ensemble);
    } else if (ecran != Ecran::Plateau) {
        fenetre.draw(panneau);
    }
    fenetre.display();
}

void Editeur::dessinerSurvol() {
    const int k = caseSous(*souris);
    if (k < 0) {
        return;
    }
    const int rangee = k / analyse::nbColonnes;
    const int colonne = k % analyse::nbColonnes;
    const sf::Vector2f coin = coinCase(rangee, colonne);
    sf::RectangleShape contour(sf::Vector2f(44.f, 44.f));
    contour.setPosition(coin + sf::Vector2f(3.f, 3.f));
    contour.setFillColor(sf::Color::Transparent);
    contour.setOutlineColor(sf::Color::White);
    contour.setOutlineThickness(3.f);
    fenetre.draw(contour);

    // Above the board, or below it over the top row, so that no cell is covered: the piece
    // that a click paints, then where. Rows and columns count from 1, as the checker counts.
    const float x = std::clamp(coin.x + 25.f - largeurSurvol / 2.f, 4.f, 796.f - largeurSurvol);
    const float y = rangee == 0 ? 565.f : 10.f;
    sf::RectangleShape fondSurvol(sf::Vector2f(largeurSurvol, 30.f));
    fondSurvol.setPosition(x, y);
    fondSurvol.setFillColor(Panneau::couleurFond);
    fondSurvol.setOutlineColor(sf::Color::White);
    fondSurvol.setOutlineThickness(1.f);
    fenetre.draw(fondSurvol);
    float texteX = x + 8.f;
    if (!surLivres) {
        sf::Sprite apercu = bandeau.apercu(choix);
        apercu.scale(22.f / 50.f, 22.f / 50.f);
        apercu.setPosition(x + 4.f, y + 4.f);
        fenetre.draw(apercu);
        texteX = x + 32.f;
    }
    fenetre.draw(typo.texte("rangée " + std::to_string(rangee + 1) + ", colonne " +
                                std::to_string(colonne + 1),
                            15.f, sf::Color::White, texteX, y + 5.f));
}

void Editeur::traiter(const sf::Event& evenement) {
    switch (evenement.type) {
    case sf::Event::Closed:
        if (ecran == Ecran::Essai) {
            dire("Quittez d'abord le jeu, l'éditeur attend la fin de l'essai.");
        } else if (ecran != Ecran::Question) {
            quitter();
        }
        break;
    case sf::Event::Resized:
        cadrer();
        break;
    case sf::Event::KeyPressed:
        finirTrait();
        if (ecran == Ecran::Plateau || ecran == Ecran::Ensemble) {
            touche(evenement.key);
        } else {
            repondre(evenement.key);
        }
        break;
    case sf::Event::MouseButtonPressed:
        if (ecran == Ecran::Ensemble && evenement.mouseButton.button == sf::Mouse::Left) {
            const int n =
                ensemble.plateauSous(scene(evenement.mouseButton.x, evenement.mouseButton.y));
            if (n >= 0) {
                choisirDansEnsemble(n);
                fermerEnsemble();
            }
        } else if (ecran == Ecran::Plateau) {
            commencerTrait(evenement.mouseButton.button,
                           scene(evenement.mouseButton.x, evenement.mouseButton.y));
        }
        break;
    case sf::Event::MouseMoved:
        souris = scene(evenement.mouseMove.x, evenement.mouseMove.y);
        if (trait) {
            peindre(*souris);
        }
        break;
    case sf::Event::MouseLeft:
        souris.reset();
        break;
    case sf::Event::MouseButtonReleased:
        if (trait && evenement.mouseButton.button == boutonTrait) {
            finirTrait();
        }
        break;
    case sf::Event::LostFocus:
        finirTrait();
        break;
    default:
        break;
    }
}

void Editeur::repondre(const sf::Event::KeyEvent& touche) {
    switch (ecran) {
    case Ecran::Aide:
        ecran = Ecran::Plateau;
        break;
    case Ecran::Question: {
        if (touche.code == sf::Keyboard::Escape) {
            ecran = Ecran::Plateau;
            dire(question->retour);
            question.reset();
            return;
        }
        for (const Question::Reponse& reponse : question->reponses) {
            if (std::find(reponse.codes.begin(), reponse.codes.end(), touche.code) !=
                reponse.codes.end()) {
                // The answer may ask another question: this one is over first.
                const auto faire = reponse.faire;
                ecran = Ecran::Plateau;
                question.reset();
                faire(*this);
                return;
            }
        }
        break;
    }
    case Ecran::Essai:
    case Ecran::Plateau:
    case Ecran::Ensemble:
        // While a board is tried, the game has the keyboard.
        break;
    }
}

void Editeur::touche(const sf::Event::KeyEvent& touche) {
    const int ici = ecran == Ecran::Ensemble ? surEnsemble : surPlateau;
    for (const Commande& c : commandes()) {
        if (c.faire != nullptr && (c.ecrans & ici) != 0 && c.ctrl == touche.control &&
            std::find(c.codes.begin(), c.codes.end(), touche.code) != c.codes.end()) {
            c.faire(*this, touche.code);
            return;
        }
    }
}

void Editeur::choisir(int piece) {
    choix = piece;
    bandeau.setChoix(choix);
}

void Editeur::commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point) {
    if (trait || (bouton != sf::Mouse::Left && bouton != sf::Mouse::Right)) {
        return;
    }
    if (const int piece = bandeau.pieceSous(point); piece >= 0 && bouton == sf::Mouse::Left) {
        choisir(piece);
        return;
    }
    if (courant < 0 || caseSous(point) < 0 || !modifiable()) {
        return;
    }
    trait = true;
    boutonTrait = bouton;
    peindre(point);
}

void Editeur::peindre(sf::Vector2f point) {
    const int k = caseSous(point);
    const int piece = boutonTrait == sf::Mouse::Left ? choix : static_cast<int>(VIDE);
    if (k >= 0 && peindreCase(grille, k, piece)) {
        actualiserPlateau();
    }
}

void Editeur::finirTrait() {
    if (!trait) {
        return;
    }
    trait = false;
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
    if (bibliotheque.nbLignes() >= analyse::nbCartesMax) {
        dire("Bibliothèque pleine, le jeu n'en lit que les " +
             std::to_string(analyse::nbCartesMax) + " premières lignes.");
        return;
    }
    analyse::Grille nouvelle{};
    nouvelle.fill(VIDE);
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
    if (retablir ? !bibliotheque.peutRetablir() : !bibliotheque.peutAnnuler()) {
        dire(retablir ? "Rien à refaire." : "Rien à annuler.");
        return;
    }
    if (surLivres) {
        basculerLivres();
    }
    const int plateau = retablir ? bibliotheque.retablir() : bibliotheque.annuler();
    if (ecran == Ecran::Ensemble) {
        ensemble.ouvrir(bibliotheque, controle, plateau);
    }
    apresChangement(plateau, retablir ? "Refait." : "Annulé.");
}

Editeur::Issue Editeur::enregistrer(bool ecraser) {
    using Etat = Controle::Jouabilite::Etat;
    const Controle::Jouabilite jouable = controle.jouabilite(bibliotheque);
    if (bibliotheque.nbPlateaux() > 0 && jouable.etat == Etat::Calcul) {
        if (attente != Attente::EnregistrerPuisQuitter) {
            if (attente != Attente::Enregistrer) {
                dire("Enregistrement dès la fin du calcul…");
            }
            attente = Attente::Enregistrer;
        }
        return Issue::EnAttente;
    }
    const bool puisQuitter = attente == Attente::EnregistrerPuisQuitter;
    attente = Attente::Rien;
    if (bibliotheque.nbPlateaux() == 0) {
        // The game would have nothing to play, and would refuse every match without a word.
        dire("Non enregistré, la bibliothèque n'a aucun plateau et le jeu n'aurait rien à jouer. "
             "Ctrl+N en crée un.");
        return Issue::Refuse;
    }
    if (jouable.etat == Etat::Refuse) {
        dire("Non enregistré, plateau " + std::to_string(jouable.plateau + 1) + " : " +
             jouable.raison + ".");
        return Issue::Refuse;
    }
    // Written over another program's change only once the player said so.
    const Enregistre fait = ::enregistrer(
        chemin, bibliotheque.octets(),
        {.copie = true, .creerDossiers = true, .attendue = ecraser ? nullptr : &empreinte});
    if (fait.issue == Enregistre::Issue::Change) {
        const std::string nom = std::filesystem::path(chemin).filename().string();
        poser({"Le fichier a changé sur le disque",
               {"Un autre programme a modifié " + nom + " depuis que l'éditeur l'a lu",
                "ou enregistré. Rien n'est écrit tant que vous n'avez pas choisi.", ""},
               {{{sf::Keyboard::Return, sf::Keyboard::Enter},
                 "Entrée",
                 "écrire vos plateaux par-dessus (l'autre version est gardée sous " + nom + "~)",
                 [puisQuitter](Editeur& e) { e.enregistrerPuis(puisQuitter, true); }},
                {{sf::Keyboard::R},
                 "R",
                 "relire le fichier, en perdant vos changements",
                 [](Editeur& e) { e.relire(); }}},
               "Retour au plateau, le fichier n'est pas écrit."});
        dire("Non enregistré, un autre programme a modifié le fichier depuis sa lecture.");
        return Issue::Refuse;
    }
    if (fait.issue != Enregistre::Issue::Ecrit) {
        dire("Non enregistré. " + fait.raison + ".");
        return Issue::Refuse;
    }
    empreinte = fait.empreinte;
    bibliotheque.marquerEnregistree();
    std::string message =
        "Enregistré dans " + std::filesystem::path(chemin).filename().string() + ".";
    // Unfair boards are saved, as a draft is, with a warning that names them.
    std::vector<int> injustes;
    std::vector<int> horsCourse;
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        const Controle::Avis* a = controle.avis(bibliotheque.grille(n));
        if (a == nullptr) {
            continue;
        }
        if (a->rapport.recherches[0].coups != a->rapport.recherches[1].coups) {
            injustes.push_back(n);
        }
        if (!analyse::equitableEnCourse(a->course)) {
            horsCourse.push_back(n);
        }
    }
    if (!injustes.empty() || !horsCourse.empty()) {
        message += " Attention, " +
                   (injustes.empty() ? std::string()
                                     : listePlateaux(injustes) + " : inéquitable" +
                                           (injustes.size() > 1 ? "s" : "")) +
                   (!injustes.empty() && !horsCourse.empty() ? " ; " : "") +
                   (horsCourse.empty() ? std::string()
                                       : listePlateaux(horsCourse) + " : course inéquitable") +
                   ".";
    }
    dire(message);
    actualiserBandeau();
    return Issue::Fait;
}

void Editeur::essayer() {
    using Etat = Controle::Jouabilite::Etat;
    if (courant < 0) {
        attente = Attente::Rien;
        dire("Essai impossible, aucun plateau.");
        return;
    }
    const Controle::Jouabilite jouable = controle.jouabilite(grille);
    if (jouable.etat == Etat::Calcul) {
        if (attente != Attente::Essayer) {
            dire("Essai dès la fin du calcul…");
        }
        attente = Attente::Essayer;
        return;
    }
    attente = Attente::Rien;
    if (jouable.etat == Etat::Refuse) {
        dire("Essai impossible : " + jouable.raison + ".");
        return;
    }
    std::string erreur;
    if (!essai.commencer(analyse::ligneDe(grille), erreur)) {
        dire("Essai impossible : " + erreur + ".");
        return;
    }
    ecran = Ecran::Essai;
    panneau.montrer("Essai dans le jeu", {"Le plateau se joue dans la fenêtre du jeu.",
                                          "Quittez le jeu (Échap au menu) pour revenir ici.",
                                          "Rien de ce que vous avez modifié n'est perdu."});
    dire(std::string("Essai du ") + (surLivres ? "plateau livré " : "plateau ") +
         std::to_string(courant + 1) + " dans le jeu.");
}

void Editeur::enregistrerPuis(bool puisQuitter, bool ecraser) {
    attente = puisQuitter ? Attente::EnregistrerPuisQuitter : Attente::Rien;
    if (enregistrer(ecraser) == Issue::Fait && puisQuitter) {
        fenetre.close();
    }
}

void Editeur::relire() {
    std::vector<analyse::LigneBrute> lignes;
    std::string erreur;
    Empreinte relue;
    if (!analyse::lireFichier(chemin, lignes, erreur, &relue)) {
        dire("Impossible de relire le fichier. " + erreur + ".");
        return;
    }
    bibliotheque = Bibliotheque(std::move(lignes));
    empreinte = relue;
    apresChangement(courant, "Relu, le fichier est tel qu'il est sur le disque.");
}

void Editeur::quitter() {
    if (!bibliotheque.modifiee()) {
        fenetre.close();
        return;
    }
    poser({"Enregistrer avant de quitter ?",
           {"Des changements ne sont pas enregistrés.", ""},
           {{{sf::Keyboard::Return, sf::Keyboard::Enter},
             "Entrée",
             "les enregistrer, puis quitter",
             [](Editeur& e) { e.enregistrerPuis(true); }},
            {{sf::Keyboard::N},
             "N",
             "quitter sans enregistrer",
             [](Editeur& e) { e.fenetre.close(); }}},
           "Retour au plateau, rien n'est perdu."});
    dire("Changements non enregistrés. Répondez à la question.");
}

void Editeur::poser(Question nouvelle) {
    std::vector<std::string> lignes = nouvelle.texte;
    for (const Question::Reponse& reponse : nouvelle.reponses) {
        lignes.push_back(reponse.touche + "\t" + reponse.effet);
    }
    lignes.push_back("Échap\trevenir au plateau");
    panneau.montrer(nouvelle.titre, lignes);
    question = std::move(nouvelle);
    ecran = Ecran::Question;
}

void Editeur::ouvrirAide() {
    std::vector<std::string> lignes;
    bool ensembleListe = false;
    for (const Commande& c : commandes()) {
        if (c.ecrans == surEnsemble && !ensembleListe) {
            ensembleListe = true;
            lignes.emplace_back("\tDans la vue d'ensemble :");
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

void Editeur::fermerEnsemble() {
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
    surLivres = !surLivres;
    const int plateau = courantAilleurs;
    courantAilleurs = courant;
    montrer(plateau);
    dire(surLivres ? "Plateaux livrés, en lecture seule. Ctrl+D copie celui-ci dans vos "
                     "plateaux, Tab y revient."
                   : "Vos plateaux.");
}

void Editeur::montrer(int plateau) {
    const int nb = vue().nbPlateaux();
    courant = std::clamp(plateau, nb > 0 ? 0 : -1, nb - 1);
    if (courant >= 0) {
        grille = vue().grille(courant);
    } else {
        grille.fill(VIDE);
    }
    actualiserPlateau();
    actualiserBandeau();
}

void Editeur::apresChangement(int plateau, const std::string& message) {
    montrer(plateau);
    if (!message.empty()) {
        dire(message);
    }
}

void Editeur::actualiserPlateau() {
    for (int k = 0; k < analyse::nbCases; ++k) {
        const int i = k / analyse::nbColonnes;
        const int j = k % analyse::nbColonnes;
        const int code = grille[static_cast<std::size_t>(k)];
        // Only changed cells get a new piece: each piece reads its picture from disk.
        if (!vuePrete || carte.get(i, j) != code) {
            carte.set(i, j, code);
        }
    }
    vuePrete = true;
}

void Editeur::actualiserBandeau() {
    bandeau.setIgnorees(bibliotheque);
    bandeau.setModifiee(bibliotheque.modifiee());
    if (courant < 0) {
        bandeau.setAucunPlateau();
    } else {
        bandeau.setPlateau(courant, vue().nbPlateaux(), surLivres);
        bandeau.setVerdict(grille, controle.avis(grille), controle.jouabilite(grille));
    }
    // The file's name, marked while changes are unsaved, as text editors do. A hyphen, not a
    // dash: the window's older name property keeps Latin-1 only, and SFML cuts it at the first
    // character outside it.
    const std::string nouveauTitre = (bibliotheque.modifiee() ? "*" : "") +
                                     std::filesystem::path(chemin).filename().string() + " - " +
                                     nomProgramme;
    if (nouveauTitre != titre) {
        titre = nouveauTitre;
        fenetre.setTitle(texteUtf8(titre));
    }
}

void Editeur::dire(const std::string& message) {
    bandeau.setMessage(message);
    std::cout << message << std::endl;
}

void Editeur::cadrer() {
    const sf::Vector2f fenetreTaille(fenetre.getSize());
    const float echelle =
        std::min(fenetreTaille.x / tailleScene.x, fenetreTaille.y / tailleScene.y);
    const float largeur = tailleScene.x * echelle / fenetreTaille.x;
    const float hauteur = tailleScene.y * echelle / fenetreTaille.y;
    sf::View vue(sf::FloatRect(0.f, 0.f, tailleScene.x, tailleScene.y));
    vue.setViewport(sf::FloatRect((1.f - largeur) / 2.f, (1.f - hauteur) / 2.f, largeur, hauteur));
    fenetre.setView(vue);
    if (echelle > 0.f && echelle != typo.echelle()) {
        typo.setEchelle(echelle);
        bandeau.actualiserEchelle();
        panneau.actualiserEchelle();
        ensemble.actualiserEchelle();
    }
}

sf::Vector2f Editeur::scene(int x, int y) const {
    return fenetre.mapPixelToCoords(sf::Vector2i(x, y));
}
