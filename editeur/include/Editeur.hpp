// The board editor: its window, the board painted with the game's own pieces, the strip, the
// panels over the board, and what every key and click does to the library.
#pragma once

#include "Bandeau.hpp"
#include "Bibliotheque.hpp"
#include "Carte.hpp"
#include "Controle.hpp"
#include "Essai.hpp"
#include "Fenetre.hpp"
#include "Fichiers.hpp"
#include "Joueur.hpp"
#include "Panneau.hpp"

#include <optional>
#include <string>

class Editeur {
public:
    // Edits `bibliotheque`, read from the file `lue` at `chemin` and saved there; `livres`, when
    // there is one, is shown beside it read-only. `message` is the strip's first message.
    Editeur(std::string chemin, Bibliotheque bibliotheque, const Empreinte& lue,
            std::optional<Bibliotheque> livres, const std::string& message);

    // Until the player quits.
    void executer();

private:
    // What covers the board, if anything, and so where keys go. Change: the question asked when
    // another program changed the file since it was read.
    enum class Ecran { Plateau, Aide, Question, Change, Essai };
    // What waits for the searches to end before it can be done.
    enum class Attente { Rien, Enregistrer, EnregistrerPuisQuitter, Essayer };
    enum class Issue { Fait, Refuse, EnAttente };

    void traiter(const sf::Event& evenement);
    void touche(const sf::Event::KeyEvent& touche);
    void repondre(const sf::Event::KeyEvent& touche);
    void commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point);
    void peindre(sf::Vector2f point);
    // The cells painted since the button went down become one step of the history.
    void finirTrait();
    // Each frame: a game tried that has ended, searches that have ended.
    void suivre();
    void dessiner();

    void nouveau(bool copie);
    void supprimer();
    void symetriser(analyse::Symetrie symetrie);
    void annuler(bool retablir);
    Issue enregistrer();
    // Saves; once the file is written, closes the window too when `puisQuitter`.
    void enregistrerPuis(bool puisQuitter);
    // After a save refused because another program changed the file: the file as it now is.
    void relire();
    void essayer();
    void quitter();
    void basculerLivres();
    // False, with the reason in the strip, on a shipped board.
    bool modifiable();

    const Bibliotheque& vue() const { return surLivres ? *livres : bibliotheque; }
    // Shows a board (clamped to the library shown) as the library holds it.
    void montrer(int plateau);
    // After a change of the library: the board it is about.
    void apresChangement(int plateau, const std::string& message);
    void actualiserPlateau();
    void actualiserBandeau();
    // A message in the strip, and on standard output for a player who started from a terminal.
    void dire(const std::string& message);
    void ouvrirPanneau(Ecran quoi);
    // The scene keeps its proportions in a window of any size: bands at the sides or above.
    void cadrer();
    sf::Vector2f scene(int x, int y) const;

    std::string chemin;
    Bibliotheque bibliotheque;
    std::optional<Bibliotheque> livres;
    // The file as last read or saved here. A save writes over another program's change only
    // once the player said so, and quits after it when the save was asked for on quitting.
    Empreinte empreinte;
    bool ecraser = false;
    bool quitterApres = false;
    Controle controle;
    Essai essai;

    Fenetre fenetre;
    Carte carte;
    Joueur pion1;
    Joueur pion2;
    Bandeau bandeau;
    Panneau panneau;
    std::string titre;

    Ecran ecran = Ecran::Plateau;
    Attente attente = Attente::Rien;
    bool surLivres = false;
    // The board shown in the edited library and in the shipped one.
    int courant = -1;
    int courantAilleurs = 0;
    // The board shown: the library's, or with the cells of a stroke not yet in the history.
    analyse::Grille grille{};
    // Until the first board is shown, the cells hold no piece at all.
    bool vuePrete = false;
    int choix = 0;
    bool trait = false;
    sf::Mouse::Button boutonTrait = sf::Mouse::Left;
    // The mouse over the window, in the scene; nothing once it has left.
    std::optional<sf::Vector2f> souris;
};
