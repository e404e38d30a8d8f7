// A connection to the display the programs' windows open on, asked for before SFML, which
// aborts the whole program when it cannot reach one.
#pragma once

#include <string>

namespace plateforme {

// The one line a program of the game writes, on standard error, when no display can be reached,
// in the form of every program's errors: "programme : message".
std::string messageSansAffichage(const std::string& programme);

class Affichage {
public:
    // Connects to the display named by the system. The connection stays open as long as the
    // object lives: an X server that has no other client resets when its last one leaves, and
    // refuses the window opened at that moment.
    Affichage();
    ~Affichage();
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;

    bool disponible() const { return connexion != nullptr; }

    // The part of the screen a window may take: the screen less the desktop's panels, as the
    // desktop says (the whole screen when it says nothing). Zero when there is no display.
    struct Zone {
        int largeur = 0;
        int hauteur = 0;
    };
    Zone zoneUtile() const;

private:
    void* connexion = nullptr;
};

} // namespace plateforme
