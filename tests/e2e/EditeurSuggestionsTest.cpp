// The board editor's suggestions through its real binary: G searches the edits that make a
// contest, Ctrl and a number applies one, Ctrl+Z undoes it; and what the editor calls a contest.
#include "EditeurFixture.hpp"

namespace {

using namespace e2e;
using namespace e2e::editeur;

// Rows drawn from the top-left corner over a board of crates.
std::string rangees(const std::vector<std::string>& lignes) {
    std::string plateau(140, '3');
    for (std::size_t r = 0; r < lignes.size(); ++r) {
        plateau.replace(r * 14, lignes[r].size(), lignes[r]);
    }
    return plateau;
}

// One key, two presses from each start, opens both mines guarding the diamonds; the safe way
// round below is longer. A contest: the first to the key makes the other go round.
const std::string disputee = rangees({"94010502049", "03330303330", "00000000000"});

constexpr Rgb kRetouche{255, 0, 200};

TEST_F(EditeurE2E, GSuggestsTheKeyThatMakesAContestCtrl1PaintsItAndCtrlZUndoesIt) {
    // The key taken away: nothing one pawn does changes the other's race.
    std::string sansClef = disputee;
    sansClef[cellule(0, 5)] = '0';
    dir.writeFile("boards.tvl", sansClef + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 5, c.fond), caseDe(0, 3, c.p1)}));
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(*game, "Recherche des retouches qui font une course disputée"));
    ASSERT_TRUE(attendreSortie(*game, "retouches suggérées, sous le plateau"));
    // The key's cell framed and darkened, the key shown small in its middle, the list under the
    // board.
    const Rgb assombri{51, 34, 17};
    ASSERT_TRUE(game->waitScene({{50.0 * 5 + 50 + 1.5, 75, kRetouche},
                                 caseDe(0, 5, c.clef),
                                 {340, 90, assombri},
                                 {746, 594, kPanneau}}));

    ctrl(*game, XK_1);
    ASSERT_TRUE(attendreSortie(*game, "Retouche 1 appliquée : clef en rangée 1, colonne 6 : "
                                      "disputé, le plus lent gagne "));
    // The key painted over the whole cell; the suggestions gone with the board they were for.
    ASSERT_TRUE(game->waitScene(
        {{50.0 * 5 + 50 + 1.5, 75, c.clef}, {50.0 * 5 + 50 + 8, 60, c.clef}, {60, 556, c.fond}}));
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Enregistré dans boards.tvl."));
    EXPECT_EQ(lire(bibliotheque()), disputee + "\n");

    ctrl(*game, XK_z);
    ASSERT_TRUE(attendreSortie(*game, "Annulé."));
    ASSERT_TRUE(game->waitScene({caseDe(0, 5, c.fond)}));
    // Nothing left to apply once the board changed.
    ctrl(*game, XK_1);
    ASSERT_TRUE(attendreSortie(*game, "Aucune suggestion : G en cherche."));
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Enregistré dans boards.tvl.", 2));
    EXPECT_EQ(lire(bibliotheque()), sansClef + "\n");
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, GAgainHidesTheSuggestionsAndABoardWithNoBetterEditSaysSo) {
    // Already a contest whose figures no edit of one cell betters.
    dir.writeFile("boards.tvl", disputee + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 5, c.clef)}));
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(
        *game, "Déjà une course disputée : aucune retouche d'une case ne fait mieux."));
    ASSERT_TRUE(game->waitScene({{746, 594, kPanneau}}));
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(*game, "Suggestions cachées."));
    ASSERT_TRUE(game->waitScene({{746, 594, c.fond}}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, ASearchLeftBehindByAnEditStopsAndQuittingDoesNotWaitForOne) {
    // Ten keys and ten mines over an open board: its edits take longer to judge than the search
    // may run.
    std::string lourd = ligneCarte({{0, '1'}, {139, '2'}, {67, '9'}});
    for (int k = 0; k < 10; ++k) {
        lourd[static_cast<std::size_t>(14 * (k % 5 + 2) + k + 2)] = '5';
        lourd[static_cast<std::size_t>(14 * (k % 4 + 1) + 13 - k)] = '4';
    }
    dir.writeFile("boards.tvl", lourd + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(*game, "Recherche des retouches"));
    // A crate painted while it runs: the search is for a board no longer on screen.
    peindreCaisse(*game);
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(*game, "Recherche des retouches", 2));
    ASSERT_TRUE(attendreSortie(*game, "sous le plateau"));
    // Only the second search answered.
    const std::string sortie = game->process().out();
    EXPECT_EQ(sortie.find("sous le plateau"), sortie.rfind("sous le plateau")) << sortie;
    // A third one under way when the editor quits.
    game->press(XK_g);
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(*game, "Recherche des retouches", 3));
    ctrl(*game, XK_z);
    ASSERT_TRUE(attendreSortie(*game, "Annulé."));
    game->press(XK_g);
    ASSERT_TRUE(attendreSortie(*game, "Recherche des retouches", 4));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

// The overview's fifth mark of board n (from 0, on the first page).
Probe marqueDispute(int n, Rgb couleur) {
    return {24.0 + 76 * (n % 10) + 56 - 8.5 + 2 + 3.5, 58.0 + 68 * (n / 10) + 45 + 3.5, couleur};
}

TEST_F(EditeurE2E, OnlyAFairRaceOfSomeLengthWhereThePawnsInteractIsMarkedAContest) {
    // Player 1 in 3 presses, player 2 in 11: player 1 wins whoever is slower, so the slower wins
    // half the races. A dash of one press: the first press decides, the slower wins over a
    // third. Both were once called contests; only the key both want is one.
    const std::string inequitable = rangees({"1009", "3333", "20000000000093"});
    const std::string unCoup = rangees({"19333333333392"});
    dir.writeFile("boards.tvl", inequitable + "\n" + unCoup + "\n" + disputee + "\n");
    auto game = ouvrir();
    game->press(XK_F2);
    const Rgb gris{110, 110, 120}, vert{0, 170, 0};
    ASSERT_TRUE(
        game->waitScene({marqueDispute(0, gris), marqueDispute(1, gris), marqueDispute(2, vert)}));
    game->press(XK_Escape);
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace
