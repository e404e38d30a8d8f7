/*
 * Runs the editor's window: each turn of executer handles the events, lets suivre pick up what
 * moved on by itself, then draws one picture. ecran decides which handler gets a key and what is
 * drawn; courant is the board on show, or -1 when there is none, and grille the working copy that
 * painting changes. Actions that need figures still being computed leave their name in attente,
 * and suivre calls them again when results land. montrer reloads grille from the library, so a
 * change must be handed to the library before it.
 */
#include "editeur/Editeur.hpp"

#include "Scene.hpp"
#include "editeur/Texte.hpp"
#include "enums.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Processus.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <utility>

namespace {

constexpr const char* nomProgramme = "Éditeur de plateaux Tarvelin";
// What a window manager's frame takes around the window: its title bar and borders.
const sf::Vector2u cadreFenetre(16, 48);

} // namespace

// Takes the commands whose mask equals ecrans exactly, not those that merely include it, so a
// command shared by several screens is left out of this line.
std::string Editeur::lignesTouches(int ecrans) {
    std::string lignes;
    for (const Commande& c : commandes()) {
        if (c.court != nullptr && c.ecrans == ecrans) {
            lignes += (lignes.empty() ? "" : "   ") + std::string(c.court);
        }
    }
    return lignes;
}

sf::Vector2u Editeur::tailleFenetre(sf::Vector2u ecranUtile) {
    // The size is the scene times one scale, never below 1 even on a screen too small for it.
    // Subtracting at most the screen's own size keeps the unsigned difference from wrapping: a
    // height of 30 less the frame's 48 gives 0, while 1080 gives 1032.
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
                  // this->livres is the member; the parameter of the same name has been moved
                  // from. bandeau is built from these lines, so livres has to be initialised
                  // before it.
                  std::vector<std::string> lignes;
                  for (const Commande& c : commandes()) {
                      if (c.court != nullptr && (c.ecrans & surPlateau) != 0 &&
                          (!c.avecLivres || this->livres)) {
                          lignes.emplace_back(c.court);
                      }
                  }
                  return lignes;
              }()),
      panneau(typo), ensemble(typo, lignesTouches(surEnsemble)),
      rejeu(typo, lignesTouches(surRejeu)), survol(typo) {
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
    if (ecran == Ecran::Rejeu && rejeu.avancer()) {
        actualiserPlateau();
    }
    if (ecran == Ecran::Essai && !essai.enCours()) {
        ecran = Ecran::Plateau;
        fenetre.requestFocus();
        dire("Retour de l'essai, le plateau est tel qu'avant.");
    }
    suivreSuggestions();
    // An awaited action is tried again only when a result has landed. Each of these functions
    // checks its figures anew: it goes ahead, or leaves attente set and waits for the next result.
    if (!controle.nouveautes()) {
        return;
    }
    actualiserBandeau();
    direLegende();
    switch (attente) {
    case Attente::Enregistrer:
        enregistrer();
        break;
    case Attente::EnregistrerPuisQuitter:
        // enregistrer reads attente itself, and leaves EnregistrerPuisQuitter in place while
        // figures are missing. A refusal clears it, so the window does not close later by
        // surprise.
        if (enregistrer() == Issue::Fait) {
            fenetre.close();
        }
        break;
    case Attente::Essayer:
        essayer();
        break;
    case Attente::Rejouer:
        ouvrirRejeu();
        break;
    case Attente::Rien:
        break;
    }
}

void Editeur::dessiner() {
    fenetre.clear(sf::Color(0, 0, 0, 255));
    fenetre.afficher(carte);
    if (ecran == Ecran::Rejeu) {
        for (Joueur* pion : {&pion1, &pion2}) {
            const int k = rejeu.position(pion == &pion1 ? 0 : 1);
            pion->setXY(k / analyse::nbColonnes, k % analyse::nbColonnes);
            fenetre.afficher(*pion);
        }
        rejeu.dessiner(fenetre);
    }
    // Every start, even a second one of a player read from a file: the strip counts them.
    for (int k = 0; k < analyse::nbCases && courant >= 0 && ecran != Ecran::Rejeu; ++k) {
        const int code = grille[static_cast<std::size_t>(k)];
        if (code == JOUEUR1 || code == JOUEUR2) {
            Joueur& pion = code == JOUEUR1 ? pion1 : pion2;
            pion.setXY(k / analyse::nbColonnes, k % analyse::nbColonnes);
            fenetre.afficher(pion);
        }
    }
    // Asked for on each picture while routes are shown: it is a lookup once the figures are in,
    // and until then no route is drawn.
    if (const Controle::Avis* a =
            routesVisibles && courant >= 0 ? controle.avis(grille) : nullptr) {
        dessinerRoutes(fenetre, a->routes);
    }
    if (ecran == Ecran::Plateau) {
        suggestions.dessiner(fenetre, typo, [this](int piece) { return bandeau.apercu(piece); });
    }
    if (const int k = souris ? Pinceau::caseSous(*souris) : -1;
        k >= 0 && ecran == Ecran::Plateau && courant >= 0) {
        const std::optional<analyse::Symetrie> s = pinceau.symetrieChoisie();
        // On a shipped board the cell is marked without a piece or an image cell, since a click
        // there would paint nothing.
        survol.dessiner(fenetre, k, surLivres ? std::nullopt : std::optional(bandeau.apercu(choix)),
                        s && !surLivres ? std::optional(analyse::image(k, *s)) : std::nullopt);
    }
    fenetre.draw(bandeau);
    if (ecran == Ecran::Ensemble) {
        ensemble.actualiser(controle);
        fenetre.draw(ensemble);
    } else if (ecran != Ecran::Plateau && ecran != Ecran::Rejeu) {
        fenetre.draw(panneau);
    }
    fenetre.display();
}

void Editeur::traiter(const sf::Event& evenement) {
    switch (evenement.type) {
    case sf::Event::Closed:
        // A try holds the editor until the game ends, and a question already open ignores a second
        // request to close.
        if (ecran == Ecran::Essai) {
            dire("Quittez d'abord le jeu, l'éditeur attend la fin de l'essai.");
        } else if (ecran != Ecran::Question) {
            // The board shown again as it is, behind the question quitting may ask.
            if (ecran == Ecran::Rejeu) {
                fermerRejeu();
            }
            quitter();
        }
        break;
    case sf::Event::Resized:
        cadrer();
        break;
    case sf::Event::KeyReleased:
        suivreModificateurs(evenement.key, false);
        break;
    case sf::Event::KeyPressed:
        suivreModificateurs(evenement.key, true);
        // A key ends the stroke first, so the command that follows works on a library that already
        // holds it.
        finirTrait();
        if (ecran == Ecran::Plateau || ecran == Ecran::Ensemble || ecran == Ecran::Rejeu) {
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
        // The position is kept even with no stroke, because dessiner previews the cell under it
        // and remplir fills from it.
        souris = scene(evenement.mouseMove.x, evenement.mouseMove.y);
        if (pinceau.actif()) {
            peindre(*souris);
        }
        break;
    case sf::Event::MouseLeft:
        souris.reset();
        break;
    case sf::Event::MouseButtonReleased:
        if (pinceau.actif() && evenement.mouseButton.button == boutonTrait) {
            finirTrait();
        }
        break;
    case sf::Event::LostFocus:
        // Keys released while another window has the focus are not reported here, so a modifier
        // left set would turn the next click into a line or a rectangle.
        modificateurs = {};
        finirTrait();
        break;
    default:
        break;
    }
}

void Editeur::suivreModificateurs(const sf::Event::KeyEvent& touche, bool enfoncee) {
    using K = sf::Keyboard;
    if (touche.code == K::LShift || touche.code == K::RShift) {
        modificateurs.maj = enfoncee;
    } else if (touche.code == K::LControl || touche.code == K::RControl) {
        modificateurs.ctrl = enfoncee;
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
                // faire was copied because reset destroys the answer it came from. The screen goes
                // back to the board before the call, so that a new question opened by poser is not
                // wiped out afterwards.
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
    case Ecran::Rejeu:
        // While a board is tried, the game has the keyboard.
        break;
    }
}

void Editeur::touche(const sf::Event::KeyEvent& touche) {
    const int ici = ecran == Ecran::Ensemble ? surEnsemble
                    : ecran == Ecran::Rejeu  ? surRejeu
                                             : surPlateau;
    for (const Commande& c : commandes()) {
        // A null faire marks an entry that is skipped here, though the help still lists it. Ctrl
        // must match both ways, so one key with and without it can be two commands; the first
        // match wins.
        if (c.faire != nullptr && (c.ecrans & ici) != 0 && c.ctrl == touche.control &&
            std::find(c.codes.begin(), c.codes.end(), touche.code) != c.codes.end()) {
            c.faire(*this, touche.code);
            return;
        }
    }
}

void Editeur::montrer(int plateau, const std::string& message) {
    const int nb = vue().nbPlateaux();
    // Any index may come in: with 3 boards 7 becomes 2, and with none both bounds are -1, which
    // the rest of the editor reads as no board.
    courant = std::clamp(plateau, nb > 0 ? 0 : -1, nb - 1);
    if (courant >= 0) {
        grille = vue().grille(courant);
    } else {
        grille.fill(VIDE);
    }
    actualiserPlateau();
    actualiserBandeau();
    // direLegende says the message together with the legend when it can; false means nothing was
    // said, so the message goes out alone.
    if (!direLegende(message) && !message.empty()) {
        dire(message);
    }
}

void Editeur::apresChangement(int plateau, const std::string& message) {
    montrer(plateau, message);
}

void Editeur::actualiserPlateau() {
    // During a replay the cells come from the race, and grille keeps the board being edited, so
    // closing the replay needs no more than another call here.
    const analyse::Grille& montree = ecran == Ecran::Rejeu ? rejeu.grille() : grille;
    for (int k = 0; k < analyse::nbCases; ++k) {
        const int i = k / analyse::nbColonnes;
        const int j = k % analyse::nbColonnes;
        const int code = montree[static_cast<std::size_t>(k)];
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
    // Appended piece by piece: GCC 12 at -O3 warns of an overlap that cannot happen when a
    // literal is put in front of a temporary string.
    std::string nouveauTitre = bibliotheque.modifiee() ? "*" : "";
    nouveauTitre += std::filesystem::path(chemin).filename().string();
    nouveauTitre += " - ";
    nouveauTitre += nomProgramme;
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
    // Shares of the window that the scene covers, the rest being centred bars. In a window twice
    // as wide as the scene needs, largeur is 0.5 and hauteur 1, so the viewport starts at 0.25 and
    // 0.
    const float largeur = tailleScene.x * echelle / fenetreTaille.x;
    const float hauteur = tailleScene.y * echelle / fenetreTaille.y;
    sf::View vue(sf::FloatRect(0.f, 0.f, tailleScene.x, tailleScene.y));
    vue.setViewport(sf::FloatRect((1.f - largeur) / 2.f, (1.f - hauteur) / 2.f, largeur, hauteur));
    fenetre.setView(vue);
    // Texts are laid out again only when the scale has changed, and a scale of zero is not passed
    // on.
    if (echelle > 0.f && echelle != typo.echelle()) {
        typo.setEchelle(echelle);
        bandeau.actualiserEchelle();
        panneau.actualiserEchelle();
        ensemble.actualiserEchelle();
        rejeu.actualiserEchelle();
    }
}

sf::Vector2f Editeur::scene(int x, int y) const {
    // Goes through the view cadrer set, so a click finds the same cell at any window size; a point
    // in the bars falls outside the scene.
    return fenetre.mapPixelToCoords(sf::Vector2i(x, y));
}
