// The launcher of the game and of the board editor: sets up the player's folder, carries an
// older one over, composes the library a game plays and starts the program.
#pragma once

#include "plateforme/Lancement.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanceur {

// A start that cannot go on: the one French line that says why.
struct Refus : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the installed files are, found from the launcher's own place.
struct Installation {
    std::string donnees; // the folder of icone.png and asset/
    std::string jeu;     // the game's executable
    std::string editeur; // the editor's
    std::string livres;  // the shipped library, donnees/asset/data/map.tvl
};

class Lanceur {
public:
    // `programme`: the name the launcher's lines start with.
    Lanceur(std::string programme, Installation installation);

    // The player's folder ready for a program: its folders and links, an older folder carried
    // over. Starts at the same moment on one folder take their turn, each holding the folder's
    // lock from here until its program is about to start. Throws Refus.
    void preparer();
    // The game on a library of its own, made for this start and removed once the game is over;
    // its exit status. Without boards of the player's, `seulsLesMiens` is refused.
    int jouer(bool seulsLesMiens);
    // The editor on `arguments`, then on the player's boards unless a file was given (and
    // beside the shipped ones unless --livres was); throws Refus when it could not start.
    [[noreturn]] void editer(std::vector<std::string> arguments, bool fichierDonne,
                             bool livresDonnes);

private:
    // Prints "<programme> : <texte>" on standard error.
    void dire(const std::string& texte) const;
    // The type of what stands at `chemin`, not followed when a link; Refus with the true cause
    // when the system cannot say (a folder on the way that may not be entered, a name too long).
    std::filesystem::file_type genre(const std::string& chemin) const;
    void dossier(const std::string& chemin) const;
    void lier(const std::string& cible, const std::string& lien) const;
    void reprendre() const;
    std::vector<std::string> lire(const std::string& chemin) const;
    void balayer() const;
    // The folder of one game, ready; empty with `raison` set when it could not be made.
    std::string preparerPartie(const std::string& octets, std::string& raison) const;
    void garderComposee(const std::string& partie) const;

    std::string programme;
    Installation installe;
    std::string joueur;
    std::string plateaux;
    std::string data;
    std::string parties;
    std::optional<plateforme::Verrou> preparation;
};

} // namespace lanceur
