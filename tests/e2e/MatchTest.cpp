// The local match through the real game: the board and panel drawn, points, the result dialog,
// another game on a fresh board, and every way back to the menu or out of the game.
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;

// Player 1 starts at (0, 0) with a diamond two cells to its right; player 2 at (9, 13) with a
// diamond two cells to its left; a crate under player 1's start.
std::string plateau() {
    std::string ligne(140, '0');
    ligne[0] = '1';
    ligne[2] = '9';
    ligne[14] = '3';
    ligne[139] = '2';
    ligne[137] = '9';
    return ligne + "\n";
}

// A rectangle of the scene read pixel for pixel, to compare what two frames wrote there.
std::vector<Rgb> zone(Game& game, int x0, int y0, int x1, int y1) {
    std::vector<std::pair<double, double>> points;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            points.emplace_back(x + 0.5, y + 0.5);
        }
    }
    return game.pixels(points);
}

// What a result shows in writing: the winner's number on the dialog and the two score lines.
struct Ecrit {
    std::vector<Rgb> numero, ligne1, ligne2;
};

Ecrit lireEcrit(Game& game) {
    return {zone(game, 400, 310, 445, 362), zone(game, 815, 75, 945, 98),
            zone(game, 815, 100, 945, 123)};
}

class MatchE2E : public testing::Test {
protected:
    MatchE2E() {
        writeMatchFolder(dir, c);
        dir.writeFile("asset/data/map.tvl", plateau());
    }

    // The board as a game starts it: both pawns on their start cells, pieces, border, panel.
    std::vector<Probe> debutDePartie() const {
        return {cellule(0, 0, c.p1),       cellule(9, 13, c.p2),    cellule(0, 2, c.diamant),
                cellule(9, 11, c.diamant), cellule(1, 0, c.caisse), cellule(0, 1, c.fond),
                cellule(5, 5, c.fond),     {10, 10, c.fond},        {790, 590, c.fond},
                {805, 590, c.panneau},     {945, 300, c.panneau},   {940, 595, c.panneau}};
    }

    // The game stopped, `premier` then `second` typed, and the game let go: both keys reach it in
    // one frame.
    void ensemble(Game& game, Key premier, Key second) {
        game.process().suspend();
        game.press(premier);
        game.press(second);
        game.process().resume();
    }

    // The dialog's box over the middle of the board, the panel beside it.
    std::vector<Probe> dialogue(Rgb image) const {
        return {{230, 175, image},  {570, 430, image},  {300, 250, image},
                {220, 175, c.fond}, {582, 430, c.fond}, {805, 590, c.panneau}};
    }

    testing::AssertionResult ouvrirMatch(Game& game) {
        if (auto r = game.waitScene(menuWithSelected(kSolo)); !r) {
            return r;
        }
        game.press(XK_Down);
        if (auto r = game.waitScene(menuWithSelected(kLocal)); !r) {
            return r;
        }
        game.press(XK_Return);
        return game.waitScene(debutDePartie());
    }

    WorkDir dir;
    Couleurs c;
};

TEST_F(MatchE2E, GamesFollowOneAnotherUntilTheDialogSaysNo) {
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(ouvrirMatch(game));

    // Player 1: the crate below its start stops it; a step right, then onto the diamond.
    game.press(XK_s);
    game.press(XK_d);
    ASSERT_TRUE(game.waitScene({cellule(0, 1, c.p1), cellule(0, 0, c.fond), cellule(1, 0, c.caisse),
                                cellule(1, 1, c.fond)}));
    game.press(XK_d);
    std::vector<Probe> victoire1 = dialogue(c.victoire);
    victoire1.push_back(cellule(0, 2, c.p1)); // the final board under the dialog
    victoire1.push_back(cellule(9, 13, c.p2));
    ASSERT_TRUE(game.waitScene(victoire1));

    // The dialog drops moves and letters; Tab switches the mode and the dialog stays.
    for (Key k : {XK_Left, XK_Up, XK_Right, XK_z, XK_q, XK_a, XK_w, XK_x}) {
        game.press(k);
    }
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitScene(victoire1));
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitScene(victoire1));

    // Return: a fresh board, both pawns back on their start cells, player 2 unmoved.
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(debutDePartie()));

    // Player 2 wins the next one with the arrows.
    game.press(XK_Left);
    ASSERT_TRUE(game.waitScene({cellule(9, 12, c.p2)}));
    game.press(XK_Left);
    std::vector<Probe> victoire2 = dialogue(c.victoire);
    victoire2.push_back(cellule(9, 11, c.p2));
    ASSERT_TRUE(game.waitScene(victoire2));

    // Escape in the dialog: back on the menu, the frame still on the local match.
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));

    // A new match; Escape during the game goes straight back to the menu.
    game.press(XK_space);
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));

    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
    EXPECT_EQ(game.process().out(), "");
    EXPECT_EQ(game.errors(), "");
}

// Both pawns one step from their diamonds and both steps in one frame: the first key wins the
// game alone, whichever player it belongs to, and the key behind it moves nothing.
TEST_F(MatchE2E, FirstPawnToArriveWinsWhenBothArriveInOneFrame) {
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(ouvrirMatch(game));
    const auto course = [&](Key premier, Key second, std::vector<Probe> finale) {
        game.press(XK_d);
        game.press(XK_Left);
        if (auto r = game.waitScene({cellule(0, 1, c.p1), cellule(9, 12, c.p2)}); !r) {
            return r;
        }
        ensemble(game, premier, second);
        for (const Probe& p : dialogue(c.victoire)) {
            finale.push_back(p);
        }
        return game.waitScene(finale);
    };

    // Player 1's key first: player 1 on its diamond, player 2 still a step short of its own.
    ASSERT_TRUE(course(XK_d, XK_Left, {cellule(0, 2, c.p1), cellule(9, 12, c.p2)}));
    const Ecrit premier = lireEcrit(game);
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    // Player 2's key first, on the next game.
    ASSERT_TRUE(course(XK_Left, XK_d, {cellule(0, 1, c.p1), cellule(9, 11, c.p2)}));
    const Ecrit second = lireEcrit(game);
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    // Player 1 alone, for what a "1" on the dialog and scores of 2 and 1 look like.
    game.press(XK_d);
    game.press(XK_d);
    std::vector<Probe> seul = dialogue(c.victoire);
    seul.push_back(cellule(0, 2, c.p1));
    ASSERT_TRUE(game.waitScene(seul));
    const Ecrit troisieme = lireEcrit(game);

    EXPECT_TRUE(premier.numero == troisieme.numero) << "the first race does not name player 1";
    EXPECT_FALSE(second.numero == troisieme.numero) << "the second race does not name player 2";
    // Scores: 1-0, then 1-1, then 2-1.
    EXPECT_TRUE(premier.ligne1 == second.ligne1) << "player 1 scored in the second race";
    EXPECT_FALSE(premier.ligne2 == second.ligne2) << "player 2 did not score in the second race";
    EXPECT_FALSE(second.ligne1 == troisieme.ligne1) << "player 1 did not score in the third game";
    EXPECT_TRUE(second.ligne2 == troisieme.ligne2) << "player 2 scored in the third game";

    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
}

TEST_F(MatchE2E, CloseButtonEndsTheGameDuringAGameAndDuringTheDialog) {
    for (bool pendantLeDialogue : {false, true}) {
        SCOPED_TRACE(pendantLeDialogue ? "dialog" : "game");
        Game game(dir);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        ASSERT_TRUE(ouvrirMatch(game));
        if (pendantLeDialogue) {
            game.press(XK_d);
            game.press(XK_d);
            ASSERT_TRUE(game.waitScene(dialogue(c.victoire)));
        }
        game.requestClose();
        ASSERT_TRUE(game.exitsWith(0));
    }
}

TEST_F(MatchE2E, TimeRunningOutEndsTheGameAsADraw) {
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    // The countdown starts once the match is asked for, after this.
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_TRUE(ouvrirMatch(game));
    game.press(XK_d);
    // Sixty seconds of play, then the draw picture over the board as it was left: not later,
    // and not sooner either.
    std::vector<Probe> nul = dialogue(c.nul);
    nul.push_back(cellule(0, 1, c.p1));
    ASSERT_TRUE(game.waitScene(nul, std::chrono::seconds(75)));
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::seconds(60));
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
}

// A point in the frame where time runs out wins the game: the game is stopped as soon as the
// match shows, both of player 1's steps typed, and let go once its countdown is past zero.
// Waiting out the countdown is what this case is about.
TEST_F(MatchE2E, APointInTheFrameWhereTimeRunsOutWinsTheGame) {
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(ouvrirMatch(game));
    const auto debut = std::chrono::steady_clock::now();
    game.process().suspend();
    game.press(XK_d);
    game.press(XK_d);
    std::this_thread::sleep_until(debut + std::chrono::seconds(61));
    game.process().resume();
    std::vector<Probe> victoire = dialogue(c.victoire);
    victoire.push_back(cellule(0, 2, c.p1));
    ASSERT_TRUE(game.waitScene(victoire));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
}

// Blank and short lines among good boards never cost a game: every match start and every game
// of a match shows a good board, and nothing is said.
TEST_F(MatchE2E, BadLinesInTheLibraryNeverEndAMatch) {
    std::string bon = plateau();
    bon.pop_back();
    // Two good lines of seven: a plain draw would land on a bad one five times in seven.
    dir.writeFile("asset/data/map.tvl", "\n" + std::string(139, '9') + "\n" + bon + "\n\r\n" +
                                            "0120009\n" + std::string(60, '0') + "\r\n" + bon);
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(ouvrirMatch(game));
    for (int depart = 0; depart < 10; ++depart) {
        SCOPED_TRACE("match start " + std::to_string(depart));
        game.press(XK_Escape);
        ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
        game.press(XK_Return);
        ASSERT_TRUE(game.waitScene(debutDePartie()));
    }
    for (int partie = 0; partie < 10; ++partie) {
        SCOPED_TRACE("game " + std::to_string(partie));
        game.press(XK_d);
        game.press(XK_d);
        ASSERT_TRUE(game.waitScene(dialogue(c.victoire)));
        game.press(XK_Return);
        ASSERT_TRUE(game.waitScene(debutDePartie()));
    }
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
    EXPECT_EQ(game.process().out(), "");
    EXPECT_EQ(game.errors(), "");
}

TEST_F(MatchE2E, LibraryWithoutAPlayableBoardStartsNoGame) {
    const struct {
        const char* nom;
        const char* contenu; // null: no file
    } cas[] = {{"missing", nullptr},
               {"empty", ""},
               {"blank lines", "\n\r\n"},
               {"short line", "0120009\n"}};
    for (const auto& bibliotheque : cas) {
        SCOPED_TRACE(bibliotheque.nom);
        WorkDir ici;
        writeMenuPictures(ici);
        if (bibliotheque.contenu != nullptr) {
            ici.writeFile("asset/data/map.tvl", bibliotheque.contenu);
        }
        ici.copyFont();
        for (const char* nom : {"map", "P1", "P2"}) {
            ici.writePicture(std::string("asset/img/") + nom + ".png", c.fond);
        }
        Game game(ici);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
        game.press(XK_Down);
        game.press(XK_Return);
        ASSERT_TRUE(game.waitOutput("Aucun plateau jouable dans asset/data/map.tvl\n"));
        ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
        game.press(XK_Return); // and again: the menu stays usable
        ASSERT_TRUE(game.waitOutput("Aucun plateau jouable dans asset/data/map.tvl\n"
                                    "Aucun plateau jouable dans asset/data/map.tvl\n"));
        game.press(XK_Escape);
        ASSERT_TRUE(game.exitsWith(0));
    }
}

// Missing, empty and corrupt files all cost only their picture or text, each with its line.
TEST_F(MatchE2E, UnreadablePicturesAndFontAreReportedInOrderAndPlayGoesOn) {
    const char* fichiers[] = {"icone.png",
                              "asset/img/menu.png",
                              "asset/img/focus.png",
                              "asset/img/map.png",
                              "asset/img/P1.png",
                              "asset/img/P2.png",
                              "asset/img/diamant.png",
                              "asset/img/caisse.png",
                              "asset/img/dialog_victoire.png",
                              "asset/font/police.ttf"};
    const struct {
        const char* nom;
        const char* contenu; // null: no file
    } variantes[] = {{"missing", nullptr}, {"empty", ""}, {"not a picture", "GIF89a garbage"}};
    const std::string attendu = "Erreur lors du chargement de l'icone\n"
                                "Erreur lors du chargement de la texture du menu\n"
                                "Erreur lors du chargement de la texture du focus\n"
                                "Erreur lors du chargement de l'image map.png\n"
                                "Erreur lors du chargement de l'image P1.png\n"
                                "Erreur lors du chargement de l'image P2.png\n"
                                "Erreur de chargement de la police\n"
                                "Erreur lors du chargement de l'image diamant.png\n"
                                "Erreur lors du chargement de l'image caisse.png\n"
                                "Erreur lors du chargement de l'image diamant.png\n";
    for (const auto& v : variantes) {
        SCOPED_TRACE(v.nom);
        WorkDir ici;
        ici.writeFile("asset/data/map.tvl", plateau());
        for (const char* f : fichiers) {
            if (v.contenu != nullptr) {
                ici.writeFile(f, v.contenu);
            }
        }
        Game game(ici);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        game.press(XK_Down);
        game.press(XK_Return);
        ASSERT_TRUE(game.waitOutput(attendu));
        // Nothing shows, yet player 1 still plays: two steps reach the diamond and the dialog.
        game.press(XK_d);
        game.press(XK_d);
        ASSERT_TRUE(game.waitOutput(attendu + "Erreur de chargement de l'image dialog.png\n" +
                                    "Erreur de chargement de la police\n"));
        game.press(XK_Escape);
        game.press(XK_Escape);
        ASSERT_TRUE(game.exitsWith(0));
    }
}

// The board's background and the dialog missing: each draws nothing, so the game's black shows
// where the background was and the final board where the dialog was, never a white area.
TEST_F(MatchE2E, MissingBackgroundAndDialogDrawNothingInTheirPlace) {
    std::filesystem::remove(dir.path() / "asset/img/map.png");
    std::filesystem::remove(dir.path() / "asset/img/dialog_victoire.png");
    c.fond = {0, 0, 0};
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(ouvrirMatch(game));
    game.press(XK_d);
    game.press(XK_d);
    ASSERT_TRUE(game.waitOutput("Erreur lors du chargement de l'image map.png\n"
                                "Erreur de chargement de l'image dialog.png\n"));
    // The dialog's frames look like the board's: a window switch in the dialog shows only them.
    ASSERT_TRUE(game.toggleFullScreen());
    std::vector<Probe> finale = dialogue(c.fond);
    finale.push_back(cellule(0, 2, c.p1));
    finale.push_back(cellule(9, 13, c.p2));
    EXPECT_TRUE(game.waitScene(finale));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
}

} // namespace
