// Small drawing kit on top of cairo: the game's palette, shapes and text.
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct Couleur {
    double r, g, b, a;
};

constexpr Couleur hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// One palette for every picture, so menu, board and dialogs look like the same game.
namespace palette {
inline constexpr Couleur nuit = hex(0x0f1524);
inline constexpr Couleur ardoise = hex(0x1d2640);
inline constexpr Couleur ardoiseClaire = hex(0x2b3759);
inline constexpr Couleur bordure = hex(0x44547f);
inline constexpr Couleur texte = hex(0xeef2f8);
inline constexpr Couleur texteDoux = hex(0xaeb8d0);
inline constexpr Couleur ombre = hex(0x000000, 0.45);
inline constexpr Couleur orClair = hex(0xffd873);
inline constexpr Couleur orVif = hex(0xf5b536);
inline constexpr Couleur orSombre = hex(0x8a5a10);
// Close to the score panel's pure blue and pure red, so a pawn matches its score.
inline constexpr Couleur bleu = hex(0x1f3cff);
inline constexpr Couleur rouge = hex(0xf01a1a);
inline constexpr Couleur cyan = hex(0x4fd8f0);
} // namespace palette

enum class Graisse { Normale, Grasse };
enum class Aligne { Gauche, Centre, Droite };

// A piece of a line with its own weight and colour, for lines like "Échap : menu" where the key
// stands out.
struct Morceau {
    std::string texte;
    Graisse graisse;
    Couleur couleur;
};

void source(cairo_t* cr, Couleur c);
void rectArrondi(cairo_t* cr, double x, double y, double l, double h, double rayon);
// A colour at a place along a gradient, from 0 to 1.
struct Arret {
    double position;
    Couleur couleur;
};
// The source: a linear gradient from (x0, y0) to (x1, y1) through the stops.
void degrade(cairo_t* cr, double x0, double y0, double x1, double y1,
             std::initializer_list<Arret> arrets);
void degradeVertical(cairo_t* cr, double y0, Couleur haut, double y1, Couleur bas);

// Text drawn with DejaVu loaded by path, so the pictures do not depend on the fonts installed.
void initPolices();
void police(cairo_t* cr, Graisse g, double taille);
double largeur(cairo_t* cr, const std::string& s);
// Baseline that centres capitals and lowercase letters vertically on y.
double ligneDeBase(cairo_t* cr, double centreY);
void texte(cairo_t* cr, const std::string& s, double x, double y, Aligne a = Aligne::Gauche);
void texteOmbre(cairo_t* cr, const std::string& s, double x, double y, Aligne a, Couleur c,
                double decalage);
void ligne(cairo_t* cr, const std::vector<Morceau>& morceaux, double taille, double x, double y,
           Aligne a);
// Splits a paragraph into lines no wider than l with the current font.
std::vector<std::string> couper(cairo_t* cr, const std::string& paragraphe, double l);

// A picture of the given size; enregistrer writes it as PNG and frees it, stopping on error.
cairo_t* nouvelleImage(int l, int h);
void enregistrer(cairo_t* cr, const std::string& chemin);
