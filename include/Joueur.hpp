// One player's pawn: its picture, the cell it stands on, its keys and score, and the move rules.
#pragma once

#include <SFML/Graphics.hpp>

class Carte;

class Joueur : public sf::Sprite {
public:
    Joueur();
    Joueur(int x, int y, int numJoueur);
    // The sprite refers to the pawn's own texture.
    Joueur(const Joueur&) = delete;
    Joueur& operator=(const Joueur&) = delete;

    void actualiser();
    void setX(int x);
    void setY(int y);
    void setXY(int x, int y);
    int getX(int);
    int getY(int);
    void resetPosition(Carte& carte);

    int getNbreCle();
    void resetNbreCle();
    void setScore(int score);
    int getScore();

    void deplacerHaut(Carte& carte);
    void deplacerBas(Carte& carte);
    void deplacerGauche(Carte& carte);
    void deplacerDroite(Carte& carte);

private:
    using Pas = void (Joueur::*)();
    // One move: the caller has checked the bound; the cell is read once and the step comes last.
    void deplacer(Carte& carte, int ligneCible, int colonneCible, Pas pas);

    void incNbreCle();
    void decNbreCle();
    void haut();
    void bas();
    void gauche();
    void droite();

    sf::Texture texture;
    int numJoueur;
    int x;
    int y;
    int score;
    int nbreCle;
};
