// A try of one board in the real game: a throw-away folder whose library holds only that board,
// with copies of the pictures, font and icon of the editor's own folder, the game started there,
// and the folder removed once the game has ended.
#pragma once

#include "plateforme/Clavier.hpp"
#include "plateforme/Processus.hpp"

#include <chrono>
#include <memory>

#include <filesystem>
#include <string>

class Essai {
public:
    // Removes the folders of tries that editors no longer running left behind.
    Essai();
    // Stops a game still running and removes its folder.
    ~Essai();
    Essai(const Essai&) = delete;
    Essai& operator=(const Essai&) = delete;

    // Starts the game on `ligne`, a board's 140 characters. False, with why in French in
    // `erreur`, when it cannot; nothing is then left behind.
    bool commencer(const std::string& ligne, std::string& erreur);
    // Whether the game still runs; never waits. Once it has ended, its folder is gone. Until its
    // window is up, each call looks for it, and once it shows, walks its menu to a match of two
    // players on the keyboard (↓ then Entrée, as a player would), for a few seconds at most.
    bool enCours();

    // The game: `tarvelin` beside the editor (installed, both are in the game's folder), or one
    // folder up (a build tree, where the editor has a folder of its own). Empty if neither.
    static std::filesystem::path trouverJeu();

private:
    // Fills the new folder; false, with why, when a piece of the game cannot be put there.
    bool preparer(const std::string& ligne, std::string& erreur);
    void nettoyer();

    std::filesystem::path dossier;
    plateforme::Processus jeu;
    // Until the game's menu has been walked, and when the looking gives up.
    std::unique_ptr<plateforme::Clavier> clavier;
    std::chrono::steady_clock::time_point limite;
};
