// The game's one window: the full-screen switch, the drawing of game objects, and every screen.
#pragma once

#include "ParamEcoute.hpp"

#include <SFML/Graphics.hpp>

#include <string>

class Carte;
class Joueur;
class Menu;
class PanelScore;

// Applies the commands a peer sends over `param.socket`, one 32-bit command per packet: the four
// moves on the pawn and board, and the new-game and stop commands stored in the shared int. Only a
// payload's first four bytes are kept, whatever length a packet announces. Returns once the
// connection is closed or has failed; a non-blocking socket with nothing yet is polled on.
void ecouter(ParamEcoute param);

class Fenetre : public sf::RenderWindow {
public:
    Fenetre();
    Fenetre(sf::VideoMode modeVideo, sf::String titreFenetre);

    // Closes the window and opens it again in the other mode, with the same scene in view.
    void togglePleinEcran();
    bool estPleinEcran() const { return pleinEcran; }
    // Puts a windowed window in the middle of the desktop.
    void centrer();
    // The game's icon, icone.png, on the window; a missing icon is reported and left out.
    void poserIcone();

    void gestionToucheMenu(Menu& menu, sf::Keyboard::Key& keyCode);

    void afficher(sf::Sprite& sprite);
    void afficher(Menu& menu);
    // The background, then the piece of every cell; neither clears nor displays.
    void afficher(Carte& carte);
    void afficher(PanelScore& panelScore);

    void afficherAide();
    void afficherInterfaceIndisponible();

    // One local match: games on random boards until a dialog is answered no or Escape is hit.
    void deuxJoueursLocal();
    // The result of a game over its final board: true for another game. `nouvellePartie`, when
    // not null, may be written by another thread: 4 or 5 there ends the dialog with false.
    bool afficherVictoire(int gagnant, Carte& carte, Joueur& joueur1, Joueur& joueur2,
                          PanelScore& panelScore, int* nouvellePartie);

    // The online mode is not offered: the menu opens the unavailable screen instead.
    void deuxJoueursOnlineMenu();
    void hebergerPartie();

private:
    // A still picture over the whole scene until Escape, Return or Space.
    void afficherImage(const std::string& fichier, const char* messageErreur);

    bool pleinEcran;
};
