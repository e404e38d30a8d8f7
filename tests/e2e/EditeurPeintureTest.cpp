// The board editor through its real binary: painting, browsing, the symmetry tools, the hovered
// cell, the help and the shipped boards.
#include "EditeurFixture.hpp"

namespace {

using namespace e2e;
using namespace e2e::editeur;

TEST_F(EditeurE2E, PaintsStrokesAndStartsThenUndoesAndRedoesThemStepByStep) {
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1),
                                 caseDe(0, 13, c.p2),
                                 caseDe(0, 6, c.diamant),
                                 caseDe(3, 3, c.fond),
                                 {946, 300, c.bandeau}}));

    // The palette marks the chosen piece: the floor at start, then the crate.
    const Probe margeSol{807, 30, c.marque}, margeCaisse{807, 76, c.marque};
    ASSERT_TRUE(game->waitScene({margeSol, {807, 76, c.bandeau}}));
    game->press(XK_3);
    ASSERT_TRUE(game->waitScene({margeCaisse, {807, 30, c.bandeau}}));
    cliquer(*game, 225, 225);
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.caisse)}));

    // One drag paints every cell it crosses, from the keypad's digit too.
    game->press(XK_KP_5);
    glisser(*game, {{175, 275}, {225, 275}, {275, 275}});
    const std::vector<Probe> clefs{caseDe(4, 2, c.clef), caseDe(4, 3, c.clef),
                                   caseDe(4, 4, c.clef)};
    ASSERT_TRUE(game->waitScene(clefs));
    cliquer(*game, 225, 225, 3);
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.fond)}));
    // A start painted elsewhere moves: its old cell becomes floor.
    game->press(XK_1);
    cliquer(*game, 375, 375);
    ASSERT_TRUE(game->waitScene({caseDe(6, 6, c.p1), caseDe(0, 0, c.fond)}));

    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(6, 6, c.fond), caseDe(0, 0, c.p1)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.caisse)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(4, 2, c.fond), caseDe(4, 3, c.fond), caseDe(4, 4, c.fond),
                                 caseDe(3, 3, c.caisse)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.fond)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(attendreSortie(*game, "Rien à annuler."));
    ctrl(*game, XK_y);
    ctrl(*game, XK_y);
    ASSERT_TRUE(game->waitScene(
        {caseDe(3, 3, c.caisse), caseDe(4, 2, c.clef), caseDe(4, 4, c.clef), caseDe(0, 0, c.p1)}));
    // Tab does nothing: no full-screen switch, the same window goes on.
    game->press(XK_Tab);
    ASSERT_TRUE(enregistrerPuisQuitter(*game));
    std::string attendu = premier();
    attendu[cellule(3, 3)] = '3';
    for (const int colonne : {2, 3, 4}) {
        attendu[cellule(4, colonne)] = '5';
    }
    EXPECT_EQ(lire(bibliotheque()), attendu + "\n");
}

TEST_F(EditeurE2E, BrowsesCopiesAddsAndDeletesBoardsAroundSkippedLines) {
    const std::string original = premier() + "\nabc\n" + second() + "\n";
    dir.writeFile("boards.tvl", original);
    auto game = ouvrir();
    const std::vector<Probe> tableau1{caseDe(0, 0, c.p1), caseDe(5, 0, c.fond)};
    const std::vector<Probe> tableau2{caseDe(5, 0, c.p1), caseDe(0, 0, c.fond),
                                      caseDe(9, 9, c.caisse)};
    ASSERT_TRUE(game->waitScene(tableau1));
    game->press(XK_Page_Down);
    ASSERT_TRUE(game->waitScene(tableau2));
    game->press(XK_Page_Down);
    game->press(XK_Page_Up);
    game->press(XK_Page_Up);
    ASSERT_TRUE(game->waitScene(tableau1));
    game->press(XK_Page_Down);
    ASSERT_TRUE(game->waitScene(tableau2));

    // The copy comes after board 2 and is shown; painting it leaves board 2 alone.
    ctrl(*game, XK_d);
    ASSERT_TRUE(attendreSortie(*game, "Plateau 2 copié."));
    game->press(XK_4);
    cliquer(*game, 125, 125);
    ASSERT_TRUE(game->waitScene({caseDe(1, 1, c.mine), caseDe(5, 0, c.p1)}));
    game->press(XK_Page_Up);
    ASSERT_TRUE(game->waitScene({caseDe(1, 1, c.fond), caseDe(5, 0, c.p1)}));

    // A new board after board 2 is empty: no piece, no pawn.
    ctrl(*game, XK_n);
    ASSERT_TRUE(game->waitScene(
        {caseDe(5, 0, c.fond), caseDe(9, 9, c.fond), caseDe(0, 0, c.fond), caseDe(1, 1, c.fond)}));
    // Deleting it shows the board after it, the painted copy.
    ctrl(*game, XK_Delete);
    ASSERT_TRUE(game->waitScene({caseDe(1, 1, c.mine), caseDe(5, 0, c.p1)}));

    ASSERT_TRUE(enregistrerPuisQuitter(*game));
    std::string copie = second();
    copie[cellule(1, 1)] = '4';
    EXPECT_EQ(lire(bibliotheque()), original + copie + "\n");
    EXPECT_EQ(lire(dir.path() / "boards.tvl~"), original);
}

TEST_F(EditeurE2E, AnEditRewritesOnlyItsLineAndMirrorsTheLeftHalf) {
    // Board 2 has a crate at (2, 1) on the left and a mine at (3, 10) on the right.
    std::string plateau = second();
    plateau[cellule(2, 1)] = '3';
    plateau[cellule(3, 10)] = '4';
    const std::string avant = premier() + "\r\n\r\n";
    dir.writeFile("boards.tvl", avant + plateau + "\r\nabc");
    auto game = ouvrir();
    game->press(XK_Page_Down);
    ASSERT_TRUE(game->waitScene({caseDe(2, 1, c.caisse), caseDe(3, 10, c.mine)}));
    game->press(XK_m);
    ASSERT_TRUE(game->waitScene(
        {caseDe(2, 12, c.caisse), caseDe(3, 10, c.fond), caseDe(5, 0, c.p1), caseDe(5, 13, c.p2)}));
    ASSERT_TRUE(enregistrerPuisQuitter(*game));

    // The right half is the left one mirrored, player 1's cells becoming player 2's.
    std::string miroir = second();
    miroir[cellule(2, 1)] = '3';
    miroir[cellule(2, 12)] = '3';
    miroir[cellule(9, 9)] = '0';
    EXPECT_EQ(lire(bibliotheque()), avant + miroir + "\r\nabc");
}

TEST_F(EditeurE2E, F1ShowsEveryKeyOverTheBoardUntilAKeyThatDoesNothingElse) {
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    const Probe margeSol{807, 30, c.marque};
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), margeSol}));
    game->press(XK_F1);
    // Over the board; the strip beside it stays.
    std::vector<Probe> aide = panneau();
    aide.push_back({946, 300, c.bandeau});
    ASSERT_TRUE(game->waitScene(aide));
    // A click on the board under the help paints nothing.
    cliquer(*game, 425, 425);
    // Any key closes it, and only closes it: 3 does not choose the crate.
    game->press(XK_3);
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), caseDe(7, 7, c.fond), margeSol}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, TheCellUnderTheMouseIsOutlinedAndNamedWithTheChosenPieceAboveTheBoard) {
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    game->press(XK_3);
    ASSERT_TRUE(game->waitScene({{807, 76, c.marque}}));
    const Rgb blanc{255, 255, 255};
    // The label, 200 wide and 30 high, centred on the column and kept on the board's picture:
    // above it, or below it for the top row. The chosen piece at its left end.
    for (const auto& [ligne, colonne] : {std::pair{4, 4}, std::pair{6, 13}, std::pair{0, 6}}) {
        SCOPED_TRACE("cell " + std::to_string(ligne) + ", " + std::to_string(colonne));
        game->hover(50.0 * colonne + 75, 50.0 * ligne + 75);
        const double x = 50.0 * colonne + 50, y = 50.0 * ligne + 50;
        const double gauche = std::clamp(x + 25 - 100, 4.0, 796.0 - 200);
        const double haut = ligne == 0 ? 565 : 10;
        const Rgb dessous = ligne == 0 && colonne == 6 ? c.diamant : c.fond;
        ASSERT_TRUE(game->waitScene({{x + 1, y + 25, blanc},
                                     {x + 48, y + 25, blanc},
                                     {x + 25, y + 1, blanc},
                                     {x + 25, y + 48, blanc},
                                     // The cell itself shows what it holds, uncovered.
                                     {x + 10, y + 10, dessous},
                                     {x + 25, y + 25, dessous},
                                     {gauche + 15, haut + 15, c.caisse},
                                     {gauche + 2, haut + 2, kPanneau},
                                     {gauche + 198, haut + 28, kPanneau}}));
    }
    // Hovering paints nothing.
    game->hover(875, 350);
    ASSERT_TRUE(game->waitScene({caseDe(4, 4, c.fond), caseDe(0, 6, c.diamant)}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
    EXPECT_EQ(lire(bibliotheque()), premier() + "\n");
}

TEST_F(EditeurE2E, TheThreeSymmetryToolsCopyTheFirstHalfOntoTheSecondWithTheStartsSwapped) {
    // Player 1 at (1, 1), player 2 at (8, 12), a crate at (2, 3), a mine at (7, 10): the crate
    // and player 1 in the first half of each symmetry, the mine and player 2 in the second.
    const std::string plateau = ligneCarte({{cellule(1, 1), '1'},
                                            {cellule(8, 12), '2'},
                                            {cellule(2, 3), '3'},
                                            {cellule(7, 10), '4'},
                                            {cellule(0, 6), '9'}});
    const struct {
        const char* nom;
        Key touche;
        std::vector<std::pair<int, char>> apres;
    } cas[] = {
        {"mirror", XK_m, {{cellule(1, 12), '2'}, {cellule(2, 10), '3'}, {cellule(0, 7), '9'}}},
        {"flip", XK_r, {{cellule(8, 1), '2'}, {cellule(7, 3), '3'}, {cellule(9, 6), '9'}}},
        {"half-turn", XK_t, {{cellule(8, 12), '2'}, {cellule(7, 10), '3'}, {cellule(9, 7), '9'}}},
    };
    for (const auto& [nom, touche, apres] : cas) {
        SCOPED_TRACE(nom);
        dir.writeFile("boards.tvl", plateau + "\n");
        auto game = ouvrir();
        ASSERT_TRUE(game->waitScene({caseDe(7, 10, c.mine), caseDe(8, 12, c.p2)}));
        game->press(touche);
        std::vector<Probe> vu{caseDe(1, 1, c.p1), caseDe(2, 3, c.caisse)};
        std::string attendu(140, '0');
        attendu[cellule(1, 1)] = '1';
        attendu[cellule(2, 3)] = '3';
        attendu[cellule(0, 6)] = '9';
        for (const auto& [k, piece] : apres) {
            attendu[static_cast<std::size_t>(k)] = piece;
            const Rgb couleur = piece == '2' ? c.p2 : piece == '3' ? c.caisse : c.diamant;
            vu.push_back(caseDe(k / 14, k % 14, couleur));
        }
        ASSERT_TRUE(game->waitScene(vu));
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        EXPECT_EQ(lire(bibliotheque()), attendu + "\n");
    }
}

TEST_F(EditeurE2E, ASymmetryToolLeavesOneStartEachAndEveryStartIsDrawn) {
    // Both starts in the first half of the flip and the half-turn, player 2 in the mirror's
    // second half: copying that half would give each player two starts, or none to player 2.
    const std::string plateau =
        ligneCarte({{cellule(0, 0), '1'}, {cellule(0, 13), '2'}, {cellule(0, 6), '9'}});
    const struct {
        const char* nom;
        Key touche;
        int depart2;
    } cas[] = {
        {"mirror", XK_m, cellule(0, 13)},
        {"flip", XK_r, cellule(9, 0)},
        {"half-turn", XK_t, cellule(9, 13)},
    };
    for (const auto& [nom, touche, depart2] : cas) {
        SCOPED_TRACE(nom);
        dir.writeFile("boards.tvl", plateau + "\n");
        auto game = ouvrir();
        ASSERT_TRUE(game->waitScene({caseDe(0, 13, c.p2)}));
        game->press(touche);
        ASSERT_TRUE(attendreSortie(*game, "départs échangés"));
        // The race is judged: one start each and a diamond, nothing missing.
        ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1),
                                     caseDe(depart2 / 14, depart2 % 14, c.p2),
                                     {kCourse.x, kCourse.y, kVert}}));
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        const std::string lu = lire(bibliotheque());
        EXPECT_EQ(std::count(lu.begin(), lu.end(), '1'), 1) << lu;
        EXPECT_EQ(std::count(lu.begin(), lu.end(), '2'), 1) << lu;
        EXPECT_EQ(lu[static_cast<std::size_t>(depart2)], '2') << lu;
    }

    // A file may hold two starts of a player: both are drawn, and saving is refused.
    dir.writeFile("boards.tvl", ligneCarte({{cellule(0, 0), '1'},
                                            {cellule(4, 4), '1'},
                                            {cellule(0, 13), '2'},
                                            {cellule(0, 6), '9'}}) +
                                    "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), caseDe(4, 4, c.p1), caseDe(0, 13, c.p2)}));
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "plusieurs départs pour le joueur 1"));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, ShippedBoardsAreReadOnlyAndCopiedIntoThePlayersFile) {
    const std::string livres = premier() + "\n" + second() + "\n";
    dir.writeFile("livres.tvl", livres);
    dir.writeFile("boards.tvl", ligneCarte({{cellule(3, 3), '1'},
                                            {cellule(3, 10), '2'},
                                            {cellule(3, 6), '9'},
                                            {cellule(3, 7), '9'}}) +
                                    "\n");
    auto game = std::make_unique<Game>(
        dir, TARVELIN_EDITEUR_BIN, std::vector<std::string>{"--livres", "livres.tvl", "boards.tvl"},
        kTitre);
    ASSERT_TRUE(game->waitWindow(Game::Mode::Windowed));
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.p1)}));
    game->press(XK_Tab);
    game->press(XK_Page_Down);
    ASSERT_TRUE(game->waitScene({caseDe(5, 0, c.p1), caseDe(9, 9, c.caisse)}));
    // Every edit of a shipped board is refused.
    game->press(XK_3);
    cliquer(*game, 425, 425);
    ASSERT_TRUE(attendreSortie(*game, "Plateau livré, en lecture seule."));
    for (const Key touche : {XK_m, XK_r, XK_t}) {
        game->press(touche);
    }
    ctrl(*game, XK_Delete);
    ASSERT_TRUE(
        game->waitScene({caseDe(7, 7, c.fond), caseDe(9, 9, c.caisse), caseDe(5, 0, c.p1)}));
    // Copied, it is the player's, after the board last shown there, and can be painted.
    ctrl(*game, XK_d);
    ASSERT_TRUE(attendreSortie(*game, "Plateau livré 2 copié dans vos plateaux."));
    cliquer(*game, 425, 425);
    ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse), caseDe(5, 0, c.p1)}));
    ASSERT_TRUE(enregistrerPuisQuitter(*game));
    std::string copie = second();
    copie[cellule(7, 7)] = '3';
    EXPECT_EQ(lire(bibliotheque()), ligneCarte({{cellule(3, 3), '1'},
                                                {cellule(3, 10), '2'},
                                                {cellule(3, 6), '9'},
                                                {cellule(3, 7), '9'}}) +
                                        "\n" + copie + "\n");
    EXPECT_EQ(lire(dir.path() / "livres.tvl"), livres);
}

TEST_F(EditeurE2E, TheFirstSaveOfACopiedShippedBoardIsNotBlockedByTheUntouchedEmptyBoard) {
    // No file of the player's yet: the editor opens one empty board, which nobody paints.
    const std::string livres = premier() + "\n" + second() + "\n";
    dir.writeFile("livres.tvl", livres);
    for (const int pages : {0, 1}) {
        SCOPED_TRACE(pages);
        fs::remove(bibliotheque());
        auto game = std::make_unique<Game>(
            dir, TARVELIN_EDITEUR_BIN,
            std::vector<std::string>{"--livres", "livres.tvl", "boards.tvl"}, kTitre);
        ASSERT_TRUE(game->waitWindow(Game::Mode::Windowed));
        game->press(XK_Tab);
        for (int n = 0; n < pages; ++n) {
            game->press(XK_Page_Down);
        }
        ASSERT_TRUE(game->waitScene({caseDe(pages == 0 ? 0 : 5, 0, c.p1)}));
        ctrl(*game, XK_d);
        ASSERT_TRUE(attendreSortie(*game, "copié dans vos plateaux."));
        peindreCaisse(*game);
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        std::string copie = pages == 0 ? premier() : second();
        copie[cellule(7, 7)] = '3';
        EXPECT_EQ(lire(bibliotheque()), copie + "\n");
    }
}

} // namespace

namespace {

TEST_F(EditeurE2E, ALineARectangleAndAFillArePaintedAndEachUndoneInOneStep) {
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    game->press(XK_3);
    // Shift: a straight line from the first cell to the last, whatever the way between.
    glisserAvec(*game, XK_Shift_L, {milieu(2, 1), milieu(5, 5), milieu(2, 12)});
    std::vector<Probe> ligne;
    for (int colonne = 1; colonne <= 12; ++colonne) {
        ligne.push_back(caseDe(2, colonne, c.caisse));
    }
    ASSERT_TRUE(game->waitScene(ligne));
    ASSERT_TRUE(
        game->waitScene({caseDe(5, 5, c.fond), caseDe(2, 0, c.fond), caseDe(2, 13, c.fond)}));

    // Ctrl: a rectangle's outline, rows 4 to 8 and columns 2 to 6.
    glisserAvec(*game, XK_Control_L, {milieu(4, 2), milieu(6, 9), milieu(8, 6)});
    const std::vector<Probe> cadre{caseDe(4, 2, c.caisse), caseDe(4, 6, c.caisse),
                                   caseDe(8, 2, c.caisse), caseDe(8, 6, c.caisse),
                                   caseDe(6, 2, c.caisse), caseDe(6, 6, c.caisse),
                                   caseDe(4, 4, c.caisse), caseDe(8, 4, c.caisse),
                                   caseDe(6, 4, c.fond),   caseDe(6, 9, c.fond)};
    ASSERT_TRUE(game->waitScene(cadre));

    // F fills the closed region under the mouse, the inside of the rectangle only.
    game->press(XK_5);
    game->hover(milieu(6, 4).first, milieu(6, 4).second);
    game->press(XK_f);
    game->hover(875, 350);
    const std::vector<Probe> rempli{caseDe(5, 3, c.clef), caseDe(6, 4, c.clef),
                                    caseDe(7, 5, c.clef), caseDe(4, 4, c.caisse),
                                    caseDe(3, 3, c.fond), caseDe(9, 4, c.fond)};
    ASSERT_TRUE(game->waitScene(rempli));

    // Each is one step of the history.
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(5, 3, c.fond), caseDe(6, 4, c.fond), caseDe(7, 5, c.fond),
                                 caseDe(4, 4, c.caisse), caseDe(2, 5, c.caisse)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(4, 2, c.fond), caseDe(8, 6, c.fond), caseDe(6, 2, c.fond),
                                 caseDe(2, 5, c.caisse)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(2, 1, c.fond), caseDe(2, 12, c.fond), caseDe(0, 0, c.p1)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(attendreSortie(*game, "Rien à annuler."));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace
