// The board editor through its real binary: keys and mouse clicks on its window, the board read
// back from the screen, and the library file read back from the disk.
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The window's title: the file's name, then the program's.
constexpr const char* kTitre = "boards.tvl - Éditeur de plateaux Tarvelin";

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

// The panels drawn over the board.
constexpr Rgb kPanneau{24, 32, 56};

// The strip's lights, beside the fairness of each player alone and beside the race of both.
struct Voyant {
    double x, y;
};
constexpr Voyant kEquite{936, 220};
constexpr Voyant kCourse{936, 288};
constexpr Rgb kVert{0, 110, 0};
constexpr Rgb kRouge{170, 0, 0};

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

// The throw-away folders of tries go where the test can watch them: TMPDIR, for the test and the
// programs it starts, is a folder of the test's own until the end of the scope.
struct DossierEssais {
    explicit DossierEssais(const WorkDir& dir) : chemin(dir.path() / "tmp") {
        fs::create_directory(chemin);
        const char* valeur = std::getenv("TMPDIR");
        ancien = valeur != nullptr ? std::optional<std::string>(valeur) : std::nullopt;
        setenv("TMPDIR", chemin.c_str(), 1);
    }
    ~DossierEssais() { ancien ? setenv("TMPDIR", ancien->c_str(), 1) : unsetenv("TMPDIR"); }
    DossierEssais(const DossierEssais&) = delete;
    DossierEssais& operator=(const DossierEssais&) = delete;

    fs::path chemin;
    std::optional<std::string> ancien;
};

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

    // The panel over the board (help, question, try), where no text reaches: its margins.
    static std::vector<Probe> panneau() {
        return {
            {30, 30, kPanneau}, {770, 570, kPanneau}, {30, 570, kPanneau}, {770, 300, kPanneau}};
    }

    static Probe caseDe(int ligne, int colonne, Rgb couleur) {
        return {50.0 * colonne + 75, 50.0 * ligne + 75, couleur};
    }

    // A click or a drag on the board, then the pointer off it: the cell under the pointer shows
    // the chosen piece over what it holds.
    static void cliquer(Game& game, double x, double y, unsigned bouton = 1) {
        game.click(x, y, bouton);
        game.hover(875, 350);
    }
    static void glisser(Game& game, const std::vector<std::pair<double, double>>& points) {
        game.drag(points);
        game.hover(875, 350);
    }

    static void ctrl(Game& game, Key touche) {
        game.keyDown(XK_Control_L);
        game.press(touche);
        game.keyUp(XK_Control_L);
    }

    // Polls until the editor's standard output holds `fragment`, `fois` times.
    static testing::AssertionResult attendreSortie(Game& game, const std::string& fragment,
                                                   int fois = 1) {
        const auto limite = std::chrono::steady_clock::now() + kTimeout;
        auto compte = [&] {
            const std::string sortie = game.process().out();
            int n = 0;
            for (auto i = sortie.find(fragment); i != std::string::npos;
                 i = sortie.find(fragment, i + 1)) {
                ++n;
            }
            return n;
        };
        while (compte() < fois) {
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
        cliquer(game, 425, 425);
        ASSERT_TRUE(game.waitScene({caseDe(7, 7, c.caisse)}));
    }

    static testing::AssertionResult enregistrerPuisQuitter(Game& game) {
        ctrl(game, XK_s);
        if (auto r = attendreSortie(game, "Enregistré dans"); !r) {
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
        // One line for the game, which plays its first 140 cells: the first board.
        {"CR-only line ends", premier() + "\r" + second() + "\r"},
    };
    for (const auto& [nom, contenu] : cas) {
        SCOPED_TRACE(nom);
        dir.writeFile("boards.tvl", contenu);
        fs::remove(dir.path() / "boards.tvl~");
        auto game = ouvrir();
        ASSERT_TRUE(game->waitScene({{946, 300, c.bandeau}}));
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        EXPECT_EQ(lire(dir.path() / "boards.tvl~"), contenu);
        EXPECT_EQ(lire(bibliotheque()), contenu);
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
         {"boards.tvl : ligne 1 : marque", "boards.tvl : ligne 2 : trop courte",
          "boards.tvl : ligne 3 : caract", "boards.tvl : ligne 4 : caract",
          "boards.tvl : ligne 5 : trop longue"}},
        {cas[2].contenu, {"boards.tvl : ligne 1 : fin de ligne CR seule"}},
        {longue, {"boards.tvl : le jeu ne lit que les 500 premières lignes"}},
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
        {sansDiamant, "Non enregistré, plateau 2 : aucun diamant."},
        {sansDepart, "Non enregistré, plateau 2 : aucun départ pour le joueur 2."},
        {deuxDeparts, "Non enregistré, plateau 2 : plusieurs départs pour le joueur 1."},
        {mure, "Non enregistré, plateau 2 : le joueur 2 ne peut pas marquer."},
    };
    for (const auto& [plateau, message] : cas) {
        SCOPED_TRACE(message);
        const std::string contenu = premier() + "\n" + plateau + "\n";
        dir.writeFile("boards.tvl", contenu);
        auto game = ouvrir();
        // An edit elsewhere, so that there is something to save.
        game->press(XK_3);
        cliquer(*game, 425, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse)}));
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreSortie(*game, message));
        game->press(XK_Escape);
        ASSERT_TRUE(attendreSortie(*game, "Changements non enregistrés"));
        game->press(XK_n);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), contenu);
        EXPECT_FALSE(fs::exists(dir.path() / "boards.tvl~"));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
            << "only the library and the asset folder";
    }

    // Player 1 one press further from the diamond than player 2: saved, with the warning; one
    // press behind, it cannot win the race either.
    std::string injuste = second();
    injuste[cellule(5, 0)] = '0';
    injuste[cellule(4, 0)] = '1';
    // The warning names the boards.
    dir.writeFile("boards.tvl",
                  premier() + "\n" + injuste + "\n" + second() + "\n" + injuste + "\n");
    auto game = ouvrir();
    game->press(XK_3);
    cliquer(*game, 425, 425);
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Enregistré dans boards.tvl. Attention, plateaux 2 et 4 : "
                                      "inéquitables ; plateaux 2 et 4 : course inéquitable."));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
    std::string peint = premier();
    peint[cellule(7, 7)] = '3';
    EXPECT_EQ(lire(bibliotheque()),
              peint + "\n" + injuste + "\n" + second() + "\n" + injuste + "\n");
}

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

TEST_F(EditeurE2E, QuittingWithUnsavedChangesAsksWhetherToSaveForEscapeAndCloseAlike) {
    const std::string contenu = premier() + "\n";
    std::string peint = premier();
    peint[cellule(7, 7)] = '3';
    dir.writeFile("boards.tvl", contenu);
    {
        // Nothing changed: one Escape quits.
        auto game = ouvrir();
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
    }
    // Each way of asking to quit opens the question; Escape goes back to the board with the
    // change kept, and asking again takes the answer: quit without saving, or save then quit.
    for (const bool fermer : {false, true}) {
        SCOPED_TRACE(fermer ? "close button" : "Escape");
        dir.writeFile("boards.tvl", contenu);
        auto game = ouvrir();
        game->press(XK_3);
        cliquer(*game, 425, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse)}));
        auto demander = [&] { fermer ? game->requestClose() : game->press(XK_Escape); };
        demander();
        ASSERT_TRUE(game->waitScene(panneau()));
        game->press(XK_Escape);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse), caseDe(1, 1, c.fond)}));
        EXPECT_TRUE(game->process().running());
        demander();
        ASSERT_TRUE(game->waitScene(panneau()));
        game->press(fermer ? XK_Return : XK_n);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), fermer ? peint + "\n" : contenu);
    }
    {
        // Undoing every change leaves nothing unsaved.
        dir.writeFile("boards.tvl", contenu);
        auto game = ouvrir();
        game->press(XK_3);
        cliquer(*game, 425, 425);
        ASSERT_TRUE(game->waitScene({caseDe(7, 7, c.caisse)}));
        ctrl(*game, XK_z);
        ASSERT_TRUE(attendreSortie(*game, "Annulé."));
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
            cliquer(*game, x, y);
        }
        ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1), caseDe(0, 13, c.p2),
                                     caseDe(0, 6, c.diamant), caseDe(0, 7, c.diamant)}));
        ASSERT_TRUE(enregistrerPuisQuitter(*game));
        EXPECT_EQ(lire(dir.path() / cree), premier() + "\n");
        EXPECT_FALSE(fs::exists(dir.path() / (std::string(cree) + "~")));
    }
    EXPECT_TRUE(fs::is_symlink(dir.path() / "lien.tvl"));
}

TEST_F(EditeurE2E, ASaveNeverWritesOverWhatAnotherProgramChangedUnlessThePlayerSaysSo) {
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
        ASSERT_TRUE(game->waitScene(panneau()));
        EXPECT_EQ(lire(bibliotheque()), premier() + "\n" + second() + "\n");
        EXPECT_FALSE(fs::exists(copie));
        // Back to the board, nothing written; asked again and answered: written over, what the
        // other program wrote kept as the backup.
        game->press(XK_Escape);
        ASSERT_TRUE(attendreSortie(*game, "le fichier n'est pas écrit"));
        ctrl(*game, XK_s);
        ASSERT_TRUE(attendreSortie(*game, "un autre programme a modifié le fichier", 2));
        EXPECT_EQ(lire(bibliotheque()), premier() + "\n" + second() + "\n");
        game->press(XK_Return);
        ASSERT_TRUE(attendreFichier(bibliotheque(), peint + "\n"));
        EXPECT_EQ(lire(copie), premier() + "\n" + second() + "\n");
        // The editor's own save is no change by another program: the next one goes through.
        game->press(XK_4);
        cliquer(*game, 475, 425);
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
        ASSERT_TRUE(attendreSortie(*game, "un autre programme a modifié le fichier"));
        ASSERT_TRUE(game->waitScene(panneau()));
        game->press(XK_r);
        ASSERT_TRUE(attendreSortie(*game, "Relu"));
        ASSERT_TRUE(game->waitScene({caseDe(5, 0, c.p1), caseDe(9, 9, c.caisse),
                                     caseDe(7, 7, c.fond), caseDe(0, 0, c.fond)}));
        // Nothing unsaved any more: one Escape quits.
        game->press(XK_Escape);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), second() + "\n");
        EXPECT_FALSE(fs::exists(copie));
    }
    {
        // Saving on quitting: once the player says to write over, the editor quits too.
        dir.writeFile("boards.tvl", premier() + "\n");
        auto game = ouvrir();
        peindreCaisse(*game);
        std::ofstream(bibliotheque(), std::ios::binary | std::ios::app) << second() << "\n";
        game->press(XK_Escape);
        ASSERT_TRUE(game->waitScene(panneau()));
        game->press(XK_Return);
        ASSERT_TRUE(attendreSortie(*game, "un autre programme a modifié le fichier"));
        EXPECT_TRUE(game->process().running());
        game->press(XK_Return);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), peint + "\n");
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
        ASSERT_TRUE(game->waitScene(panneau()));
        game->press(XK_n);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_EQ(lire(bibliotheque()), contenu);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
            << "only the library and the asset folder";
    }
}

TEST_F(EditeurE2E, AFileOfJunkOpensInTimeLinearInItsLinesWithABoundedReport) {
    // This once took minutes, and wrote a line of report for each line.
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
    // The first lines, then a count of the others: a screenful, never a flood.
    EXPECT_EQ(courtes, 20u);
    EXPECT_NE(erreurs.find("tarvelin-editeur : boards.tvl : ligne 20 : trop courte"),
              std::string::npos)
        << erreurs.substr(0, 2000);
    EXPECT_NE(erreurs.find("boards.tvl : et 199980 autres lignes qui ne sont pas des plateaux"),
              std::string::npos)
        << erreurs.substr(0, 2000);
    EXPECT_LT(erreurs.size(), 8000u);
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

TEST_F(EditeurE2E, ALibraryWithNoBoardIsNotSaved) {
    const std::string contenu = premier() + "\nabc\n";
    dir.writeFile("boards.tvl", contenu);
    auto game = ouvrir();
    ctrl(*game, XK_Delete);
    ASSERT_TRUE(attendreSortie(*game, "Plateau 1 supprimé. Ctrl+Z le rétablit."));
    ctrl(*game, XK_s);
    ASSERT_TRUE(attendreSortie(*game, "Non enregistré, la bibliothèque n'a aucun plateau"));
    game->press(XK_Escape);
    ASSERT_TRUE(game->waitScene(panneau()));
    game->press(XK_Return);
    ASSERT_TRUE(attendreSortie(*game, "Ctrl+N en crée un.", 2));
    EXPECT_TRUE(game->process().running());
    // Undone, the board is back, and saved.
    ctrl(*game, XK_z);
    ASSERT_TRUE(game->waitScene({caseDe(0, 0, c.p1)}));
    EXPECT_EQ(lire(bibliotheque()), contenu);
    EXPECT_FALSE(fs::exists(dir.path() / "boards.tvl~"));
    ASSERT_TRUE(enregistrerPuisQuitter(*game));
    EXPECT_EQ(lire(bibliotheque()), contenu);
}

TEST_F(EditeurE2E, ArgumentsHelpVersionAndUnknownOptions) {
    const struct {
        std::vector<std::string> arguments;
        int statut;
        const char* sortie;
        const char* erreurs;
    } cas[] = {
        {{"--help"}, 0, "Utilisation : tarvelin-editeur [--livres LIVRES] [--] [FICHIER]", ""},
        // The installed command's default file as well as the bare program's.
        {{"--help"}, 0, "~/.local/share/tarvelin/plateaux.tvl", ""},
        {{"--help"}, 0, "asset/data/map.tvl de ce dossier", ""},
        {{"--version"}, 0, "tarvelin-editeur ", ""},
        {{"--aide"},
         2,
         "",
         "tarvelin-editeur : option inconnue ou incomplète : --aide\nUtilisation : "},
        {{"-x", "boards.tvl"}, 2, "", "Utilisation : "},
        {{"--livres"}, 2, "", "Utilisation : "},
        {{"a.tvl", "b.tvl"}, 2, "", "tarvelin-editeur : un seul FICHIER"},
    };
    for (const auto& [arguments, statut, sortie, erreurs] : cas) {
        SCOPED_TRACE(arguments.front());
        Game game(dir, TARVELIN_EDITEUR_BIN, arguments, kTitre);
        ASSERT_TRUE(game.exitsWith(statut));
        EXPECT_NE(game.process().out().find(sortie), std::string::npos) << game.process().out();
        EXPECT_NE(game.process().err().find(erreurs), std::string::npos) << game.process().err();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no file made, only the asset folder";

    // After --, a name starting with a dash is the file.
    dir.writeFile("-lib.tvl", premier() + "\n");
    Game game(dir, TARVELIN_EDITEUR_BIN, {"--", "-lib.tvl"},
              "-lib.tvl - Éditeur de plateaux Tarvelin");
    ASSERT_TRUE(game.waitWindow(Game::Mode::Windowed));
    ASSERT_TRUE(game.waitScene({caseDe(0, 0, c.p1)}));
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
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

TEST_F(EditeurE2E, F5PlaysExactlyTheBoardOnScreenInTheRealGameAndComesBackWithNothingLost) {
    writeMenuPictures(dir);
    const DossierEssais essais(dir);
    const fs::path& temporaire = essais.chemin;

    const std::string contenu = premier() + "\n" + second() + "\n";
    dir.writeFile("boards.tvl", contenu);
    auto game = ouvrir();
    // An unplayable board is refused, as a save is, and starts nothing.
    ctrl(*game, XK_n);
    game->press(XK_F5);
    ASSERT_TRUE(attendreSortie(*game, "Essai impossible : aucun départ pour le joueur 1."));
    EXPECT_TRUE(fs::is_empty(temporaire));
    ctrl(*game, XK_z);

    // Board 2 with a crate painted and not saved.
    game->press(XK_Page_Down);
    game->press(XK_3);
    cliquer(*game, 175, 175);
    ASSERT_TRUE(game->waitScene({caseDe(2, 2, c.caisse), caseDe(5, 0, c.p1)}));
    std::string joue = second();
    joue[cellule(2, 2)] = '3';
    game->press(XK_F5);
    ASSERT_TRUE(attendreSortie(*game, "Essai du plateau 2 dans le jeu."));

    // The game's own window, full-screen: its menu, then a local match on the only board.
    XScreen& ecran = game->screen();
    WindowInfo jeu;
    const auto limite = std::chrono::steady_clock::now() + kTimeout;
    while (jeu.id == 0 && std::chrono::steady_clock::now() < limite) {
        for (const WindowInfo& f : ecran.topLevelWindows("Tarvelin")) {
            if (f.viewable && f.width == ecran.width() && f.height == ecran.height()) {
                jeu = f;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(jeu.id, 0u) << game->describe();
    const std::vector<fs::path> dossiers(fs::directory_iterator(temporaire),
                                         fs::directory_iterator{});
    ASSERT_EQ(dossiers.size(), 1u);
    EXPECT_EQ(lire(dossiers[0] / "asset/data/map.tvl"), joue + "\n");
    // Copies, not links: links need special rights on Windows.
    for (const char* copie : {"asset/img", "asset/img/P1.png", "asset/font/police.ttf"}) {
        EXPECT_FALSE(fs::is_symlink(dossiers[0] / copie)) << copie;
        EXPECT_TRUE(fs::exists(dossiers[0] / copie)) << copie;
    }
    // The scene stretched over the screen.
    auto scene = [&](double x, double y) {
        return ecran.pixel(static_cast<int>((x + 0.5) * ecran.width() / kSceneWidth),
                           static_cast<int>((y + 0.5) * ecran.height() / kSceneHeight));
    };
    auto attendreCouleur = [&](double x, double y, Rgb couleur) {
        for (auto fin = std::chrono::steady_clock::now() + kTimeout;
             std::chrono::steady_clock::now() < fin;) {
            if (scene(x, y) == couleur) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    // The menu, then a local match once its entry is framed.
    ecran.focus(jeu.id);
    ASSERT_TRUE(attendreCouleur(475, kFrameTop[kSolo] + 20, Palette().frame));
    ecran.press(XK_Down);
    ASSERT_TRUE(attendreCouleur(475, kFrameTop[kLocal] + 25, Palette().frame));
    ecran.press(XK_Return);
    // Every cell of the board checked.
    auto couleurDe = [&](char piece) {
        switch (piece) {
        case '1':
            return c.p1;
        case '2':
            return c.p2;
        case '3':
            return c.caisse;
        case '9':
            return c.diamant;
        default:
            return c.fond;
        }
    };
    std::string vu;
    for (auto fin = std::chrono::steady_clock::now() + kTimeout;
         std::chrono::steady_clock::now() < fin;) {
        vu.clear();
        bool pareil = true;
        for (int k = 0; k < 140; ++k) {
            const Rgb pixel = scene(50.0 * (k % 14) + 75, 50.0 * (k / 14) + 75);
            const Rgb attendu = couleurDe(joue[static_cast<std::size_t>(k)]);
            const bool proche = std::abs(pixel.r - attendu.r) <= 8 &&
                                std::abs(pixel.g - attendu.g) <= 8 &&
                                std::abs(pixel.b - attendu.b) <= 8;
            pareil = pareil && proche;
            vu += proche ? joue[static_cast<std::size_t>(k)] : '?';
        }
        if (pareil) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(vu, joue) << "the game's board, '?' where a cell shows something else\n"
                        << game->describe();

    // Out of the match, out of the game: the editor is back, the folder gone.
    ecran.press(XK_Escape);
    ASSERT_TRUE(attendreCouleur(475, kFrameTop[kLocal] + 25, Palette().frame));
    ecran.press(XK_Escape);
    ASSERT_TRUE(attendreSortie(*game, "Retour de l'essai"));
    EXPECT_TRUE(fs::is_empty(temporaire));
    ASSERT_TRUE(game->waitScene({caseDe(2, 2, c.caisse), caseDe(5, 0, c.p1)}));
    ASSERT_TRUE(enregistrerPuisQuitter(*game));
    EXPECT_EQ(lire(bibliotheque()), premier() + "\n" + joue + "\n");

    // An editor with no game beside it, nor one folder up, says so and starts nothing.
    const fs::path seul = dir.path() / "seul/bin/tarvelin-editeur";
    fs::create_directories(seul.parent_path());
    fs::copy_file(TARVELIN_EDITEUR_BIN, seul);
    Game sansJeu(dir, seul.string(), {"boards.tvl"}, kTitre);
    ASSERT_TRUE(sansJeu.waitWindow(Game::Mode::Windowed));
    sansJeu.press(XK_F5);
    ASSERT_TRUE(attendreSortie(sansJeu, "Essai impossible : le jeu (tarvelin) est introuvable"));
    EXPECT_TRUE(fs::is_empty(temporaire));
    sansJeu.press(XK_Escape);
    ASSERT_TRUE(sansJeu.exitsWith(0));
}

TEST_F(EditeurE2E, ATryThatCannotBePreparedIsSaidAndLeavesNothing) {
    writeMenuPictures(dir);
    const DossierEssais essais(dir);
    // A file of the pictures' folder larger than the editor may write: a copy fails.
    dir.writeFile("asset/img/grande.png", std::string(300000, 'x'));
    dir.writeFile("boards.tvl", premier() + "\n");
    // Files of at most 64 blocks; the shell's ignored SIGXFSZ stays ignored in the editor, whose
    // writes past the limit then fail instead of ending it.
    Game game(dir, "/bin/sh",
              {"-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" \"$@\"", TARVELIN_EDITEUR_BIN,
               "boards.tvl"},
              kTitre);
    ASSERT_TRUE(game.waitWindow(Game::Mode::Windowed));
    game.press(XK_F5);
    ASSERT_TRUE(attendreSortie(game, "Essai impossible : impossible de copier "));
    EXPECT_NE(game.process().out().find(" dans le dossier d'essai ("), std::string::npos);
    EXPECT_TRUE(fs::is_empty(essais.chemin));
    EXPECT_TRUE(game.process().running());
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
}

// An empty TMPDIR is no TMPDIR; a relative one would name a folder from the editor's own, and
// is refused with its reason.
TEST_F(EditeurE2E, ATryTakesItsFolderFromAnAbsoluteTmpdirOnly) {
    writeMenuPictures(dir);
    dir.writeFile("boards.tvl", premier() + "\n");
    const DossierEssais essais(dir);
    const struct {
        const char* tmpdir;
        const char* dit;
    } cas[] = {{"", "Essai du plateau 1 dans le jeu."},
               {"relatif",
                "Essai impossible : impossible de créer le dossier d'essai : TMPDIR (relatif) "
                "n'est pas un chemin absolu"}};
    for (const auto& [tmpdir, dit] : cas) {
        SCOPED_TRACE(std::string("TMPDIR=") + tmpdir);
        setenv("TMPDIR", tmpdir, 1);
        auto game = ouvrir();
        setenv("TMPDIR", essais.chemin.c_str(), 1);
        game->press(XK_F5);
        ASSERT_TRUE(attendreSortie(*game, dit));
        EXPECT_FALSE(fs::exists(dir.path() / "relatif"));
        EXPECT_TRUE(fs::is_empty(essais.chemin));
        // The try of the empty TMPDIR is in /tmp; ended by SIGTERM, the editor removes it.
        const std::string prefixe = "tarvelin-essai-" + std::to_string(game->process().pid());
        auto dansTmp = [&] {
            for (const auto& entree : fs::directory_iterator("/tmp")) {
                if (entree.path().filename().string().rfind(prefixe, 0) == 0) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_EQ(dansTmp(), tmpdir[0] == '\0');
        ASSERT_EQ(::kill(game->process().pid(), SIGTERM), 0);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_FALSE(dansTmp());
    }
}

TEST_F(EditeurE2E, EndedBySigtermOrSighupTheEditorTakesItsTryAlongAndSweepsDeadEditorsTries) {
    writeMenuPictures(dir);
    const DossierEssais essais(dir);
    dir.writeFile("boards.tvl", premier() + "\n");

    // The folders of an editor that no longer runs, and of one that still does (this test).
    const pid_t mort = fork();
    if (mort == 0) {
        _exit(0);
    }
    waitpid(mort, nullptr, 0);
    const fs::path laisse = essais.chemin / ("tarvelin-essai-" + std::to_string(mort) + "-7");
    const fs::path vivant = essais.chemin / ("tarvelin-essai-" + std::to_string(getpid()) + "-7");
    const fs::path autre = essais.chemin / "tarvelin-essai-pas-un-editeur";
    for (const fs::path& d : {laisse, vivant, autre}) {
        fs::create_directories(d / "asset/data");
    }

    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        auto game = ouvrir();
        EXPECT_FALSE(fs::exists(laisse)) << "an editor no longer running left it";
        EXPECT_TRUE(fs::exists(vivant));
        EXPECT_TRUE(fs::exists(autre));
        // A change not saved, then a try under way.
        game->press(XK_3);
        cliquer(*game, 425, 425);
        game->press(XK_F5);
        ASSERT_TRUE(attendreSortie(*game, "Essai du plateau 1 dans le jeu."));
        const std::string prefixe = "tarvelin-essai-" + std::to_string(game->process().pid());
        auto essai = [&] {
            for (const auto& entree : fs::directory_iterator(essais.chemin)) {
                if (entree.path().filename().string().rfind(prefixe, 0) == 0) {
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(essai());
        ASSERT_EQ(::kill(game->process().pid(), signal), 0);
        ASSERT_TRUE(game->exitsWith(0));
        EXPECT_FALSE(essai()) << "the try's folder stayed behind";
        EXPECT_NE(game->process().err().find("changements non enregistrés sont perdus"),
                  std::string::npos);
        // The game went with it: no window of the game's is left.
        const auto limite = std::chrono::steady_clock::now() + kTimeout;
        while (!game->screen().topLevelWindows("Tarvelin").empty() &&
               std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(game->screen().topLevelWindows("Tarvelin").empty());
    }
    EXPECT_EQ(lire(bibliotheque()), premier() + "\n");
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
// middle of its i-th verdict mark (playable, fair alone, fair race).
Probe vignette(int n, int ligne, int colonne, Rgb couleur) {
    return {24.0 + 76 * (n % 10) + 4 * colonne + 2, 58.0 + 68 * (n / 10) + 4 * ligne + 2, couleur};
}
Probe marqueDe(int n, int i, Rgb couleur) {
    return {24.0 + 76 * (n % 10) + 56 - 11 * (4 - i) + 2 + 4, 58.0 + 68 * (n / 10) + 45 + 4,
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
    // 500 boards of ten keys and ten mines, the diamond beside player 1's start: each keeps the
    // searching thread a tenth to a third of a second, so the queue lasts a minute or more. All
    // are playable, unfair alone and in the race.
    std::string contenu;
    for (int n = 0; n < 500; ++n) {
        const int diamants[] = {cellule(0, 1), cellule(1, 0), cellule(1, 1), cellule(2, 0)};
        std::string plateau =
            ligneCarte({{cellule(0, 0), '1'}, {cellule(9, 13), '2'}, {diamants[n % 4], '9'}});
        for (int k = 0; k < 10; ++k) {
            const bool echange = (n / 4 >> k) & 1;
            plateau[static_cast<std::size_t>(cellule(k % 5 + 2, k + 2))] = echange ? '4' : '5';
            plateau[static_cast<std::size_t>(cellule(k % 4 + 1, 13 - k))] = echange ? '5' : '4';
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
