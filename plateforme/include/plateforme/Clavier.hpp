// Key presses sent to the window of a program the editor started, as a player at the keyboard
// would type them: a try of a board walks the game's menu to the race this way, so the game
// itself needs no option. Each system's side lives in a file of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plateforme {

class Clavier {
public:
    enum class Touche { Bas, Entree };

    // For the program of process `numero`, started from the file named `nom` (without its
    // extension): its windows already up now are not the ones to type into.
    Clavier(long numero, std::string nom);
    ~Clavier();
    Clavier(const Clavier&) = delete;
    Clavier& operator=(const Clavier&) = delete;

    // Once a new window of the program covers the screen (the game shows its menu full-screen,
    // after a window of the usual size it opens and closes at once): gives it the keyboard, sends
    // it each key's press and release in turn, and returns true. False while none does yet;
    // never waits.
    bool envoyer(const std::vector<Touche>& touches);

private:
    // Windows finds the program's windows by its process; X by their name.
    [[maybe_unused]] long numero;
    std::string nom;
    // The connection to the display on Linux; unused on Windows.
    void* connexion = nullptr;
    std::vector<std::uintptr_t> avant;
};

} // namespace plateforme
