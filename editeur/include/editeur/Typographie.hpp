// The editor's texts: a font made for interface text, and the window's scale, so that every
// text is drawn at the window's real size, sharp, never a small text stretched.
#pragma once

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

class Typographie {
public:
    // Loads the font; a missing one is reported as the game reports its own.
    Typographie();
    Typographie(const Typographie&) = delete;
    Typographie& operator=(const Typographie&) = delete;

    // Window pixels per scene pixel.
    void setEchelle(float echelle) { facteur = echelle; }
    float echelle() const { return facteur; }

    // A text of `taille` scene pixels at (x, y) of the scene, drawn at the window's size.
    sf::Text texte(const std::string& chaine, float taille, sf::Color couleur, float x,
                   float y) const;
    // Gives `texte` the size `taille` in scene pixels, with the glyphs at the window's size.
    void dimensionner(sf::Text& texte, float taille) const;
    // Cuts `chaine` word by word onto lines `largeur` wide, from (x, haut) down, at the largest
    // size from `taille` down to `tailleMin` that holds it in `nbLignes` lines (cut at the last
    // one at the smallest size); a word wider than a line (a path) is cut too.
    std::vector<sf::Text> lignes(const std::string& chaine, float x, float haut,
                                 std::size_t nbLignes, float taille, float tailleMin,
                                 sf::Color couleur, float largeur) const;

private:
    sf::Font police;
    float facteur = 1.f;
};
