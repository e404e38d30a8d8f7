// The board editor through its real binary: keys and mouse clicks on its window, the board read
// back from the screen, and the library file read back from the disk.
#include "Game.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr const char* kTitre = "Tarvelin board editor";

// The editor's own pictures and strip, each in a plain colour.
struct CouleursEditeur {
    Rgb fond{90, 60, 30};
    Rgb caisse{150, 100, 0};
    Rgb mine{240, 120, 0};
    Rgb clef{250, 250, 0};
    Rgb diamant{0, 220, 220};
    Rgb p1{20, 20, 230};
    Rgb p2{230, 20, 20};
    // Read at the strip's right edge, beside its texts, whatever the font's widths.
    Rgb bandeau{192, 192, 192};
    Rgb marque{255, 190, 0};
};

// Cell k of a board, by its row and column.
constexpr int cellule(int ligne, int colonne) {
    return ligne * 14 + colonne;
}

// Player 1 at (0, 0), player 2 at (0, 13), diamonds at (0, 6) and (0, 7): fair and symmetric.
std::string premier() {
    return ligneCarte({{cellule(0, 0), '1'}, {cellule(0, 13), '2'}, {6, '9'}, {7, '9'}});
}
// The same race on row 5, with a crate at (9, 9).
std::string second() {
    return ligneCarte({{cellule(5, 0), '1'},
                       {cellule(5, 13), '2'},
                       {cellule(5, 6), '9'},
                       {cellule(5, 7), '9'},
                       {cellule(9, 9), '3'}});
}

std::string lire(const fs::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

class EditeurE2E : public testing::Test {
protected:
    EditeurE2E() {
        dir.writePicture("asset/img/map.png", c.fond, 800, 600);
        dir.writePicture("asset/img/caisse.png", c.caisse, 50, 50);
        dir.writePicture("asset/img/mine.png", c.mine, 50, 50);
        dir.writePicture("asset/img/clef.png", c.clef, 50, 50);
        dir.writePicture("asset/img/diamant.png", c.diamant, 50, 50);
        dir.writePicture("asset/img/P1.png", c.p1, 50, 50);
        dir.writePicture("asset/img/P2.png", c.p2, 50, 50);
        dir.copyFont();
    }

    fs::path bibliotheque() const { return dir.path() / "boards.tvl"; }

    // The editor on `fichier` (the default library when empty), its window up and focused.
    std::unique_ptr<Game> ouvrir(const std::string& fichier = "boards.tvl") {
        std::vector<std::string> arguments;
        if (!fichier.empty()) {
            arguments.push_back(fichier);
        }
        auto game = std::make_unique<Game>(dir, TARVELIN_EDITEUR_BIN, arguments, kTitre);
        EXPECT_TRUE(game->waitWindow(Game::Mode::Windowed));
        return game;
    }

    static Probe caseDe(int ligne, int colonne, Rgb couleur) {
        return {50.0 * colonne + 75, 50.0 * ligne + 75, couleur};
    }

    static void ctrl(Game& game, Key touche) {
        game.keyDown(XK_Control_L);
        game.press(touche);
        game.keyUp(XK_Control_L);
    }

    // Polls until the editor's standard output holds `fragment`.
    static testing::AssertionResult attendreSortie(Game& game, const std::string& fragment) {
        const auto limite = std::chrono::steady_clock::now() + kTimeout;
        while (game.process().out().find(fragment) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= limite || !game.process().running()) {
                return testing::AssertionFailure()
                       << "no \"" << fragment << "\" on standard output\n"
                       << game.describe();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return testing::AssertionSuccess();
    }

    // Polls until `fichier` holds `contenu`.
    static testing::AssertionResult attendreFichier(const fs::path& fichier,
                                                    const std::string& contenu) {
        const auto limite = std::chrono::steady_clock::now() + kTimeout;
        while (lire(fichier) != contenu) {
            if (std::chrono::steady_clock::now() >= limite) {
                return testing::AssertionFailure() << fichier << " holds:\n" << lire(fichier);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return testing::AssertionSuccess();
    }

    // A crate painted at (7, 7): something to save.
    void peindreCaisse(Game& game) {
        game.press(XK_3);
        game.click(425, 425);
        ASSERT_TRUE(game.waitScene({caseDe(7, 7, c.caisse)}));
    }

    static testing::AssertionResult enregistrerPuisQuitter(Game& game) {
        ctrl(game, XK_s);
        if (auto r = attendreSortie(game, "Saved to"); !r) {
            return r;
        }
        game.press(XK_Escape);
        return game.exitsWith(0);
    }

    WorkDir dir;
    CouleursEditeur c;
};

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
    game->click(225, 225);
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.caisse)}));

    // One drag paints every cell it crosses, from the keypad's digit too.
    game->press(XK_KP_5);
    game->drag({{175, 275}, {225, 275}, {275, 275}});
    const std::vector<Probe> clefs{caseDe(4, 2, c.clef), caseDe(4, 3, c.clef),
                                   caseDe(4, 4, c.clef)};
    ASSERT_TRUE(game->waitScene(clefs));
    game->click(225, 225, 3);
    ASSERT_TRUE(game->waitScene({caseDe(3, 3, c.fond)}));
    // A start painted elsewhere moves: its old cell becomes floor.
    game->press(XK_1);
    game->click(375, 375);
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
    ASSERT_TRUE(attendreSortie(*game, "Nothing to undo."));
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
    ASSERT_TRUE(attendreSortie(*game, "Board 2 copied."));
    game->press(XK_4);
    game->click(125, 125);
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

TEST_F(EditeurE2E, OpeningAndSavingOddFilesGivesTheSameBytes) {
    const struct {
        const char* nom;
        std::string contenu;
    } cas[] = {
        {"CRLF ends, blank lines, no final line end",
         premier() + "\r\n\r\n" + second() + "\r\n\n" + second()},
        {"byte-order mark, short line, other characters and bytes",
         "\xEF\xBB\xBF" + premier() + "\n0123\n" + std::string(140, 'x') + "\n\x80\xff\n" +
             second() + "1234\n"},
        {"CR-only line ends", premier() + "\r" + second() + "\r"},
    };
    for (const auto& [nom, contenu] : cas) {
        SCOPED_TRACE(nom);
        dir.writeFile("boards.tvl", contenu);
        fs::remove(dir.path() / "boards.tvl~");
        auto game = ouvrir();
        ASSERT_TRUE(game->waitScene({{946, 300, c.bandeau}}));
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        EXPECT_EQ(lire(bibliotheque()), contenu);
        EXPECT_EQ(lire(dir.path() / "boards.tvl~"), contenu);
    }
    // The lines left alone are reported with their line numbers: the byte-order mark, a short
    // line, other characters, other bytes, a long line; a file cut by CRs only. Past 500 lines,
    // that the game plays none of the rest.
    std::string longue;
    for (int i = 0; i < 501; ++i) {
        longue += premier() + "\n";
    }
    const struct {
        const std::string& contenu;
        std::vector<std::string> lignes;
    } rapports[] = {
        {cas[1].contenu,
         {"boards.tvl: ligne 1 : marque", "boards.tvl: ligne 2 : trop courte",
          "boards.tvl: ligne 3 : caract", "boards.tvl: ligne 4 : caract",
          "boards.tvl: ligne 5 : trop longue"}},
        {cas[2].contenu, {"boards.tvl: ligne 1 : fin de ligne CR seule"}},
        {longue, {"boards.tvl: the game reads the first 500 lines only"}},
    };
    for (const auto& [contenu, lignes] : rapports) {
        dir.writeFile("boards.tvl", contenu);
        auto game = ouvrir();
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
        const std::string erreurs = game->process().err();
        for (const std::string& ligne : lignes) {
            EXPECT_NE(erreurs.find(ligne), std::string::npos) << ligne << " in:\n" << erreurs;
        }
    }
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

TEST_F(EditeurE2E, RefusesToSaveAnUnplayableBoardAndSavesAnUnfairOne) {
    std::string sansDiamant = second();
    sansDiamant[cellule(5, 6)] = '0';
    sansDiamant[cellule(5, 7)] = '0';
    std::string sansDepart = second();
    sansDepart[cellule(5, 13)] = '0';
    std::string deuxDeparts = second();
    deuxDeparts[cellule(7, 7)] = '1';
    // Player 2 walled in by crates in the corner.
    std::string mure = second();
    mure[cellule(4, 13)] = '3';
    mure[cellule(6, 13)] = '3';
    mure[cellule(5, 12)] = '3';
    const struct {
        std::string plateau;
        const char* message;
    } cas[] = {
        {sansDiamant, "Not saved: board 2: no diamond."},
        {sansDepart, "Not saved: board 2: no start for player 2."},
        {deuxDeparts, "Not saved: board 2: several starts for player 1."},
        {mure, "Not saved: board 2: player 2 cannot score."},
    };
    for (const auto& [plateau, message] : cas) {
        SCOPED_TRACE(message);
        const std::string contenu = premier() + "\n" + plateau + "\n";
        dir.writeFile("boards.tvl", contenu);
        auto game = ouvrir();
        // An edit elsewhere, so that there is something to save.
        game->press(XK_3);
        game->click(425, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse)}));
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreSortie(*game, message));
        game->press(XK_Escape);
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), contenu);
        EXPECT_FALSE(fs::exists(dir.path() / "boards.tvl~"));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
            << "only the library and the asset folder";
    }

    // Player 1 one press further from the diamond than player 2: saved, with the warning.
    std::string injuste = second();
    injuste[cellule(5, 0)] = '0';
    injuste[cellule(4, 0)] = '1';
    dir.writeFile("boards.tvl", premier() + "\n" + injuste + "\n");
    auto game = ouvrir();
    game->press(XK_3);
    game->click(425, 425);
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Saved to boards.tvl. Warning: 1 board is unfair."));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
    std::string peint = premier();
    peint[cellule(7, 7)] = '3';
    EXPECT_EQ(lire(bibliotheque()), peint + "\n" + injuste + "\n");
}

TEST_F(EditeurE2E, QuittingWithUnsavedChangesTakesASecondEscapeOrClose) {
    const std::string contenu = premier() + "\n";
    dir.writeFile("boards.tvl", contenu);
    {
        // Nothing changed: one Escape quits.
        auto game = ouvrir();
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
    }
    for (const bool fermer : {false, true}) {
        SCOPED_TRACE(fermer ? "close button" : "Escape");
        auto game = ouvrir();
        game->press(XK_3);
        game->click(425, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse)}));
        fermer ? game->requestClose() : game->press(XK_Escape);
        ASSERT_TRUE(attendreSortie(*game, "Unsaved changes!"));
        EXPECT_FALSE(game->process().waitExit(std::chrono::milliseconds(300)).has_value());
        fermer ? game->press(XK_Escape) : game->requestClose();
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), contenu);
    }
    {
        // Undoing every change leaves nothing unsaved.
        auto game = ouvrir();
        game->press(XK_3);
        game->click(425, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse)}));
        ctrl(*game, XK_z);
        ASSERT_TRUE(attendreSortie(*game, "Undone."));
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
    }
}

TEST_F(EditeurE2E, AFileThatCannotBeReadEndsWithOneLineAndWritesNothing) {
    fs::create_directory(dir.path() / "dossier.tvl");
    fs::create_symlink("/dev/zero", dir.path() / "sans-fin.tvl");
    // A pipe nobody writes to: opening it to read would wait for ever.
    ASSERT_EQ(mkfifo((dir.path() / "tuyau.tvl").c_str(), 0644), 0);
    for (const char* fichier : {"dossier.tvl", "sans-fin.tvl", "tuyau.tvl"}) {
        SCOPED_TRACE(fichier);
        Game game(dir, TARVELIN_EDITEUR_BIN, {fichier}, kTitre);
        ASSERT_TRUE(game.exitsWith(1));
        const std::string erreurs = game.process().err();
        EXPECT_NE(erreurs.find(fichier), std::string::npos) << erreurs;
        EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
        EXPECT_FALSE(fs::exists(dir.path() / (std::string(fichier) + "~")));
    }
    if (geteuid() != 0) {
        dir.writeFile("ferme.tvl", premier() + "\n");
        fs::permissions(dir.path() / "ferme.tvl", fs::perms::none);
        Game game(dir, TARVELIN_EDITEUR_BIN, {"ferme.tvl"}, kTitre);
        EXPECT_TRUE(game.exitsWith(1));
    }
}

TEST_F(EditeurE2E, AMissingFileOpensAsOneEmptyBoardAndIsCreatedOnSave) {
    // A link that leads nowhere yet is the same: the file is made where it leads.
    fs::create_symlink("plateaux/boards.tvl", dir.path() / "lien.tvl");
    const struct {
        const char* argument;
        const char* cree;
    } cas[] = {{"nouveau/boards.tvl", "nouveau/boards.tvl"}, {"lien.tvl", "plateaux/boards.tvl"}};
    for (const auto& [argument, cree] : cas) {
        SCOPED_TRACE(argument);
        auto game = ouvrir(argument);
        ASSERT_TRUE(
            game->waitScene({caseDe(0, 0, c.fond), caseDe(9, 13, c.fond), {946, 300, c.bandeau}}));
        // Nothing to lose yet: one Escape would quit. Paint a playable board instead.
        for (const auto& [touche, x, y] : {std::tuple{XK_1, 75, 75}, std::tuple{XK_2, 725, 75},
                                           std::tuple{XK_9, 375, 75}, std::tuple{XK_9, 425, 75}}) {
            game->press(touche);
            game->click(x, y);
        }
        ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), caseDe(0, 13, c.p2),
                                     caseDe(0, 6, c.diamant), caseDe(0, 7, c.diamant)}));
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        EXPECT_EQ(lire(dir.path() / cree), premier() + "\n");
        EXPECT_FALSE(fs::exists(dir.path() / (std::string(cree) + "~")));
    }
    EXPECT_TRUE(fs::is_symlink(dir.path() / "lien.tvl"));
}

TEST_F(EditeurE2E, ASaveNeverWritesOverWhatAnotherProgramChangedUnlessAskedTwice) {
    const fs::path copie = dir.path() / "boards.tvl~";
    std::string peint = premier();
    peint[cellule(7, 7)] = '3';
    {
        dir.writeFile("boards.tvl", premier() + "\n");
        auto game = ouvrir();
        peindreCaisse(*game);
        // Meanwhile, another program appends a board.
        std::ofstream(bibliotheque(), std::ios::binary | std::ios::app) << second() << "\n";
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreSortie(*game, "un autre programme a modifié le fichier"));
        EXPECT_EQ(lire(bibliotheque()), premier() + "\n" + second() + "\n");
        EXPECT_FALSE(fs::exists(copie));
        // Asked again: written over, what the other program wrote kept as the backup.
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreFichier(bibliotheque(), peint + "\n"));
        EXPECT_EQ(lire(copie), premier() + "\n" + second() + "\n");
        // The editor's own save is no change by another program: the next one goes through.
        game->press(XK_4);
        game->click(475, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 8, c.mine)}));
        ctrl(*game, XK_s);
        std::string deuxFois = peint;
        deuxFois[cellule(7, 8)] = '4';
        ASSERT_TRUE(attendreFichier(bibliotheque(), deuxFois + "\n"));
        EXPECT_EQ(lire(copie), peint + "\n");
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
    }
    {
        fs::remove(copie);
        dir.writeFile("boards.tvl", premier() + "\n");
        auto game = ouvrir();
        peindreCaisse(*game);
        // Another editor saves its own library in its place.
        dir.writeFile("autre.tvl", second() + "\n");
        fs::rename(dir.path() / "autre.tvl", bibliotheque());
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreSortie(*game, "Ctrl+R pour le relire"));
        ctrl(*game, XK_r);
        ASSERT_TRUE(attendreSortie(*game, "Relu"));
        ASSERT_TRUE(game->waitScene({caseDe(5, 0, c.p1), caseDe(9, 9, c.caisse),
                                     caseDe(7, 7, c.fond), caseDe(0, 0, c.fond)}));
        // Nothing unsaved any more: one Escape quits.
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), second() + "\n");
        EXPECT_FALSE(fs::exists(copie));
    }
}

TEST_F(EditeurE2E, RefusesToSaveOverAReadOnlyFileOrAnotherUsersFile) {
    const std::string contenu = premier() + "\n";
    const struct {
        const char* nom;
        fs::perms droits;
        bool autre;
        const char* message;
    } cas[] = {
        {"mode 444", fs::perms(0444), false, "boards.tvl est en lecture seule"},
        {"another user's file", fs::perms(0666), true,
         "boards.tvl appartient à un autre utilisateur"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove(bibliotheque());
        dir.writeFile("boards.tvl", contenu);
        fs::permissions(bibliotheque(), c.droits);
        if (c.autre && chown(bibliotheque().c_str(), 65534, 65534) != 0) {
            GTEST_SKIP() << "giving a file to another user takes root";
        }
        auto game = ouvrir();
        peindreCaisse(*game);
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreSortie(*game, c.message));
        game->press(XK_Escape);
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), contenu);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
            << "only the library and the asset folder";
    }
}

TEST_F(EditeurE2E, AFileOfJunkOpensInTimeLinearInItsLines) {
    // Each line is reported, and the strip sums them up: this once took minutes.
    std::string junk;
    for (int i = 0; i < 200000; ++i) {
        junk += "x\n";
    }
    dir.writeFile("boards.tvl", junk);
    Game game(dir, TARVELIN_EDITEUR_BIN, {"boards.tvl"}, kTitre);
    ASSERT_TRUE(game.waitWindow(Game::Mode::Windowed, std::chrono::minutes(1)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
    const std::string erreurs = game.process().err();
    std::size_t courtes = 0;
    for (auto n = erreurs.find(": trop courte"); n != std::string::npos;
         n = erreurs.find(": trop courte", n + 1)) {
        ++courtes;
    }
    EXPECT_EQ(courtes, 200000u);
    EXPECT_NE(erreurs.find("boards.tvl: ligne 200000 : trop courte"), std::string::npos);
}

} // namespace
