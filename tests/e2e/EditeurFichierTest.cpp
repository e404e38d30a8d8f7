// The board editor through its real binary: opening and saving files, odd, missing, changed by
// another program or not writable, and its command line.
#include "EditeurFixture.hpp"

namespace {

using namespace e2e;
using namespace e2e::editeur;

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

} // namespace
