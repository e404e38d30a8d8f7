// What the board-analysis library says of the boards being edited, kept per board so that a
// board is searched once however often it is shown or saved.
#pragma once

#include "Diagnostic.hpp"
#include "Plateau.hpp"

#include <string>
#include <unordered_map>

class Bibliotheque;

class Controle {
public:
    const analyse::Rapport& rapport(const analyse::Grille& grille);
    // Why the game could not play this board: "no diamond", "player 2 cannot score"...; empty
    // when it can. An unfair board is playable.
    std::string refus(const analyse::Grille& grille);
    // The first board of the library that cannot be played, as "board n: why"; empty if none.
    std::string refus(const Bibliotheque& bibliotheque);

private:
    std::unordered_map<std::string, analyse::Rapport> rapports;
};
