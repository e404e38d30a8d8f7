// The replay of one race of the contest figure over the board, press by press as the model
// played it: both pawns, the cells each stepped on, a ring where a key was taken, a mine cleared
// or a pawn sent home, and above and below the board which race it is and the replay's keys.
#pragma once

#include "analyse/Duel.hpp"
#include "analyse/Plateau.hpp"
#include "editeur/Routes.hpp"
#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

class Rejeu {
public:
    // The replay runs this many times slower than the race, so that an eye can follow it.
    static constexpr double ralenti = 2.0;

    // `touches`: the replay's keys, one short line, shown under the board.
    Rejeu(const Typographie& typo, std::string touches);

    // Starts on `grille` with `courses`, the races kept for it: one the slower pawn wins when
    // there is one, else one it loses. False, with nothing shown, when there is no race.
    bool ouvrir(const analyse::Grille& grille, std::vector<analyse::CourseJouee> gardees);
    // The next race kept that the slower pawn wins (`gagnee`) or loses, from its first press;
    // false when there is none.
    bool choisir(bool gagnee);
    // Pauses or plays on; played on from the end, it starts again.
    void basculerPause();
    // One press forward or back, paused.
    void pas(int sens);
    // Back to before the first press, paused or not as it was.
    void recommencer();
    // Each frame: true when presses came due since, and the board changed.
    bool avancer();

    // The board as the presses shown left it: keys taken and mines cleared are floor, and so are
    // the starts, the pawns being drawn where they stand.
    const analyse::Grille& grille() const { return etat; }
    // Where pawn j (0 or 1) stands.
    int position(int j) const { return positions[static_cast<std::size_t>(j)]; }
    // The race shown, in French: who is slower, who won, in how many presses.
    std::string titre() const;
    const analyse::CourseJouee& course() const { return courses[static_cast<std::size_t>(choix)]; }
    // The trails and rings over the board, the slower pawn's frame, the texts above and below.
    void dessiner(sf::RenderTarget& cible) const;
    void actualiserEchelle();

private:
    // The board, the pawns and the trails after the first `n` presses.
    void montrer(std::size_t n);
    void ecrire();

    const Typographie& typo;
    std::string lignesTouches;
    analyse::Grille depart{};
    std::vector<analyse::CourseJouee> courses;
    int choix = 0;
    std::size_t montres = 0;
    bool enPause = false;
    // Race time in ms at the last frame, and the clock that moves it on while playing.
    double temps = 0;
    sf::Clock horloge;
    analyse::Grille etat{};
    int positions[2] = {};
    Routes traces;
    std::vector<sf::Text> textes;
};
