// The board editor's replay of a race (J) and the routes' legend, end to end.
#include "EditeurFixture.hpp"
#include "analyse/Duel.hpp"
#include "analyse/Recherche.hpp"

namespace e2e::editeur {
namespace {

// A fair, mirrored contest: the slower pawn wins 27 % of its races. In the first one it wins
// (race 3), both pawns take a key and open a mine, and one is sent home by a mine.
std::string contest() {
    return "00000000000000"
           "03000000000030"
           "04004055040040"
           "00003100230000"
           "00040400404000"
           "03300000000330"
           "50003444430005"
           "30000344300003"
           "00003000030000"
           "00000933900000";
}

constexpr Rgb kCadreLent{170, 60, 255};
constexpr Rgb kRenvoi{255, 0, 200};

int numeroAnnonce(Game& game) {
    const std::string sortie = game.process().out();
    const std::string avant = "Rejeu. Course ";
    const auto i = sortie.rfind(avant);
    return i == std::string::npos ? -1 : std::stoi(sortie.substr(i + avant.size()));
}

// The pawns where the record puts them after its first `n` presses, the cells of the keys
// taken and the mines opened so far as floor, and the slower pawn framed.
std::vector<Probe> apres(const analyse::CourseJouee& course, std::size_t n,
                         const CouleursEditeur& c) {
    int departs[2];
    analyse::trouverDeparts(analyse::grilleDe(contest()), departs);
    int cas[2] = {departs[0], departs[1]};
    std::vector<int> videes;
    for (std::size_t i = 0; i < n; ++i) {
        const analyse::Appui& a = course.appuis[i];
        cas[a.joueur] = a.cas;
        if (a.effet == analyse::Appui::Effet::ClefPrise ||
            a.effet == analyse::Appui::Effet::MineOuverte) {
            videes.push_back(a.vers);
        }
    }
    std::vector<Probe> probes;
    for (const int k : videes) {
        if (k != cas[0] && k != cas[1]) {
            probes.push_back({50.0 * (k % 14) + 60, 50.0 * (k / 14) + 75, c.fond});
        }
    }
    // A pawn on the other's cell is drawn under it.
    if (cas[0] != cas[1]) {
        probes.push_back({50.0 * (cas[0] % 14) + 75, 50.0 * (cas[0] / 14) + 75, c.p1});
    }
    probes.push_back({50.0 * (cas[1] % 14) + 75, 50.0 * (cas[1] / 14) + 75, c.p2});
    const int lent = cas[course.lent];
    probes.push_back({50.0 * (lent % 14) + 53.5, 50.0 * (lent / 14) + 75, kCadreLent});
    return probes;
}

TEST_F(EditeurE2E, JReplaysTheModelsRacePressByPressWithThePawnsWhereItsRecordPutsThem) {
    dir.writeFile("boards.tvl", contest() + "\n");
    std::vector<analyse::CourseJouee> journal;
    analyse::simulerDuels(analyse::grilleDe(contest()), analyse::nbDuels, &journal);
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(3, 5, c.p1), caseDe(3, 8, c.p2)}));
    game->press(XK_j);
    ASSERT_TRUE(attendreSortie(*game, "Rejeu. Course "));
    const int numero = numeroAnnonce(*game);
    ASSERT_GE(numero, 1);
    ASSERT_LE(numero, static_cast<int>(journal.size()));
    // The first race the slower pawn wins.
    const analyse::CourseJouee& course = journal[static_cast<std::size_t>(numero - 1)];
    EXPECT_EQ(course.gagnant, course.lent);
    for (const analyse::CourseJouee& avant : journal) {
        if (avant.numero + 1 < numero) {
            EXPECT_NE(avant.gagnant, avant.lent) << "race " << avant.numero + 1;
        }
    }
    // A press forward pauses, Entrée goes back before the first press: then press by press.
    game->press(XK_Right);
    game->press(XK_Return);
    ASSERT_TRUE(game->waitScene(apres(course, 0, c)));
    bool renvoi = false;
    for (std::size_t n = 1; n <= course.appuis.size(); ++n) {
        SCOPED_TRACE(n);
        game->press(XK_Right);
        ASSERT_TRUE(game->waitScene(apres(course, n, c)));
        const analyse::Appui& a = course.appuis[n - 1];
        if (a.effet == analyse::Appui::Effet::Renvoi) {
            // Sent home: its start, and a ring on the mine that sent it.
            renvoi = true;
            ASSERT_TRUE(game->waitScene(
                {{50.0 * (a.vers % 14) + 75, 50.0 * (a.vers / 14) + 75 - 22.5, kRenvoi}}));
        }
    }
    EXPECT_TRUE(renvoi);
    // One back, then the board as it was, starts and all.
    game->press(XK_Left);
    ASSERT_TRUE(game->waitScene(apres(course, course.appuis.size() - 1, c)));
    // Down: a race the slower pawn loses, from its start.
    game->press(XK_Down);
    ASSERT_TRUE(attendreSortie(*game, "Le plus rapide gagne"));
    const analyse::CourseJouee& perdue =
        journal[static_cast<std::size_t>(numeroAnnonce(*game) - 1)];
    EXPECT_EQ(perdue.gagnant, 1 - perdue.lent);
    game->press(XK_Right);
    game->press(XK_Return);
    game->press(XK_Right);
    ASSERT_TRUE(game->waitScene(apres(perdue, 1, c)));
    game->press(XK_Escape);
    ASSERT_TRUE(attendreSortie(*game, "Fin du rejeu"));
    ASSERT_TRUE(game->waitScene(
        {caseDe(3, 5, c.p1), caseDe(3, 8, c.p2), caseDe(2, 6, c.clef), caseDe(6, 5, c.mine)}));
    game->press(XK_Escape);
    ASSERT_TRUE(game->exitsWith(0));
}

TEST_F(EditeurE2E, TheRoutesLegendCountsAgainAfterAnEditWithoutPressingVAgain) {
    // Both pawns go up through one gap in two walls of crates, a key in the lower one, to the
    // diamonds behind mines.
    std::string plateau = ligneCarte({{cellule(9, 0), '1'},
                                      {cellule(9, 13), '2'},
                                      {cellule(0, 6), '9'},
                                      {cellule(0, 7), '9'},
                                      {cellule(0, 5), '4'},
                                      {cellule(0, 8), '4'}});
    for (int colonne = 0; colonne < 14; ++colonne) {
        plateau[static_cast<std::size_t>(cellule(1, colonne))] =
            colonne < 5 || colonne > 8 ? '0' : '4';
        plateau[static_cast<std::size_t>(cellule(4, colonne))] = colonne == 6 ? '0' : '3';
        plateau[static_cast<std::size_t>(cellule(5, colonne))] = colonne == 6 ? '5' : '3';
    }
    dir.writeFile("boards.tvl", plateau + "\n");
    auto game = ouvrir();
    ASSERT_TRUE(game->waitScene({caseDe(9, 0, c.p1), caseDe(5, 6, c.clef)}));
    game->press(XK_v);
    ASSERT_TRUE(attendreSortie(*game, "Cercles jaunes : 1 clef disputée, "));
    // A second key in the gap of the upper wall: the legend follows.
    game->press(XK_5);
    cliquer(*game, 50.0 * 6 + 75, 50.0 * 4 + 75);
    ASSERT_TRUE(attendreSortie(*game, "Cercles jaunes : 2 clefs disputées, "));
    // Undone, it says it again.
    ctrl(*game, XK_z);
    ASSERT_TRUE(attendreSortie(*game, "Annulé. Routes : joueur 1 en bleu, joueur 2 en rouge. "
                                      "Cercles jaunes : 1 clef disputée, "));
    game->press(XK_Escape);
    game->press(XK_n);
    ASSERT_TRUE(game->exitsWith(0));
}

} // namespace
} // namespace e2e::editeur
