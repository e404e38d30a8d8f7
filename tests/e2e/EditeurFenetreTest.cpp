// The board editor through its real binary: its window's size, the race verdict in the strip and
// the overview of the library.
#include "EditeurFixture.hpp"

namespace {

using namespace e2e;
using namespace e2e::editeur;

TEST_F(EditeurE2E, TheRaceVerdictShowsBesideTheFiguresAndASaveWarnsOfAnUnfairRace) {
    // Each pawn needs both keys to pass the two mines above its diamond, and takes the one at
    // its feet on its first press: then neither can score without opening the way for the
    // other. Fair alone, 16 presses each, but a standoff in the race.
    const std::string impasse = std::string("15000000000052") + "43333333333334" +
                                "43333333333334" + "93333333333339" + std::string(84, '0');
    dir.writeFile("boards.tvl", impasse + "\n");
    auto game = ouvrir();
    const std::vector<Probe> seulJuste{caseDe(1, 0, c.mine), {kEquite.x, kEquite.y, kVert}};
    auto course = [&](Rgb couleur) {
        std::vector<Probe> vu = seulJuste;
        vu.push_back({kCourse.x, kCourse.y, couleur});
        return vu;
    };
    ASSERT_TRUE(game->waitScene(course(kRouge)));
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(
        *game, "Enregistré dans boards.tvl. Attention, plateau 1 : course inéquitable."));

    // One mine fewer on each side: one key is enough, and the faster pawn wins.
    cliquer(*game, 75, 125, 3);
    cliquer(*game, 725, 125, 3);
    ASSERT_TRUE(game->waitScene({caseDe(1, 0, c.fond),
                                 caseDe(1, 13, c.fond),
                                 {kEquite.x, kEquite.y, kVert},
                                 {kCourse.x, kCourse.y, kVert}}));
    // Undone, the standoff is back; redone, the figures known already show again.
    ctrl(*game, XK_z);
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene(course(kRouge)));
    ctrl(*game, XK_y);
    ctrl(*game, XK_y);
    ASSERT_TRUE(game->waitScene(
        {caseDe(1, 0, c.fond), caseDe(1, 13, c.fond), {kCourse.x, kCourse.y, kVert}}));
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Enregistré dans boards.tvl.", 2));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
    // The second save, of a fair board, warns of nothing.
    const std::string sortie = game->process().out();
    EXPECT_EQ(sortie.find("Attention"), sortie.rfind("Attention")) << sortie;
    std::string juste = impasse;
    juste[cellule(1, 0)] = '0';
    juste[cellule(1, 13)] = '0';
    EXPECT_EQ(lire(bibliotheque()), juste + "\n");
}

TEST_F(EditeurE2E, TheWindowOpensAsLargeAsTheScreensUsablePartHoldsInTheBoardsProportions) {
    dir.writeFile("boards.tvl", premier() + "\n");
    // On the bare 1920 x 1080 screen, less a window frame's 16 x 48: scale 1032 / 600.
    auto game = ouvrir();
    EXPECT_EQ(game->window().width, 1634);
    EXPECT_EQ(game->window().height, 1032);
    // The scene fills it: the board's corners and the strip at their places.
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), caseDe(0, 13, c.p2), {946, 590, c.bandeau}}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));

    // A desktop whose panels leave 1920 x 1000: scale 952 / 600.
    struct Zone {
        XScreen ecran;
        Zone() { ecran.setWorkArea(1920, 1000); }
        ~Zone() { ecran.setWorkArea(0, 0); }
    } zone;
    game = ouvrir();
    EXPECT_EQ(game->window().width, 1507);
    EXPECT_EQ(game->window().height, 952);
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), {946, 590, c.bandeau}}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

// The overview's thumbnail of board n (from 0, on the first page): a cell's middle, and the
// middle of its i-th verdict mark (playable, fair alone, fair race, interaction, disputed).
Probe vignette(int n, int ligne, int colonne, Rgb couleur) {
    return {24.0 + 76 * (n % 10) + 4 * colonne + 2, 58.0 + 68 * (n / 10) + 4 * ligne + 2, couleur};
}
Probe marqueDe(int n, int i, Rgb couleur) {
    return {24.0 + 76 * (n % 10) + 56 - 8.5 * (5 - i) + 2 + 3.5, 58.0 + 68 * (n / 10) + 45 + 3.5,
            couleur};
}
constexpr Rgb kBon{0, 170, 0};
constexpr Rgb kMauvais{210, 0, 0};

TEST_F(EditeurE2E, TheOverviewShowsEveryBoardWithItsVerdictsOpensOneAndReordersWithUndo) {
    // Board 2 unfair (player 1 one press further), board 3 with no diamond.
    std::string injuste = second();
    injuste[cellule(5, 0)] = '0';
    injuste[cellule(4, 0)] = '1';
    const std::string sansDiamant = ligneCarte({{cellule(2, 2), '1'}, {cellule(2, 11), '2'}});
    // Board 4: one key both want, between the two mines that guard the diamonds.
    std::string disputee(140, '3');
    disputee.replace(0, 11, "94010502049");
    disputee.replace(14, 11, "03330303330");
    disputee.replace(28, 11, "00000000000");
    const std::string contenu =
        premier() + "\n" + injuste + "\nabc\n" + sansDiamant + "\n" + disputee + "\n";
    dir.writeFile("boards.tvl", contenu);
    auto game = ouvrir();
    game->press(XK_F2);
    const Rgb bleu{40, 70, 230}, rouge{220, 30, 30}, cyan{0, 210, 230}, sol{225, 215, 195};
    ASSERT_TRUE(game->waitScene({vignette(0, 0, 0, bleu),
                                 vignette(0, 0, 13, rouge),
                                 vignette(0, 0, 6, cyan),
                                 vignette(0, 3, 3, sol),
                                 vignette(1, 4, 0, bleu),
                                 vignette(2, 2, 2, bleu),
                                 // Their verdicts, filled in by the searching thread.
                                 marqueDe(0, 0, kBon),
                                 marqueDe(0, 1, kBon),
                                 marqueDe(0, 2, kBon),
                                 marqueDe(1, 0, kBon),
                                 marqueDe(1, 1, kMauvais),
                                 marqueDe(1, 2, kMauvais),
                                 marqueDe(2, 0, kMauvais),
                                 marqueDe(2, 1, {110, 110, 120}),
                                 // Whether the other pawn matters: not on a race of two
                                 // corridors, nor where there is no race; the key both want.
                                 marqueDe(0, 3, {110, 110, 120}),
                                 marqueDe(2, 3, {110, 110, 120}),
                                 marqueDe(3, 3, kBon),
                                 // The chosen board framed.
                                 {24 - 6, 80, c.marque}}));
    // The next board with a problem, then the one after it.
    game->press(XK_p);
    ASSERT_TRUE(game->waitScene({{24 + 76 - 6, 80, c.marque}, {24 - 6, 80, kPanneau}}));
    game->press(XK_p);
    ASSERT_TRUE(game->waitScene({{24 + 152 - 6, 80, c.marque}}));

    // A click opens a board.
    cliquer(*game, vignette(1, 5, 5, sol).x, vignette(1, 5, 5, sol).y);
    ASSERT_TRUE(game->waitScene({caseDe(4, 0, c.p1), caseDe(9, 9, c.caisse)}));
    // A number typed, then Entrée.
    game->press(XK_F2);
    ASSERT_TRUE(game->waitScene({{24 + 76 - 6, 80, c.marque}}));
    game->press(XK_3);
    game->press(XK_Return);
    ASSERT_TRUE(game->waitScene({caseDe(2, 2, c.p1), caseDe(2, 11, c.p2)}));

    // Board 3 moved up twice: first. Undone once: second.
    game->press(XK_F2);
    ctrl(*game, XK_Up);
    ctrl(*game, XK_Up);
    ASSERT_TRUE(game->waitScene({vignette(0, 2, 2, bleu),
                                 vignette(1, 0, 0, bleu),
                                 vignette(2, 4, 0, bleu),
                                 {24 - 6, 80, c.marque}}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({vignette(0, 0, 0, bleu),
                                 vignette(1, 2, 2, bleu),
                                 vignette(2, 4, 0, bleu),
                                 {24 + 76 - 6, 80, c.marque}}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->waitScene({caseDe(2, 2, c.p1)}));
    // Saved: only the boards' lines traded places; the skipped line stayed where it was.
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Non enregistré, plateau 2 : aucun diamant."));
    ctrl(*game, XK_z);
    ctrl(*game, XK_y);
    game->press(XK_Escape);
    ASSERT_TRUE(game->waitScene(panneau()));
    game->press(XK_n);
    ASSERT_TRUE(game->exitsWith(0));
    EXPECT_EQ(lire(bibliotheque()), contenu);
}

TEST_F(EditeurE2E, TheWindowAnswersWhileTheOverviewsSearchesRun) {
    // 500 boards, the diamond beside player 1's start, player 2 in the far corner: all
    // playable and unfair alone. The first three hold ten keys and ten mines in two bands; the
    // others fourteen of each strewn from a fixed sequence, which keep the searching thread tens
    // to hundreds of milliseconds each, so the queue lasts a minute or more.
    std::string contenu;
    std::uint32_t hasard = 1;
    for (int n = 0; n < 500; ++n) {
        const int diamants[] = {cellule(0, 1), cellule(1, 0), cellule(1, 1), cellule(2, 0)};
        std::string plateau =
            ligneCarte({{cellule(0, 0), '1'}, {cellule(9, 13), '2'}, {diamants[n % 4], '9'}});
        for (int k = 0; k < 10 && n < 3; ++k) {
            const bool echange = (n / 4 >> k) & 1;
            plateau[static_cast<std::size_t>(cellule(k % 5 + 2, k + 2))] = echange ? '4' : '5';
            plateau[static_cast<std::size_t>(cellule(k % 4 + 1, 13 - k))] = echange ? '5' : '4';
        }
        // On rows 3 to 8 only: player 2 walks round by the bottom row and the top three.
        for (int pose = 0; pose < 28 && n >= 3;) {
            hasard = hasard * 1103515245u + 12345u;
            const std::size_t k = 42 + (hasard >> 8) % 84;
            if (plateau[k] == '0') {
                plateau[k] = pose++ % 2 == 0 ? '5' : '4';
            }
        }
        contenu += plateau + "\n";
    }
    dir.writeFile("boards.tvl", contenu);
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    game->press(XK_F2);
    // The board shown is searched first; the page's last board waits its turn, its mark orange.
    const Probe enCalcul = marqueDe(69, 0, {230, 120, 0});
    const auto verdicts = [](int n) {
        return std::vector<Probe>{marqueDe(n, 0, kBon), marqueDe(n, 1, kMauvais),
                                  marqueDe(n, 2, kMauvais)};
    };
    std::vector<Probe> vu = verdicts(0);
    vu.push_back(enCalcul);
    ASSERT_TRUE(game->waitScene(vu));
    // Frames keep coming while the queue is searched: a board chosen with a key, the overview
    // closed, a cell hovered, the overview opened again, the page's last board still waiting.
    game->press(XK_Right);
    ASSERT_TRUE(game->waitScene({{24 + 76 - 6, 80, c.marque}, enCalcul}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->waitScene({caseDe(1, 0, c.diamant)}));
    game->hover(425, 425);
    ASSERT_TRUE(game->waitScene({{401, 425, {255, 255, 255}}}));
    game->press(XK_F2);
    ASSERT_TRUE(game->waitScene({{24 + 76 - 6, 80, c.marque}, enCalcul}));
    // The marks fill in, in turn.
    vu = verdicts(1);
    const std::vector<Probe> troisieme = verdicts(2);
    vu.insert(vu.end(), troisieme.begin(), troisieme.end());
    ASSERT_TRUE(game->waitScene(vu));
    // Quitting does not wait for the hundreds of boards still asked for.
    game->press(XK_Escape);
    ASSERT_TRUE(game->waitScene({caseDe(1, 0, c.diamant)}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, TheWindowHasTheGamesIconAndKeepsTheBoardsProportionsWhenResized) {
    dir.writePicture("icone.png", {250, 0, 250}, 48, 48);
    dir.writeFile("boards.tvl", premier() + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    XScreen& ecran = game->screen();
    const WindowInfo f = game->window();
    EXPECT_EQ(ecran.iconSize(f.id), (std::pair{48, 48}));

    // Twice as wide: the scene keeps its shape, 950 by 600 in the middle, black bands beside.
    const int x0 = 10, y0 = 200;
    ecran.move(f.id, x0, y0);
    ecran.resize(f.id, 2 * kSceneWidth, kSceneHeight);
    const int marge = kSceneWidth / 2;
    auto racine = [&](double x, double y) {
        return std::pair{x0 + marge + static_cast<int>(x), y0 + static_cast<int>(y)};
    };
    auto attendre = [&](const std::vector<std::pair<std::pair<int, int>, Rgb>>& points) {
        std::string vu;
        for (auto fin = std::chrono::steady_clock::now() + kTimeout;
             std::chrono::steady_clock::now() < fin;) {
            vu.clear();
            for (const auto& [point, couleur] : points) {
                const Rgb p = ecran.pixel(point.first, point.second);
                if (!(p == couleur)) {
                    vu += "(" + std::to_string(point.first) + ", " + std::to_string(point.second) +
                          ") " + toString(p) + "\n";
                }
            }
            if (vu.empty()) {
                return testing::AssertionSuccess();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return testing::AssertionFailure() << vu;
    };
    const Rgb noir{0, 0, 0};
    ASSERT_TRUE(attendre({{{x0 + 10, y0 + 300}, noir},
                          {{x0 + 2 * kSceneWidth - 10, y0 + 300}, noir},
                          {racine(75, 75), c.p1},
                          {racine(725, 75), c.p2},
                          {racine(946, 300), c.bandeau}}));
    // A click lands on the cell drawn under it.
    game->press(XK_3);
    ecran.click(racine(425, 425).first, racine(425, 425).second);
    ecran.moveTo(x0 + 10, y0 + 10);
    ASSERT_TRUE(attendre({{racine(425, 425), c.caisse}, {racine(375, 425), c.fond}}));
    ctrl(*game, XK_z);
    ASSERT_TRUE(attendre({{racine(425, 425), c.fond}}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace

namespace {

// The routes' dots: player 1's above and left of a cell's middle, player 2's below and right.
constexpr Rgb kRoute1{40, 110, 255};
constexpr Rgb kRoute2{255, 40, 40};
constexpr Rgb kEnjeu{255, 215, 0};

TEST_F(EditeurE2E, VDrawsEachPawnsShortestRouteAndRingsTheKeyBothRoutesTake) {
    // Board 1: each pawn walks row 0 to its diamond. Board 2: both diamonds behind mines, one key
    // at (5, 6) on both pawns' only way.
    std::string cles = ligneCarte({{cellule(9, 0), '1'},
                                   {cellule(9, 13), '2'},
                                   {cellule(0, 6), '9'},
                                   {cellule(0, 7), '9'},
                                   {cellule(5, 6), '5'}});
    for (const int colonne : {5, 6, 7, 8}) {
        cles[static_cast<std::size_t>(cellule(1, colonne))] = '4';
    }
    cles[static_cast<std::size_t>(cellule(0, 5))] = '4';
    cles[static_cast<std::size_t>(cellule(0, 8))] = '4';
    dir.writeFile("boards.tvl", premier() + "\n" + cles + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    game->press(XK_v);
    std::vector<Probe> routes;
    for (int colonne = 1; colonne <= 5; ++colonne) {
        routes.push_back({50.0 * colonne + 66, 66, kRoute1});
    }
    for (int colonne = 8; colonne <= 12; ++colonne) {
        routes.push_back({50.0 * colonne + 84, 84, kRoute2});
    }
    ASSERT_TRUE(game->waitScene(routes));
    ASSERT_TRUE(attendreSortie(*game, "Routes : joueur 1 en bleu"));

    game->press(XK_Page_Down);
    const Probe anneau{50.0 * 6 + 75, 50.0 * 5 + 75 - 22.5, kEnjeu};
    ASSERT_TRUE(game->waitScene({anneau, caseDe(9, 0, c.p1)}));
    game->press(XK_v);
    ASSERT_TRUE(game->waitScene({{anneau.x, anneau.y, c.clef}}));
    game->press(XK_v);
    ASSERT_TRUE(game->waitScene({anneau}));
    ASSERT_TRUE(attendreSortie(*game, "1 clef disputée"));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace

namespace {

TEST_F(EditeurE2E, EveryTextOfTheStripStaysInsideItFromTheSmallestWindowUp) {
    // A board refused, for a long race line; a long message; the shipped boards' key listed.
    dir.writeFile("asset/data/map.tvl", premier() + "\n");
    dir.writeFile("boards.tvl", premier() + "\n" + second() + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    XScreen& ecran = game->screen();
    const WindowInfo f = game->window();
    cliquer(*game, 375, 75, 3);
    cliquer(*game, 425, 75, 3);
    game->press(XK_F5);
    ASSERT_TRUE(attendreSortie(*game, "Essai impossible : aucun diamant."));
    ecran.move(f.id, 0, 0);

    // The smallest window the editor opens, and two larger, each in the scene's proportions.
    for (const int largeur : {950, 1425, 1710}) {
        const int hauteur = largeur * 600 / 950;
        const double s = largeur / 950.0;
        ecran.resize(f.id, largeur, hauteur);
        // The ink of the strip's texts: what is neither its grey nor its separators, under the
        // palette. Read once the strip shows at its new size, its grey at its bottom right.
        const int x0 = static_cast<int>(800 * s) + 1;
        const int y0 = static_cast<int>(150 * s) + 2;
        const int l = largeur - x0;
        const int h = hauteur - y0;
        int droite = -1;
        int bas = -1;
        for (auto fin = std::chrono::steady_clock::now() + kTimeout;
             bas < 0 && std::chrono::steady_clock::now() < fin;) {
            const std::vector<Rgb> zone = ecran.region(x0, y0, l, h);
            if (!(zone.back() == c.bandeau) || !(ecran.pixel(largeur - 1, 0) == c.bandeau)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < l; ++x) {
                    const Rgb p = zone[static_cast<std::size_t>(y * l + x)];
                    if (!(p == c.bandeau) && !(p == Rgb{150, 150, 150})) {
                        droite = std::max(droite, x0 + x);
                        bas = std::max(bas, y0 + y);
                    }
                }
            }
        }
        ASSERT_GE(bas, 0) << largeur << " × " << hauteur << "\n" << game->describe();
        // Inside the strip's margins, and the last key's line drawn near its bottom.
        EXPECT_LE(droite, static_cast<int>(943 * s)) << largeur;
        EXPECT_LE(bas, static_cast<int>(597 * s)) << largeur;
        EXPECT_GE(bas, static_cast<int>(580 * s)) << largeur;
    }
    game->press(XK_Escape);
    game->press(XK_n);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace
