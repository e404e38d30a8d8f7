// The board editor: its window, the board painted with the game's own pieces, the strip, and
// what every key and click does to the library.
#pragma once

#include "Bandeau.hpp"
#include "Bibliotheque.hpp"
#include "Carte.hpp"
#include "Controle.hpp"
#include "Fenetre.hpp"
#include "Fichiers.hpp"
#include "Joueur.hpp"

#include <string>

class Editeur {
public:
    // Edits `bibliotheque`, read from the file `lue` at `chemin` and saved there; `message` is
    // the strip's first message.
    Editeur(std::string chemin, Bibliotheque bibliotheque, const Empreinte& lue,
            const std::string& message);

    // Until the player quits.
    void executer();

private:
    void traiter(const sf::Event& evenement);
    void touche(const sf::Event::KeyEvent& touche);
    void commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point);
    void peindre(sf::Vector2f point);
    // The cells painted since the button went down become one step of the history.
    void finirTrait();

    void nouveau(bool copie);
    void supprimer();
    void symetriser();
    void annuler(bool retablir);
    void enregistrer();
    // After a save refused because another program changed the file: the file as it now is.
    void relire();
    void quitter();

    // Shows a board (clamped to the library) as the library holds it.
    void montrer(int plateau);
    // After a change of the library: the board it is about, and nothing pending to quit.
    void apresChangement(int plateau, const std::string& message);
    void actualiserPlateau();
    void actualiserBandeau();
    // A message in the strip, and on standard output for a player who started from a terminal.
    void dire(const std::string& message);
    sf::Vector2f scene(int x, int y) const;

    std::string chemin;
    Bibliotheque bibliotheque;
    // The file as last read or saved here, and whether the player was told it changed since.
    Empreinte empreinte;
    bool change = false;
    Controle controle;

    Fenetre fenetre;
    Carte carte;
    Joueur pion1;
    Joueur pion2;
    Bandeau bandeau;

    int courant = -1;
    // The board shown: the library's, or with the cells of a stroke not yet in the history.
    analyse::Grille grille{};
    // Until the first board is shown, the cells hold no piece at all.
    bool vuePrete = false;
    int choix = 0;
    bool trait = false;
    sf::Mouse::Button boutonTrait = sf::Mouse::Left;
    // A first Escape with unsaved changes only warns.
    bool averti = false;
};
