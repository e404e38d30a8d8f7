/*
 * Holds a pawn's cell, score and key count, and applies its moves to the board. Each directional
 * move looks up the neighbouring cell and passes it to deplacer with the matching one-cell step;
 * the target's content and the keys held then decide the outcome. Here x is the row and y the
 * column, and whatever changes them also moves the sprite.
 */
#include "Joueur.hpp"

#include "Carte.hpp"
#include "Chargement.hpp"
#include "Scene.hpp"
#include "enums.hpp"
#include "plateau/Regle.hpp"

#include <string>

using plateau::Direction;
using plateau::Effet;
using plateau::effetDeplacement;
using plateau::Voisine;
using plateau::voisine;

// A pawn made this way plays for no one: its number 0 is floor, so a cell it takes over reads
// as floor.
Joueur::Joueur() : numJoueur(0), x(0), y(0), score(0), nbreCle(0) {}

Joueur::Joueur(int x, int y, int numJoueur)
    : numJoueur(numJoueur), x(x), y(y), score(0), nbreCle(0) {
    const std::string image = numJoueur == 1 ? "P1.png" : "P2.png";
    charger(texture, "asset/img/" + image,
            "Erreur lors du chargement de l'image P" + std::to_string(numJoueur) + ".png",
            UsageImage::Piece);
    // Done after loading, because the sprite takes its rectangle from the texture's size when
    // first given one.
    setTexture(texture);
    actualiser();
}

void Joueur::actualiser() {
    setPosition(coinCase(x, y));
}

void Joueur::setX(int x) {
    this->x = x;
    actualiser();
}

void Joueur::setY(int y) {
    this->y = y;
    actualiser();
}

void Joueur::setXY(int x, int y) {
    this->x = x;
    this->y = y;
    actualiser();
}

int Joueur::getX(int) {
    return x;
}

int Joueur::getY(int) {
    return y;
}

// The array holds row then column for player 1, then the same for player 2. The board, keys and
// score stay as they are.
void Joueur::resetPosition(Carte& carte) {
    const int* pos = carte.getPosJoueurs();
    if (numJoueur == 1) {
        setXY(pos[0], pos[1]);
    } else {
        setXY(pos[2], pos[3]);
    }
}

int Joueur::getNbreCle() {
    return nbreCle;
}

void Joueur::resetNbreCle() {
    nbreCle = 0;
}

void Joueur::setScore(int score) {
    this->score = score;
}

int Joueur::getScore() {
    return score;
}

void Joueur::deplacerHaut(Carte& carte) {
    if (const Voisine v = voisine(x, y, Direction::Haut); v.existe) {
        deplacer(carte, v.ligne, v.colonne, &Joueur::haut);
    }
}

void Joueur::deplacerBas(Carte& carte) {
    if (const Voisine v = voisine(x, y, Direction::Bas); v.existe) {
        deplacer(carte, v.ligne, v.colonne, &Joueur::bas);
    }
}

void Joueur::deplacerGauche(Carte& carte) {
    if (const Voisine v = voisine(x, y, Direction::Gauche); v.existe) {
        deplacer(carte, v.ligne, v.colonne, &Joueur::gauche);
    }
}

void Joueur::deplacerDroite(Carte& carte) {
    if (const Voisine v = voisine(x, y, Direction::Droite); v.existe) {
        deplacer(carte, v.ligne, v.colonne, &Joueur::droite);
    }
}

// The target cell must be the one pas leads to: board writes use these coordinates, while the pawn
// itself moves by the step.
void Joueur::deplacer(Carte& carte, int ligneCible, int colonneCible, Pas pas) {
    switch (effetDeplacement(carte.get(ligneCible, colonneCible), nbreCle)) {
    case Effet::Bloque:
        return;
    case Effet::RetourDepart:
        resetPosition(carte);
        return;
    case Effet::Deminage:
        decNbreCle();
        break;
    case Effet::PriseClef:
        incNbreCle();
        break;
    // Returns before the board writes below, so the target keeps its content for later moves.
    case Effet::Point:
        ++score;
        (this->*pas)();
        return;
    case Effet::Pas:
        (this->*pas)();
        return;
    }
    // The pawn takes over the cell it enters and leaves floor behind.
    carte.set(x, y, VIDE);
    // Both writes come before the step, while x and y still name the cell being left: going from
    // (2, 3) to (2, 4), floor goes to (2, 3).
    carte.set(ligneCible, colonneCible, numJoueur);
    (this->*pas)();
}

void Joueur::incNbreCle() {
    ++nbreCle;
}

void Joueur::decNbreCle() {
    --nbreCle;
}

void Joueur::haut() {
    --x;
    actualiser();
}

void Joueur::bas() {
    ++x;
    actualiser();
}

void Joueur::gauche() {
    --y;
    actualiser();
}

void Joueur::droite() {
    ++y;
    actualiser();
}
