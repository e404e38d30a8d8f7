// The board editor through its real binary on boards of many keys and mines: judged where the
// analysis can, said not judged where it cannot, and saved either way.
#include "EditeurFixture.hpp"

namespace {

using namespace e2e;
using namespace e2e::editeur;

// What the analysis could not judge, in the strip and in the overview's marks.
constexpr Rgb kNonJugeBandeau{110, 50, 160};
constexpr Rgb kNonJugeMarque{150, 80, 210};

// The middle of the i-th verdict mark of board n of the overview's first page.
Probe marque(int n, int i, Rgb couleur) {
    return {24.0 + 76 * (n % 10) + 56 - 8.5 * (5 - i) + 2 + 3.5, 58.0 + 68 * (n / 10) + 45 + 3.5,
            couleur};
}

TEST_F(EditeurE2E, ABoardOfManyKeysAndMinesIsJudgedOrSaidNotJudgedAndSaved) {
    // Player 1 six presses from a diamond, player 2 eight; 21 keys and mines that change
    // nothing in the middle: judged, unfair.
    const std::string vingtEtUn = "10000090000000" + std::string(28, '0') + "00545454545400" +
                                  std::string(14, '0') + "00454545454500" + std::string(14, '0') +
                                  "00000050000000" + std::string(14, '0') + "00000900000002";
    // The same race past three rows of keys, 42 in reach: the game plays it, the analysis does
    // not judge it.
    const std::string quaranteDeux = "10000090000000" + std::string(28, '0') +
                                     std::string(42, '5') + std::string(42, '0') + "00000900000002";
    const std::string contenu = vingtEtUn + "\n" + quaranteDeux + "\n";
    dir.writeFile("boards.tvl", contenu);
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(3, 2, c.clef),
                                 caseDe(3, 3, c.mine),
                                 {kEquite.x, kEquite.y, kRouge},
                                 {kCourse.x, kCourse.y, kRouge}}));
    game->press(XK_Page_Down);
    ASSERT_TRUE(game->waitScene({caseDe(4, 0, c.clef),
                                 {kEquite.x, kEquite.y, kNonJugeBandeau},
                                 {kCourse.x, kCourse.y, kNonJugeBandeau}}));
    // The overview: board 1 playable, unfair alone and in the race; board 2 not judged.
    game->press(XK_F2);
    std::vector<Probe> marques{marque(0, 0, {0, 170, 0}), marque(0, 1, {210, 0, 0}),
                               marque(0, 2, {210, 0, 0})};
    for (int i = 0; i < 5; ++i) {
        marques.push_back(marque(1, i, kNonJugeMarque));
    }
    ASSERT_TRUE(game->waitScene(marques));
    game->press(XK_Escape);
    ASSERT_TRUE(game->waitScene({caseDe(4, 0, c.clef)}));

    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Enregistré dans boards.tvl. Attention, plateau 1 : "
                                      "inéquitable ; plateau 1 : course inéquitable ; plateau 2 "
                                      ": non jugé."));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
    EXPECT_EQ(lire(bibliotheque()), contenu);
}

} // namespace
