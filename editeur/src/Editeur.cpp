#include "Editeur.hpp"

#include "Fichiers.hpp"
#include "Processus.hpp"
#include "Texte.hpp"
#include "enums.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <utility>

namespace {

constexpr const char* nomProgramme = "Éditeur de plateaux Tarvelin";
const sf::Vector2f tailleScene(950.f, 600.f);

std::optional<int> chiffre(sf::Keyboard::Key code) {
    if (code >= sf::Keyboard::Num0 && code <= sf::Keyboard::Num9) {
        return code - sf::Keyboard::Num0;
    }
    if (code >= sf::Keyboard::Numpad0 && code <= sf::Keyboard::Numpad9) {
        return code - sf::Keyboard::Numpad0;
    }
    return std::nullopt;
}

// The cell under a scene point, in reading order, or -1 off the grid.
int caseSous(sf::Vector2f point) {
    if (point.x < 50.f || point.y < 50.f) {
        return -1;
    }
    const int colonne = static_cast<int>((point.x - 50.f) / 50.f);
    const int ligne = static_cast<int>((point.y - 50.f) / 50.f);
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

Editeur::Editeur(std::string chemin, Bibliotheque bibliotheque, const Empreinte& lue,
                 std::optional<Bibliotheque> livres, const std::string& message)
    : chemin(std::move(chemin)), bibliotheque(std::move(bibliotheque)), livres(std::move(livres)),
      empreinte(lue), pion1(0, 0, JOUEUR1), pion2(0, 0, JOUEUR2), bandeau(this->livres.has_value()),
      panneau(bandeau.police()) {
    // The largest whole scale of the scene that fits the screen: sharp pieces, as large as can be.
    const sf::VideoMode bureau = sf::VideoMode::getDesktopMode();
    const unsigned echelle =
        std::max(1u, std::min(bureau.width / static_cast<unsigned>(tailleScene.x),
                              bureau.height / static_cast<unsigned>(tailleScene.y)));
    fenetre.create(sf::VideoMode(static_cast<unsigned>(tailleScene.x) * echelle,
                                 static_cast<unsigned>(tailleScene.y) * echelle, 32),
                   texteUtf8(nomProgramme), sf::Style::Default);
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
        dire("Retour de l'essai : le plateau est tel qu'avant.");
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
    // The cell under the mouse, outlined, with the chosen piece seen through.
    const int k = souris && ecran == Ecran::Plateau && courant >= 0 ? caseSous(*souris) : -1;
    if (k >= 0) {
        const sf::Vector2f coin(50.f + 50.f * static_cast<float>(k % analyse::nbColonnes),
                                50.f + 50.f * static_cast<float>(k / analyse::nbColonnes));
        if (!surLivres) {
            sf::Sprite apercu = bandeau.apercu(choix);
            apercu.setColor(sf::Color(255, 255, 255, 150));
            apercu.setPosition(coin);
            fenetre.draw(apercu);
        }
        sf::RectangleShape contour(sf::Vector2f(44.f, 44.f));
        contour.setPosition(coin + sf::Vector2f(3.f, 3.f));
        contour.setFillColor(sf::Color::Transparent);
        contour.setOutlineColor(sf::Color::White);
        contour.setOutlineThickness(3.f);
        fenetre.draw(contour);
    }
    fenetre.draw(bandeau);
    if (ecran != Ecran::Plateau) {
        fenetre.draw(panneau);
    }
    fenetre.display();
}

void Editeur::traiter(const sf::Event& evenement) {
    switch (evenement.type) {
    case sf::Event::Closed:
        if (ecran == Ecran::Essai) {
            dire("Quittez d'abord le jeu : l'éditeur attend la fin de l'essai.");
        } else if (ecran != Ecran::Question && ecran != Ecran::Change) {
            quitter();
        }
        break;
    case sf::Event::Resized:
        cadrer();
        break;
    case sf::Event::KeyPressed:
        finirTrait();
        if (ecran == Ecran::Plateau) {
            touche(evenement.key);
        } else {
            repondre(evenement.key);
        }
        break;
    case sf::Event::MouseButtonPressed:
        if (ecran == Ecran::Plateau) {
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
    case Ecran::Question:
        if (touche.code == sf::Keyboard::Escape) {
            ecran = Ecran::Plateau;
            dire("Retour au plateau : rien n'est perdu.");
        } else if (touche.code == sf::Keyboard::N) {
            fenetre.close();
        } else if (touche.code == sf::Keyboard::Return || touche.code == sf::Keyboard::Enter) {
            enregistrerPuis(true);
        }
        break;
    case Ecran::Change:
        if (touche.code == sf::Keyboard::Escape) {
            ecran = Ecran::Plateau;
            dire("Retour au plateau : le fichier n'est pas écrit.");
        } else if (touche.code == sf::Keyboard::R) {
            ecran = Ecran::Plateau;
            relire();
        } else if (touche.code == sf::Keyboard::Return || touche.code == sf::Keyboard::Enter) {
            ecraser = true;
            enregistrerPuis(quitterApres);
        }
        break;
    default:
        // While a board is tried, the game has the keyboard.
        break;
    }
}

void Editeur::touche(const sf::Event::KeyEvent& touche) {
    if (const auto n = chiffre(touche.code)) {
        if (std::find(Bandeau::pieces.begin(), Bandeau::pieces.end(), *n) !=
            Bandeau::pieces.end()) {
            choix = *n;
            bandeau.setChoix(choix);
        }
        return;
    }
    if (touche.control) {
        switch (touche.code) {
        case sf::Keyboard::N:
            nouveau(false);
            break;
        case sf::Keyboard::D:
            nouveau(true);
            break;
        case sf::Keyboard::Delete:
            supprimer();
            break;
        case sf::Keyboard::Z:
            annuler(false);
            break;
        case sf::Keyboard::Y:
            annuler(true);
            break;
        case sf::Keyboard::S:
            enregistrer();
            break;
        default:
            break;
        }
        return;
    }
    switch (touche.code) {
    case sf::Keyboard::PageDown:
        montrer(courant + 1);
        break;
    case sf::Keyboard::PageUp:
        montrer(courant - 1);
        break;
    case sf::Keyboard::M:
        symetriser(analyse::Symetrie::Miroir);
        break;
    case sf::Keyboard::R:
        symetriser(analyse::Symetrie::Retournement);
        break;
    case sf::Keyboard::T:
        symetriser(analyse::Symetrie::DemiTour);
        break;
    case sf::Keyboard::Tab:
        basculerLivres();
        break;
    case sf::Keyboard::F1:
        ouvrirPanneau(Ecran::Aide);
        break;
    case sf::Keyboard::F5:
        essayer();
        break;
    case sf::Keyboard::Escape:
        quitter();
        break;
    default:
        break;
    }
}

void Editeur::commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point) {
    if (trait || (bouton != sf::Mouse::Left && bouton != sf::Mouse::Right)) {
        return;
    }
    if (const int piece = bandeau.pieceSous(point); piece >= 0 && bouton == sf::Mouse::Left) {
        choix = piece;
        bandeau.setChoix(choix);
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
        dire("Plateau livré : lecture seule. Ctrl+D le copie dans vos plateaux, Tab y revient.");
    }
    return !surLivres;
}

void Editeur::nouveau(bool copie) {
    if (copie && courant < 0) {
        return;
    }
    if (bibliotheque.nbLignes() >= analyse::nbCartesMax) {
        dire("Bibliothèque pleine : le jeu n'en lit que les " +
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
    apresChangement(plateau, retablir ? "Refait." : "Annulé.");
}

Editeur::Issue Editeur::enregistrer() {
    const std::optional<std::string> refus = controle.refus(bibliotheque);
    if (bibliotheque.nbPlateaux() > 0 && !refus) {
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
        dire("Non enregistré : la bibliothèque n'a aucun plateau, le jeu n'aurait rien à jouer. "
             "Ctrl+N en crée un.");
        return Issue::Refuse;
    }
    if (!refus->empty()) {
        dire("Non enregistré : " + *refus + ".");
        return Issue::Refuse;
    }
    // Written over another program's change only once the player said so.
    const Enregistre fait =
        ::enregistrer(chemin, bibliotheque.octets(),
                      {.copie = true,
                       .creerDossiers = true,
                       .attendue = std::exchange(ecraser, false) ? nullptr : &empreinte});
    if (fait.issue == Enregistre::Issue::Change) {
        quitterApres = puisQuitter;
        ouvrirPanneau(Ecran::Change);
        // The panel shown with it says what each key does.
        dire("Non enregistré : un autre programme a modifié le fichier depuis sa lecture.");
        return Issue::Refuse;
    }
    if (fait.issue != Enregistre::Issue::Ecrit) {
        dire("Non enregistré : " + fait.raison + ".");
        return Issue::Refuse;
    }
    empreinte = fait.empreinte;
    bibliotheque.marquerEnregistree();
    std::string message =
        "Enregistré dans " + std::filesystem::path(chemin).filename().string() + ".";
    // Unfair boards are saved, as a draft is, with a warning.
    int injustes = 0;
    int horsCourse = 0;
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        const Controle::Avis* a = controle.avis(bibliotheque.grille(n));
        if (a == nullptr) {
            continue;
        }
        injustes += a->rapport.recherches[0].coups != a->rapport.recherches[1].coups ? 1 : 0;
        horsCourse += analyse::equitableEnCourse(a->course) ? 0 : 1;
    }
    auto plateaux = [](int n, const char* quoi) {
        return std::to_string(n) + (n == 1 ? " plateau " : " plateaux ") + quoi +
               (n == 1 ? "" : "s");
    };
    if (injustes > 0 || horsCourse > 0) {
        message +=
            " Attention : " + (injustes > 0 ? plateaux(injustes, "inéquitable") : std::string()) +
            (injustes > 0 && horsCourse > 0 ? ", " : "") +
            (horsCourse > 0 ? plateaux(horsCourse, "non équitable") + " en course"
                            : std::string()) +
            ".";
    }
    dire(message);
    actualiserBandeau();
    return Issue::Fait;
}

void Editeur::essayer() {
    if (courant < 0) {
        attente = Attente::Rien;
        dire("Essai impossible : aucun plateau.");
        return;
    }
    const std::optional<std::string> refus = controle.refus(grille);
    if (!refus) {
        if (attente != Attente::Essayer) {
            dire("Essai dès la fin du calcul…");
        }
        attente = Attente::Essayer;
        return;
    }
    attente = Attente::Rien;
    if (!refus->empty()) {
        dire("Essai impossible : " + *refus + ".");
        return;
    }
    std::string erreur;
    if (!essai.commencer(analyse::ligneDe(grille), erreur)) {
        dire("Essai impossible : " + erreur + ".");
        return;
    }
    ouvrirPanneau(Ecran::Essai);
    dire(std::string("Essai du ") + (surLivres ? "plateau livré " : "plateau ") +
         std::to_string(courant + 1) + " dans le jeu.");
}

void Editeur::enregistrerPuis(bool puisQuitter) {
    ecran = Ecran::Plateau;
    attente = puisQuitter ? Attente::EnregistrerPuisQuitter : Attente::Rien;
    if (enregistrer() == Issue::Fait && puisQuitter) {
        fenetre.close();
    }
}

void Editeur::relire() {
    std::vector<analyse::LigneBrute> lignes;
    std::string erreur;
    Empreinte relue;
    if (!analyse::lireFichier(chemin, lignes, erreur, &relue)) {
        dire("Impossible de relire le fichier : " + erreur + ".");
        return;
    }
    bibliotheque = Bibliotheque(std::move(lignes));
    empreinte = relue;
    apresChangement(courant, "Relu : le fichier tel qu'il est sur le disque.");
}

void Editeur::quitter() {
    if (bibliotheque.modifiee()) {
        ouvrirPanneau(Ecran::Question);
        dire("Changements non enregistrés : répondez à la question.");
        return;
    }
    fenetre.close();
}

void Editeur::basculerLivres() {
    if (!livres) {
        return;
    }
    surLivres = !surLivres;
    const int plateau = courantAilleurs;
    courantAilleurs = courant;
    montrer(plateau);
    dire(surLivres ? "Plateaux livrés, en lecture seule : Ctrl+D copie celui-ci dans vos "
                     "plateaux, Tab y revient."
                   : "Vos plateaux.");
}

void Editeur::ouvrirPanneau(Ecran quoi) {
    ecran = quoi;
    switch (quoi) {
    case Ecran::Aide:
        panneau.aide(livres.has_value());
        break;
    case Ecran::Question:
        panneau.question();
        break;
    case Ecran::Change:
        panneau.change();
        break;
    case Ecran::Essai:
        panneau.essai();
        break;
    case Ecran::Plateau:
        break;
    }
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
        const Controle::Avis* avis = controle.avis(grille);
        const std::optional<std::string> refus = controle.refus(grille);
        if (avis == nullptr || !refus) {
            bandeau.setCalcul(grille);
        } else {
            bandeau.setFigures(grille, avis->rapport, avis->course, refus->empty());
        }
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
}

sf::Vector2f Editeur::scene(int x, int y) const {
    return fenetre.mapPixelToCoords(sf::Vector2i(x, y));
}
