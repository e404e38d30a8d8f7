// The board editor: its window, the board painted with the game's own pieces, the strip, the
// panels over the board, and what every key and click does to the library.
#pragma once

#include "Carte.hpp"
#include "Fenetre.hpp"
#include "Joueur.hpp"
#include "editeur/Bandeau.hpp"
#include "editeur/Bibliotheque.hpp"
#include "editeur/Controle.hpp"
#include "editeur/Ensemble.hpp"
#include "editeur/Essai.hpp"
#include "editeur/Panneau.hpp"
#include "editeur/Pinceau.hpp"
#include "editeur/Rejeu.hpp"
#include "editeur/Suggestions.hpp"
#include "editeur/Survol.hpp"
#include "editeur/Typographie.hpp"
#include "plateforme/Fichiers.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Editeur {
public:
    // Edits `bibliotheque`, read from the file `lue` at `chemin` and saved there; `livres`, when
    // there is one, is shown beside it read-only. `message` is the strip's first message. The
    // window opens as large as `ecran`, the screen's usable part, holds.
    Editeur(std::string chemin, Bibliotheque bibliotheque, const Empreinte& lue,
            std::optional<Bibliotheque> livres, const std::string& message, sf::Vector2u ecran);

    // Until the player quits, or the system asks the editor to end.
    void executer();

    // The window's size for a screen's usable part: the largest scale of the scene, whole or
    // not, that fits with the window's frame, keeping the scene's proportions.
    static sf::Vector2u tailleFenetre(sf::Vector2u ecran);

    // Where a key works: over the board, in the overview, in the replay of a race, or several.
    static constexpr int surPlateau = 1;
    static constexpr int surEnsemble = 2;
    static constexpr int surRejeu = 4;

    // A key of the editor, as the F1 panel lists it and as a key press runs it. Entries with no
    // key are the mouse's, listed only.
    struct Commande {
        const char* touches;
        const char* action;
        // The strip's shorter line, when the strip lists it.
        const char* court = nullptr;
        std::vector<sf::Keyboard::Key> codes = {};
        bool ctrl = false;
        void (*faire)(Editeur&, sf::Keyboard::Key) = nullptr;
        // Listed only when shipped boards are shown beside the player's.
        bool avecLivres = false;
        int ecrans = surPlateau;
    };
    static const std::vector<Commande>& commandes();
    // The short lines of the keys that work only on `ecrans`, side by side on one line.
    static std::string lignesTouches(int ecrans);

private:
    static const std::vector<Commande> tableCommandes;

private:
    // What covers the board, if anything, and so where keys go.
    enum class Ecran { Plateau, Aide, Question, Essai, Ensemble, Rejeu };
    // What waits for the searches to end before it can be done.
    enum class Attente { Rien, Enregistrer, EnregistrerPuisQuitter, Essayer, Rejouer };
    enum class Issue { Fait, Refuse, EnAttente };

    // A question over the board: what is asked, and what each answer does. Échap always goes
    // back to the board, with `retour` said.
    struct Question {
        struct Reponse {
            std::vector<sf::Keyboard::Key> codes;
            std::string touche;
            std::string effet;
            std::function<void(Editeur&)> faire;
        };
        std::string titre;
        std::vector<std::string> texte;
        std::vector<Reponse> reponses;
        std::string retour;
    };

    void traiter(const sf::Event& evenement);
    void touche(const sf::Event::KeyEvent& touche);
    void repondre(const sf::Event::KeyEvent& touche);
    void commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point);
    void peindre(sf::Vector2f point);
    // The closed region under the mouse filled with the chosen piece, one step of the history.
    void remplir();
    // The cells painted since the button went down become one step of the history.
    void finirTrait();
    // Each frame: a game tried that has ended, searches that have ended.
    void suivre();
    void dessiner();

    void choisir(int piece);
    // The brush's symmetry, in turn none, mirror, flip, half-turn.
    void basculerPinceau();
    // Shows or hides each pawn's route and where the race is decided.
    void basculerRoutes();
    // With the routes shown, their legend in the strip once the board's search has ended: after
    // `avant` when there is one, else only when it changed. False while the search runs.
    bool direLegende(const std::string& avant = "");
    // Searches the edits that make the board on screen a contest, or hides them.
    void suggerer();
    // Paints suggestion n (from 0) as one step of the history.
    void appliquerSuggestion(int n);
    // Each frame: suggestions found, or left behind by a change of the board.
    void suivreSuggestions();
    void nouveau(bool copie);
    void supprimer();
    void symetriser(analyse::Symetrie symetrie);
    void annuler(bool retablir);
    // Saves; `ecraser` writes over another program's change, once the player said so.
    Issue enregistrer(bool ecraser = false);
    // Saves; once the file is written, closes the window too when `puisQuitter`.
    void enregistrerPuis(bool puisQuitter, bool ecraser = false);
    // After a save refused because another program changed the file: the file as it now is.
    void relire();
    void essayer();
    void quitter();
    void basculerLivres();
    void ouvrirAide();
    void ouvrirEnsemble();
    void fermerEnsemble();
    // The replay of a race of the contest figure, over the board; nothing can be painted then.
    void ouvrirRejeu();
    void fermerRejeu();
    // Another race the slower pawn wins, or loses.
    void choisirRejeu(bool gagnee);
    // In the overview: chooses a board, shown in the strip too.
    void choisirDansEnsemble(int plateau);
    // Moves the chosen board one place earlier or later, as one step of the history.
    void deplacer(bool versLeDebut);
    void poser(Question question);
    // False, with the reason in the strip, on a shipped board.
    bool modifiable();

    const Bibliotheque& vue() const { return surLivres ? *livres : bibliotheque; }
    // Shows a board (clamped to the library shown) as the library holds it; `message` in the
    // strip, followed by the routes' legend when they are shown.
    void montrer(int plateau, const std::string& message = "");
    // After a change of the library: the board it is about.
    void apresChangement(int plateau, const std::string& message);
    void actualiserPlateau();
    void actualiserBandeau();
    // A message in the strip, and on standard output for a player who started from a terminal.
    void dire(const std::string& message);
    // The scene keeps its proportions in a window of any size: bands at the sides or above. The
    // texts are laid out again at the window's size.
    void cadrer();
    sf::Vector2f scene(int x, int y) const;

    std::string chemin;
    Bibliotheque bibliotheque;
    std::optional<Bibliotheque> livres;
    // The file as last read or saved here.
    Empreinte empreinte;
    Controle controle;
    Essai essai;

    Fenetre fenetre;
    Typographie typo;
    Carte carte;
    Joueur pion1;
    Joueur pion2;
    Bandeau bandeau;
    Panneau panneau;
    Ensemble ensemble;
    Rejeu rejeu;
    Survol survol;
    std::string titre;

    Ecran ecran = Ecran::Plateau;
    std::optional<Question> question;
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
    Pinceau pinceau;
    // Shift and Ctrl as the key events left them: read at a click, the keyboard's state now may
    // already be past a key released after it.
    struct {
        bool maj = false;
        bool ctrl = false;
    } modificateurs;
    void suivreModificateurs(const sf::Event::KeyEvent& touche, bool enfoncee);
    bool routesVisibles = false;
    // The routes' legend last said.
    std::string legende;
    Suggestions suggestions;
    sf::Mouse::Button boutonTrait = sf::Mouse::Left;
    // The mouse over the window, in the scene; nothing once it has left.
    std::optional<sf::Vector2f> souris;
};
