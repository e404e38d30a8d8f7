/*
 * Writes the plain-colour pictures the game loads, then lists the scene points that should show
 * those colours. The writers fill a WorkDir before the game starts. The probe builders only
 * compute points and touch neither disk nor screen, while framedEntry reads the live game. Both
 * sides agree only if they are given the same palette.
 */
#include "Screens.hpp"

namespace e2e {

void writeMenuPictures(const WorkDir& dir, const Palette& palette) {
    dir.writePicture("icone.png", palette.icon, 32, 32);
    dir.writePicture("asset/img/menu.png", palette.menu);
    dir.writePicture("asset/img/focus.png", palette.frame);
    dir.writePicture("asset/img/aide.png", palette.help);
    dir.writePicture("asset/img/indisponible.png", palette.unavailable);
}

// The menu pictures get the default palette here, so menuWithSelected must be called without a
// palette of its own to match this folder.
void writeMatchFolder(const WorkDir& dir, const Couleurs& c) {
    writeMenuPictures(dir);
    dir.writePicture("asset/img/map.png", c.fond, 800, 600);
    dir.writePicture("asset/img/diamant.png", c.diamant, 50, 50);
    dir.writePicture("asset/img/caisse.png", c.caisse, 50, 50);
    dir.writePicture("asset/img/P1.png", c.p1, 50, 50);
    dir.writePicture("asset/img/P2.png", c.p2, 50, 50);
    dir.writePicture("asset/img/dialog_victoire.png", c.victoire);
    dir.writePicture("asset/img/dialog_nul.png", c.nul);
    dir.copyFont();
}

// Cells are 50 wide behind a 50 margin, so the first middle is at 50 + 25 = 75. Row 9, column 13
// gives x = 725 and y = 525.
Probe cellule(int ligne, int colonne, Rgb couleur) {
    return {50.0 * colonne + 75, 50.0 * ligne + 75, couleur};
}

// `entry` indexes kFrameTop, so it must lie between 0 and kMenuEntries - 1.
std::vector<Probe> menuWithSelected(int entry, const Palette& palette) {
    // Away from every frame: the corners, and the left and right of the entries.
    std::vector<Probe> probes = {
        {2, 2, palette.menu},     {947, 2, palette.menu},   {2, 597, palette.menu},
        {947, 597, palette.menu}, {475, 150, palette.menu}, {475, 300, palette.menu},
        {120, 372, palette.menu}, {830, 508, palette.menu}, {475, 590, palette.menu},
    };
    const double milieuX = kFrameLeft + kFrameWidth / 2.0;
    // The 4 pixels shared by the last two frames don't reach these middles: the fourth frame ends
    // at 530, and the fifth entry's middle is at 548.5.
    for (int e = 0; e < kMenuEntries; ++e) {
        probes.push_back({milieuX, kFrameTop[e] + kFrameHeight / 2.0,
                          e == entry ? palette.frame : palette.menu});
    }
    const double gauche = kFrameLeft, droite = kFrameLeft + kFrameWidth;
    const double haut = kFrameTop[entry], bas = kFrameTop[entry] + kFrameHeight;
    const double milieuY = haut + kFrameHeight / 2.0;
    // Right and bottom are exclusive, hence 4 on one side and 3 on the other. The frame covers
    // columns 275 to 679, so 278 and 676 are each three pixels in from an edge column.
    for (const Probe& p : std::vector<Probe>{{gauche + 3, haut + 3, palette.frame},
                                             {droite - 4, haut + 3, palette.frame},
                                             {gauche + 3, bas - 4, palette.frame},
                                             {droite - 4, bas - 4, palette.frame},
                                             {gauche - 4, milieuY, palette.menu},
                                             {droite + 3, milieuY, palette.menu},
                                             {milieuX, haut - 4, palette.menu},
                                             {milieuX, bas + 3, palette.menu}}) {
        probes.push_back(p);
    }
    return probes;
}

int framedEntry(Game& game, const Palette& palette) {
    std::vector<std::pair<double, double>> milieux;
    for (int e = 0; e < kMenuEntries; ++e) {
        milieux.emplace_back(kFrameLeft + kFrameWidth / 2.0, kFrameTop[e] + kFrameHeight / 2.0);
    }
    // One read for all entries: read one by one, a frame moving meanwhile could be seen twice.
    const auto vus = game.pixels(milieux);
    int trouvee = -1;
    for (int e = 0; e < kMenuEntries; ++e) {
        // The tolerance of 8 per channel absorbs small rendering differences and must stay well
        // below the gap between the frame's and the menu's colours.
        if (near(vus[static_cast<std::size_t>(e)], palette.frame, 8)) {
            if (trouvee != -1) {
                return -1;
            }
            trouvee = e;
        }
    }
    return trouvee;
}

std::vector<Probe> sceneFilledWith(Rgb colour) {
    std::vector<Probe> probes;
    // Columns 277, 477 and 678 fall inside the focus frame, and rows 372, 507 and 548 cross the
    // first, fourth and fifth entries, so a frame left on screen there is noticed.
    for (double x : {2.0, 120.0, 277.0, 477.0, 678.0, 830.0, 947.0}) {
        for (double y : {2.0, 150.0, 300.0, 372.0, 507.0, 548.0, 597.0}) {
            probes.push_back({x, y, colour});
        }
    }
    return probes;
}

} // namespace e2e
