// The board editor's symmetric brush and its start pieces, end to end.
#include "EditeurFixture.hpp"

namespace e2e::editeur {
namespace {

TEST_F(EditeurE2E, ASymmetricBrushPaintsEveryStrokeAtItsImageTooAndOneUndoTakesBoth) {
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    // Mirror: a click and a line.
    game->press(XK_x);
    ASSERT_TRUE(attendreSortie(*game, "Pinceau symétrique (miroir)"));
    game->press(XK_3);
    // The cell the click paints too is outlined in orange under the mouse.
    game->hover(milieu(3, 2).first, milieu(3, 2).second);
    ASSERT_TRUE(game->waitScene({{50.0 * 11 + 51, 50.0 * 3 + 75, {255, 140, 0}},
                                 {50.0 * 2 + 51, 50.0 * 3 + 75, {255, 255, 255}}}));
    cliquer(*game, milieu(3, 2).first, milieu(3, 2).second);
    glisserAvec(*game, XK_Shift_L, {milieu(5, 1), milieu(5, 4)});
    ASSERT_TRUE(
        game->waitScene({caseDe(3, 2, c.caisse), caseDe(3, 11, c.caisse), caseDe(5, 1, c.caisse),
                         caseDe(5, 4, c.caisse), caseDe(5, 9, c.caisse), caseDe(5, 12, c.caisse),
                         caseDe(5, 5, c.fond), caseDe(5, 8, c.fond)}));
    // Flip: a rectangle, then a fill inside it.
    game->press(XK_x);
    ASSERT_TRUE(attendreSortie(*game, "Pinceau symétrique (retournement)"));
    glisserAvec(*game, XK_Control_L, {milieu(6, 6), milieu(8, 8)});
    game->press(XK_5);
    game->hover(milieu(7, 7).first, milieu(7, 7).second);
    game->press(XK_f);
    game->hover(875, 350);
    ASSERT_TRUE(
        game->waitScene({caseDe(6, 6, c.caisse), caseDe(8, 8, c.caisse), caseDe(3, 6, c.caisse),
                         caseDe(1, 8, c.caisse), caseDe(7, 7, c.clef), caseDe(2, 7, c.clef)}));
    // Half-turn: player 1's start, player 2's at its image, the old ones gone.
    game->press(XK_x);
    ASSERT_TRUE(attendreSortie(*game, "Pinceau symétrique (demi-tour)"));
    game->press(XK_1);
    cliquer(*game, milieu(8, 2).first, milieu(8, 2).second);
    ASSERT_TRUE(game->waitScene(
        {caseDe(8, 2, c.p1), caseDe(1, 11, c.p2), caseDe(0, 0, c.fond), caseDe(0, 13, c.fond)}));
    // One Ctrl+Z each: the start and its image, then the fill and its image.
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), caseDe(0, 13, c.p2), caseDe(8, 2, c.fond),
                                 caseDe(1, 11, c.fond), caseDe(7, 7, c.clef)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(
        game->waitScene({caseDe(7, 7, c.fond), caseDe(2, 7, c.fond), caseDe(6, 6, c.caisse)}));
    // Back to a simple brush after the three.
    game->press(XK_x);
    ASSERT_TRUE(attendreSortie(*game, "Pinceau simple"));
    game->press(XK_3);
    cliquer(*game, milieu(9, 2).first, milieu(9, 2).second);
    ASSERT_TRUE(
        game->waitScene({caseDe(9, 2, c.caisse), caseDe(9, 11, c.fond), caseDe(0, 2, c.fond)}));
    game->press(XK_Escape);
    game->press(XK_n);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, AStartGoesToOneCellInEveryToolTheLastTheStrokeReaches) {
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    game->press(XK_3);
    glisserAvec(*game, XK_Shift_L, {milieu(4, 2), milieu(4, 8)});
    // A line of player 1's start over the crates: the start at its end, the crates kept.
    game->press(XK_1);
    glisserAvec(*game, XK_Shift_L, {milieu(4, 1), milieu(4, 9)});
    ASSERT_TRUE(game->waitScene({caseDe(4, 9, c.p1), caseDe(4, 2, c.caisse), caseDe(4, 8, c.caisse),
                                 caseDe(4, 1, c.fond), caseDe(0, 0, c.fond)}));
    // A rectangle of player 2's: its last corner only.
    game->press(XK_2);
    glisserAvec(*game, XK_Control_L, {milieu(6, 1), milieu(8, 5)});
    ASSERT_TRUE(game->waitScene(
        {caseDe(8, 5, c.p2), caseDe(6, 1, c.fond), caseDe(8, 1, c.fond), caseDe(0, 13, c.fond)}));
    // By hand across the crates: they stay.
    glisser(*game, {milieu(8, 5), milieu(6, 5), milieu(4, 5), milieu(2, 5)});
    ASSERT_TRUE(
        game->waitScene({caseDe(2, 5, c.p2), caseDe(4, 5, c.caisse), caseDe(8, 5, c.fond)}));
    // A fill: the cell under the mouse, as a click.
    game->press(XK_1);
    game->hover(milieu(7, 3).first, milieu(7, 3).second);
    game->press(XK_f);
    game->hover(875, 350);
    ASSERT_TRUE(attendreSortie(*game, "Départ posé sur une seule case"));
    ASSERT_TRUE(game->waitScene(
        {caseDe(7, 3, c.p1), caseDe(4, 9, c.fond), caseDe(7, 4, c.fond), caseDe(6, 2, c.fond)}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(4, 9, c.p1), caseDe(7, 3, c.fond)}));
    game->press(XK_Escape);
    game->press(XK_n);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace
} // namespace e2e::editeur
