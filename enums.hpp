// The game's shared codes: board cells, menu entries and the commands a peer may send.
#pragma once

#include "plateau/Plateau.hpp"

// What one board cell holds, as the board library numbers it.
enum {
    VIDE = plateau::VIDE,
    JOUEUR1 = plateau::JOUEUR1,
    JOUEUR2 = plateau::JOUEUR2,
    CAISSE = plateau::CAISSE,
    MINE = plateau::MINE,
    CLEF = plateau::CLEF,
    DIAMANT = plateau::DIAMANT
};

// The main menu's entries, top to bottom.
enum { UN_JOUEUR = 0, DEUX_JOUEURS_LOCAL = 1, DEUX_JOUEURS_ONLINE = 2, AIDE = 3, QUITTER = 4 };

// The values a peer sends on the wire, one per packet.
enum { HAUT = 0, BAS = 1, GAUCHE = 2, DROITE = 3, NOUVELLE_PARTIE = 4, ARRETER = 5 };
