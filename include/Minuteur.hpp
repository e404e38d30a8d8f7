// The countdown of one game, in whole seconds, read from a running clock.
#pragma once

#include <SFML/System/Clock.hpp>

class Minuteur : public sf::Clock {
public:
    Minuteur();
    explicit Minuteur(int temps);

    // Both restart the clock; the seconds left are recomputed only by getTempsRestant.
    void start();
    void reset();

    // The whole seconds left (truncated), with no lower bound; stored for termine().
    int getTempsRestant();
    // From the value last computed: the match always asks for the time first.
    bool termine();

private:
    int tempsTotal;
    int tempsRestant;
};
