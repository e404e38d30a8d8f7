// The board editor through its real binary: a board tried in the real game, and the tries
// cleaned up whatever ends the editor.
#include "EditeurFixture.hpp"

namespace {

using namespace e2e;
using namespace e2e::editeur;

TEST_F(EditeurE2E, F5RacesOnExactlyTheBoardOnScreenInTheRealGameAndComesBackWithNothingLost) {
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
    // Straight into a local match, with no key from the player: every cell of the board checked.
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
    ecran.focus(jeu.id);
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

} // namespace
