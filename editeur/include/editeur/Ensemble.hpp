// The whole library at a glance, over the board: every board as a thumbnail with its number and
// its verdicts as small marks, one of them chosen. The marks fill in as the searching thread
// ends each board's search; drawing never waits for one.
#pragma once

#include "editeur/Controle.hpp"
#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

class Bibliotheque;

class Ensemble : public sf::Drawable {
public:
    // The thumbnails a row and a page hold: the arrows move by one or by a row.
    static constexpr int colonnes = 10;
    static constexpr int parPage = 7 * colonnes;

    // `touches`: the overview's keys, one short line, shown at its foot.
    Ensemble(const Typographie& typo, std::string touches);

    // Shows `bibliotheque`, its board `choisi` chosen; asks for every board's figures.
    void ouvrir(const Bibliotheque& bibliotheque, Controle& controle, int choisi);
    // Each frame: the marks of the boards whose search has ended since.
    void actualiser(Controle& controle);
    // Lays the texts out again, at the window's new scale.
    void actualiserEchelle();

    int choisi() const { return choix; }
    // Chooses a board, clamped to the library; the page follows it.
    void choisir(int plateau);
    // The board whose thumbnail holds this scene point, or -1.
    int plateauSous(sf::Vector2f point) const;
    // The next board after the chosen one (round to the first) with a red mark; -1 if none.
    int problemeSuivant() const;
    // A board's number typed digit by digit; the number so far, 0 when none.
    void taper(int chiffre);
    int saisie() const { return nombre; }
    void effacerSaisie();

private:
    // A verdict's mark: not known yet, good, bad, without meaning for that board, or what the
    // analysis could not judge.
    enum class Marque { Calcul, Bon, Mauvais, Sans, NonJuge };
    // The marks of one board, in the order the legend gives them: playable, fair alone, fair
    // race, and whether the other pawn matters (green) or not (grey). The analysis's later
    // verdicts take their place at the end.
    static std::vector<Marque> marques(const analyse::Grille& grille, const Controle::Avis* avis);

    void draw(sf::RenderTarget& cible, sf::RenderStates etats) const override;
    // The page's thumbnails, numbers and marks, drawn again.
    void construire();
    void ecrireTitre();

    const Typographie& typo;
    std::string lignesTouches;
    std::vector<analyse::Grille> grilles;
    std::vector<const Controle::Avis*> avis;
    int choix = 0;
    int page = -1;
    int nombre = 0;
    sf::RectangleShape fond;
    sf::VertexArray vignettes{sf::Quads};
    sf::RectangleShape cadreChoix;
    std::vector<sf::Text> numeros;
    sf::Text titre;
    sf::Text legende;
    sf::Text touches;
};
