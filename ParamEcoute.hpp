// What the listener of a remote peer works on; the caller owns all four and keeps them alive.
#pragma once

#include <SFML/Network.hpp>

class Carte;
class Joueur;

typedef struct {
    sf::TcpSocket* socket;
    Joueur* joueur;
    Carte* carte;
    int* nouvellePartie;
} ParamEcoute;
