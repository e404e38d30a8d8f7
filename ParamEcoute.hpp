// What the listener of a remote peer works on; the caller owns them all and keeps them alive.
#pragma once

#include <SFML/Network.hpp>

#include <atomic>
#include <cstdint>

class Carte;
class Joueur;

typedef struct {
    sf::TcpSocket* socket;
    Joueur* joueur;
    Carte* carte;
    int* nouvellePartie;
    // When given, the bytes read so far, stored once what they ended has been applied: whoever
    // sees a count has seen what those bytes did (or that they did nothing).
    std::atomic<std::uint64_t>* octetsLus;
} ParamEcoute;
