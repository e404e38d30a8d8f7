// What the menu and the still-picture screens look like when every picture is one plain colour.
#pragma once

#include "Game.hpp"
#include "Rgb.hpp"
#include "WorkDir.hpp"

#include <vector>

namespace e2e {

// The menu's entries, top to bottom.
enum MenuEntry { kSolo = 0, kLocal = 1, kOnline = 2, kHelp = 3, kQuit = 4 };
inline constexpr int kMenuEntries = 5;

// The focus frame's rectangle in the scene. The last step is shorter, so the frames of the last
// two entries overlap by 4 pixels.
inline constexpr int kFrameLeft = 275;
inline constexpr int kFrameWidth = 405;
inline constexpr int kFrameHeight = 45;
inline constexpr int kFrameTop[kMenuEntries] = {350, 395, 440, 485, 526};

// One distinct plain colour per picture, none of them black (the game's clear colour).
struct Palette {
    Rgb menu{40, 90, 160};
    Rgb frame{230, 200, 30};
    Rgb help{30, 170, 80};
    Rgb unavailable{200, 40, 60};
    Rgb icon{250, 0, 250};
};

// icone.png and the menu, frame, help and unavailable pictures, in the palette's colours.
void writeMenuPictures(const WorkDir& dir, const Palette& palette = {});

// The menu with `entry` selected: the frame's rectangle filled at that entry (checked just
// inside and just outside its edges), the middles of the other entries and the rest of the scene
// in the menu's colour.
std::vector<Probe> menuWithSelected(int entry, const Palette& palette = {});

// The entry whose middle shows the frame's colour right now; -1 if none or several do.
int framedEntry(Game& game, const Palette& palette = {});

// A grid over the whole scene, edges included, all in one colour.
std::vector<Probe> sceneFilledWith(Rgb colour);

// Every picture of a match in its own plain colour; pieces and pawns fill their 50 by 50 cell.
struct Couleurs {
    Rgb fond{90, 60, 30};
    Rgb diamant{0, 220, 220};
    Rgb caisse{150, 100, 0};
    Rgb p1{20, 20, 230};
    Rgb p2{230, 20, 20};
    Rgb victoire{250, 250, 120};
    Rgb nul{120, 250, 120};
    Rgb panneau{192, 192, 192};
};

// The menu's pictures, the board's background, a diamond, a crate, both pawns, both dialogs
// and the game's font: everything a match draws, but the mine and the key.
void writeMatchFolder(const WorkDir& dir, const Couleurs& c = {});

// The middle of cell (row, column) in the scene, expected in `couleur`.
Probe cellule(int ligne, int colonne, Rgb couleur);

} // namespace e2e
