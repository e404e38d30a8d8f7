// The game's shared codes: board cells, menu entries and the commands a peer may send.
#pragma once

// What one board cell holds; any other value is drawn as a diamond and walked on like floor.
enum { VIDE = 0, JOUEUR1 = 1, JOUEUR2 = 2, CAISSE = 3, MINE = 4, CLEF = 5, DIAMANT = 9 };

// The main menu's entries, top to bottom.
enum { UN_JOUEUR = 0, DEUX_JOUEURS_LOCAL = 1, DEUX_JOUEURS_ONLINE = 2, AIDE = 3, QUITTER = 4 };

// The values a peer sends on the wire, one per packet.
enum { HAUT = 0, BAS = 1, GAUCHE = 2, DROITE = 3, NOUVELLE_PARTIE = 4, ARRETER = 5 };
