// The board of a match: the library of boards read from the map file, the grid of cell codes
// of the board in play, and the piece drawn on every cell.
#pragma once

#include "plateau/Plateau.hpp"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <istream>
#include <string>

class Carte {
public:
    static constexpr int nbLignes = plateau::nbLignes;
    static constexpr int nbColonnes = plateau::nbColonnes;
    static constexpr int nbCases = plateau::nbCases;
    static constexpr int nbCartesMax = plateau::nbCartesMax;
    static constexpr std::uint64_t octetsLusMax = plateau::octetsLusMax;

    Carte();
    ~Carte();
    // The board owns raw pieces: a copy would destroy them twice.
    Carte(const Carte&) = delete;
    Carte& operator=(const Carte&) = delete;

    sf::RectangleShape& getFondEcran();
    // Cells are (row 0-9, column 0-13); callers keep to the board.
    int get(int i, int j);
    void set(int i, int j, int object);
    // A negative number draws a board at random. Returns the line loaded, or -1 when nothing
    // was loaded (no such line, an empty line, or one too short to fill the grid).
    int chargerCarte(int numCarte);
    // The board of a new game: a line drawn at random and, when it does not load, the other lines
    // in random order, each tried once. Returns the line loaded, or -1 when no line loads.
    int chargerCarteJouable();
    // Row and column of player 1's start cell, then of player 2's, as the last load set them.
    int* getPosJoueurs();
    int getNbCarte() const { return nbCarte; }

    // Reads a map library as every program does (plateau/Lecture.hpp): at most `capacite` lines,
    // each kept up to its first 140 characters. Returns the number of lines read.
    static int lireBibliotheque(std::istream& flux, std::string* lignes, int capacite);
    static int codeCase(char c) { return plateau::codeCase(c); }

    friend class Fenetre;

private:
    void poserPiece(int i, int j);

    sf::Sprite* matriceSprite[nbLignes][nbColonnes];
    int matrice[nbLignes][nbColonnes];
    std::string nomFichier;
    sf::RectangleShape fondEcran;
    sf::Texture imgFond;
    int posJoueurs[4];
    std::string carte[nbCartesMax];
    int nbCarte;
};
