// The race of two pawns on one board, on small boards whose answer is worked out by hand.
#include "DessinTest.hpp"
#include "analyse/Analyse.hpp"
#include "analyse/Duel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace analyse;

TEST(Course, FindsStandoffsStolenKeysClearedMinesRoutesAndDashes) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool miroir;
        VerdictCourse verdict;
        int coups[2];
        long routes; // player 1's
        bool ligneDroite;
        bool seRencontrent;
        RoleClefs clefs;
        bool prendClefAutre;  // player 1's
        bool deminePourAutre; // player 1's
    } cas[] = {
        // Each needs both keys through two mines; each takes the key at its feet on press 1,
        // and then neither can score: the first to spend a key on a mine opens it for the other.
        // Alone, a pawn takes both keys on its way to the other's diamond.
        {"standoff",
         {"1500000", "4333333", "4333333", "9333333"},
         true,
         VerdictCourse::Impasse,
         {16, 16},
         1,
         false,
         true,
         RoleClefs::Porte,
         true,
         true},
        // One key between them: player 1 is 3 presses from it, player 2 is 5. Player 1 takes it
        // on its way and player 2, even pressing first, is left without a way past its mine;
        // player 1's own mine, once cleared, would let player 2 through, too late.
        {"stolen key",
         {"94100500002493"},
         false,
         VerdictCourse::Avantage,
         {8, 10},
         1,
         false,
         true,
         RoleClefs::Porte,
         true,
         true},
        // Player 1 clears the mine on its second press; player 2, which has no key, then walks
        // through it in 7 presses instead of going round in 9.
        {"mine cleared for the other",
         {"154009", "330330", "200030", "333000"},
         false,
         VerdictCourse::Avantage,
         {5, 9},
         1,
         true,
         true,
         RoleClefs::Porte,
         false,
         true},
        {"two routes round a crate, a dash",
         {"1003333", "0303333", "0093333"},
         true,
         VerdictCourse::Equitable,
         {4, 4},
         2,
         true,
         false,
         RoleClefs::SansClef,
         false,
         false},
        {"one route, a detour",
         {"1309333", "0003333"},
         true,
         VerdictCourse::Equitable,
         {5, 5},
         1,
         false,
         false,
         RoleClefs::SansClef,
         false,
         false},
        // Through the mine in 3, round it in 5.
        {"key as a short-cut",
         {"1549333", "0000333"},
         true,
         VerdictCourse::Equitable,
         {3, 3},
         1,
         true,
         false,
         RoleClefs::Raccourci,
         false,
         false},
        {"key on the way, of no use",
         {"1059333"},
         true,
         VerdictCourse::Equitable,
         {3, 3},
         1,
         true,
         false,
         RoleClefs::Inutiles,
         false,
         false},
        // A player a press closer wins whoever presses first.
        {"one start closer",
         {"10000920000000"},
         false,
         VerdictCourse::Avantage,
         {5, 1},
         1,
         true,
         false,
         RoleClefs::SansClef,
         false,
         false},
    };
    for (const auto& c : cas) {
        const Grille g = dessiner(c.rangees, c.miroir);
        const Course course = analyserCourse(g);
        EXPECT_EQ(course.verdict, c.verdict) << c.cas << ": " << resumeCourse(course);
        EXPECT_EQ(equitableEnCourse(course), c.verdict == VerdictCourse::Equitable) << c.cas;
        EXPECT_EQ(course.impasse, c.verdict == VerdictCourse::Impasse) << c.cas;
        EXPECT_EQ(course.coups[0], c.coups[0]) << c.cas;
        EXPECT_EQ(course.coups[1], c.coups[1]) << c.cas;
        EXPECT_EQ(course.routes[0], c.routes) << c.cas;
        EXPECT_EQ(course.ligneDroite, c.ligneDroite) << c.cas;
        EXPECT_EQ(course.seRencontrent, c.seRencontrent) << c.cas;
        EXPECT_EQ(course.clefs, c.clefs) << c.cas;
        EXPECT_EQ(course.prendClefAutre[0], c.prendClefAutre) << c.cas;
        EXPECT_EQ(course.deminePourAutre[0], c.deminePourAutre) << c.cas;
        // The figures must match the one-player search of the checker.
        for (int j = 0; j < 2; ++j) {
            const auto depart = static_cast<int>(std::find(g.begin(), g.end(), j + 1) - g.begin());
            EXPECT_EQ(plusCourtePartie(g, depart, j + 1).coups, c.coups[j]) << c.cas;
        }
    }
}

// What one pawn does to the other's race, on boards worked out press by press.
TEST(Course, InteractionSwingAndKeysNoPawnCanTake) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool miroir;
        bool interagit;
        int ecart;
        bool clefImprenable;
        bool prendClefAutre;  // player 1's
        bool deminePourAutre; // player 1's
    } cas[] = {
        // Each walks 6 presses to its own diamond: nothing touches the other, both arrive on the
        // same press.
        {"no interaction", {"1000009"}, true, false, 0, false, false, false},
        // One key, 2 presses from each start, opens both mines (7 presses each); the safe way
        // round below is 9. Whoever takes the key on press 2 leaves the other at the key's cell
        // with 8 presses to go instead of 6: it arrives on press 9, the winner on press 7.
        {"a key both want, a safe way round",
         {"94010502049", "03330303330", "00000000000"},
         false,
         true,
         2,
         false,
         true,
         false},
        // Player 1 takes the key at its feet and clears the mine on press 3 (4 presses in all);
        // player 2 is on its way to its own key, far left (9 presses). Pressing first, it has
        // its key by then and arrives on press 9; pressing second, it is a cell short of the key
        // and turns back through the open mine, arriving on press 7.
        {"a mine one clears for the other",
         {"15049", "33303", "50023"},
         false,
         true,
         5,
         false,
         false,
         true},
        // Keys past a diamond: the diamond ends every walk that reaches it.
        {"a key behind a diamond", {"1000095"}, true, false, 0, true, false, false},
        // The same key one cell aside: a detour nobody takes, but within reach.
        {"a key off the route", {"1000090", "0000005"}, true, false, 0, false, false, false},
        // One key, 3 presses from player 1 and 5 from player 2, each needing it for its mine:
        // player 1 takes it and scores on press 8, clearing its own mine on the way; player 2,
        // stranded until then and free to wander, then has that mine as its only way and
        // arrives up to 6 presses after player 1.
        {"a stolen key", {"94100500002493"}, false, true, 6, false, true, true},
    };
    for (const auto& c : cas) {
        const Course course = analyserCourse(dessiner(c.rangees, c.miroir));
        EXPECT_EQ(course.interagit(), c.interagit) << c.cas;
        EXPECT_EQ(course.ecart, c.ecart) << c.cas;
        EXPECT_EQ(course.clefImprenable, c.clefImprenable) << c.cas;
        EXPECT_EQ(course.prendClefAutre[0], c.prendClefAutre) << c.cas;
        EXPECT_EQ(course.deminePourAutre[0], c.deminePourAutre) << c.cas;
    }
}

TEST(Course, SaysWhoHasTheEdgeAndRefusesWhatItCannotJudge) {
    const Course volee = analyserCourse(dessiner({"94100500002493"}, false));
    EXPECT_TRUE(volee.gagneEnTete[0]);
    EXPECT_FALSE(volee.gagneEnTete[1]);
    EXPECT_EQ(resumeCourse(volee),
              "course à l'avantage du joueur 1 : l'autre perd même en jouant le premier");

    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        VerdictCourse verdict;
    } cas[] = {
        {"no player 2", {"1009"}, VerdictCourse::Injouable},
        {"two starts for player 1", {"1012009"}, VerdictCourse::Injouable},
        {"no diamond", {"1002"}, VerdictCourse::Injouable},
        {"player 2 walled in", {"1093002"}, VerdictCourse::Injouable},
        {"33 key cells in reach",
         {"15555555555555", "55555555555555", "55555592"},
         VerdictCourse::TropGrand},
        // 13 keys and 7 mines on a floor with few crates: both can score, but the race has more
        // states than the bound.
        {"too many states",
         {"05300040000003", "43300000335003", "30045035039334", "34050443003000", "00000000030353",
          "33000050030500", "03000055000030", "05000330000301", "03000003000025", "33003000350000"},
         VerdictCourse::TropGrand},
    };
    for (const auto& c : cas) {
        const Course course = analyserCourse(dessiner(c.rangees, false));
        EXPECT_EQ(course.verdict, c.verdict) << c.cas;
        EXPECT_FALSE(equitableEnCourse(course)) << c.cas;
        EXPECT_LE(course.etats, nbEtatsCourseMax + 1) << c.cas;
    }
}

// Races played with one pawn slower, on small boards whose outcome is clear by hand.
TEST(Duels, TheSlowerWinsOnlyWhereTheBoardLetsIt) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool miroir;
        double partMin;
        double partMax;
    } cas[] = {
        // 22 presses each down a winding corridor of its own: 10 % slower is two presses
        // behind, more than reaction time and jitter ever make up.
        {"speed alone", {"1000000", "3333330", "0000000", "0333333", "0000009"}, true, 0, 0.01},
        // Two keys between the starts, one press from each: whoever presses first takes both
        // and runs through the other's mines. The first press comes after a reaction time that
        // varies by a whole interval, far more than the 10 % of speed.
        {"keys both need", {"0430000", "9443503", "0300415"}, true, 0.25, 0.5},
        // Player 2 is one press from the diamond and always wins: the slower half the time.
        {"one start closer", {"10000920000000"}, false, 0.5, 0.5},
    };
    for (const auto& c : cas) {
        const Grille g = dessiner(c.rangees, c.miroir);
        ASSERT_TRUE(equitableEnCourse(analyserCourse(g)) || !c.miroir) << c.cas;
        const Duels duels = simulerDuels(g);
        EXPECT_EQ(duels.courses, nbDuels) << c.cas;
        EXPECT_GE(duels.partLent, c.partMin) << c.cas;
        EXPECT_LE(duels.partLent, c.partMax) << c.cas;
        EXPECT_DOUBLE_EQ(duels.partLent, static_cast<double>(duels.gagneesLent) / duels.courses)
            << c.cas;
        // One fixed seed: the same board always gives the same figure.
        EXPECT_EQ(simulerDuels(g).gagneesLent, duels.gagneesLent) << c.cas;
    }
}

// The races the faster pawn starts, where the slower cannot win by its reaction time: how it wins
// them, told from what the presses did to the other's way.
TEST(Duels, TellsHowTheSlowerWinsTheRacesTheFasterStarts) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool miroir;
        double partMin; // of the races the faster starts
        double partMax;
        Mecanisme mecanisme; // of most of the slower's wins there
    } cas[] = {
        {"speed alone",
         {"1000000", "3333330", "0000000", "0333333", "0000009"},
         true,
         0,
         0,
         Mecanisme::Rythme},
        // Whoever presses first takes both keys: the slower wins a third of all races, but
        // seldom those the faster starts, then only where the faster's mine lets it through.
        {"keys both need", {"0430000", "9443503", "0300415"}, true, 0, 0.1, Mecanisme::MeneurPaie},
        // Side by side under a key each; the diamonds lie behind two mines in a row. The one
        // ahead takes both keys and clears the two mines nearest the other, which walks through.
        {"the leader pays",
         {"33333333333333", "33000000000033", "30003000030003", "00004400440000", "00033000033000",
          "00033300333000", "90033300333009", "30333355333303", "33333312333333", "33333333333333"},
         false,
         0.25,
         0.5,
         Mecanisme::MeneurPaie},
        // Each start between two keys it needs for three mines: the slower, taking a key on its
        // way, takes one the faster needs too.
        {"a key spoilt",
         {"30033300000003", "30333300033300", "30000000033300", "33009040440000", "30033333335150",
          "30033333335250", "33009040440000", "30000000033300", "30333300033300", "30033300000003"},
         false,
         0.1,
         0.5,
         Mecanisme::Gachis},
        // The key the slower takes was on the route the faster chose, one of several as short.
        {"a choice spoilt",
         {"00000000393031", "00000000043000", "03333030040000", "00003003300300", "00000050000300",
          "00300005000000", "00300330030000", "00004003033330", "00034000000000", "23039300000000"},
         false,
         0.01,
         0.5,
         Mecanisme::ChoixGache},
    };
    for (const auto& c : cas) {
        const Duels d = simulerDuels(dessiner(c.rangees, c.miroir));
        ASSERT_GT(d.coursesSecond, 0) << c.cas;
        EXPECT_LT(d.coursesSecond, d.courses) << c.cas;
        EXPECT_GE(d.partLentSecond, c.partMin) << c.cas;
        EXPECT_LE(d.partLentSecond, c.partMax) << c.cas;
        EXPECT_DOUBLE_EQ(d.partLentSecond,
                         static_cast<double>(d.gagneesLentSecond) / d.coursesSecond)
            << c.cas;
        int victoires = 0;
        for (const int n : d.parMecanisme) {
            victoires += n;
        }
        EXPECT_EQ(victoires, d.gagneesLentSecond) << c.cas;
        EXPECT_EQ(d.mecanisme(), c.mecanisme) << c.cas;
    }
}

// Players who look ahead: a leader that can win without clearing a mine leaves it shut, a
// trailer goes for a key the leader needs when that costs the leader more.
TEST(Duels, PlayersWhoLookAheadSpoilWhenBehindAndPayForNobody) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        double sensesMin; // the slower's share of the races the faster starts, sensible play
        double sensesMax;
        double avisesMin; // the same between players who look ahead
        double avisesMax;
    } cas[] = {
        // The slower wins when the faster clears the mine nearest the diamonds; the faster,
        // careful, goes round by the open floor and still arrives first.
        {"a contest only against a careless leader",
         {"33333330003333", "30093330003003", "40343333300000", "30043333333051", "30000000000000",
          "30000000000000", "30043333333052", "40343333300000", "30093330003003", "33333330003333"},
         0.25,
         0.5,
         0,
         0.15},
        // Each start between two keys that both need: behind, the slower takes the faster's
        // second key on purpose, not only on its way.
        {"a trailer that spoils",
         {"30033300000003", "30333300033300", "30000000033300", "33009040440000", "30033333335150",
          "30033333335250", "33009040440000", "30000000033300", "30333300033300", "30033300000003"},
         0.1,
         0.3,
         0.35,
         0.5},
    };
    for (const auto& c : cas) {
        const Grille g = dessiner(c.rangees, false);
        const Duels senses = simulerDuels(g);
        const Duels avises = simulerDuelsAvises(g);
        EXPECT_GE(senses.partLentSecond, c.sensesMin) << c.cas;
        EXPECT_LE(senses.partLentSecond, c.sensesMax) << c.cas;
        EXPECT_GE(avises.partLentSecond, c.avisesMin) << c.cas;
        EXPECT_LE(avises.partLentSecond, c.avisesMax) << c.cas;
        EXPECT_EQ(avises.courses, nbDuels) << c.cas;
    }
}

TEST(Duels, CountsNoRaceWhereNobodyScores) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool miroir;
    } cas[] = {
        {"no player 2", {"1009"}, false},
        {"two starts for player 1", {"1012009"}, false},
        {"no diamond", {"1002"}, false},
        {"both walled in", {"1393002"}, false},
        {"33 key cells in reach", {"15555555555555", "55555555555555", "55555592"}, false},
    };
    for (const auto& c : cas) {
        const Duels duels = simulerDuels(dessiner(c.rangees, c.miroir));
        EXPECT_EQ(duels.courses, 0) << c.cas;
        EXPECT_EQ(duels.partLent, 0) << c.cas;
        EXPECT_EQ(duels.coursesSecond, 0) << c.cas;
    }
}

} // namespace
