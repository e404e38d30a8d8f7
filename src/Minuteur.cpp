#include "Minuteur.hpp"

// A countdown of no length: over as soon as it is asked.
Minuteur::Minuteur() : tempsTotal(0), tempsRestant(0) {}

Minuteur::Minuteur(int temps) : tempsTotal(temps), tempsRestant(temps) {}

void Minuteur::start() {
    restart();
}

void Minuteur::reset() {
    restart();
}

int Minuteur::getTempsRestant() {
    tempsRestant = tempsTotal - static_cast<int>(getElapsedTime().asSeconds());
    return tempsRestant;
}

bool Minuteur::termine() {
    return tempsRestant <= 0;
}
