// The one rule of a contest, and the search for the edits that make one, on small boards.
#include "DessinTest.hpp"
#include "analyse/Analyse.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace analyse;
using namespace plateau;

// One key, two presses from each start, opens both mines; the safe way round below is longer.
const std::vector<std::string> uneClefPourDeux = {"94010502049", "03330303330", "00000000000"};

TEST(Dispute, ABoardIsAContestOnlyWhereTheRaceIsFairLongAndSharedAndTheSlowerWins) {
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool miroir;
        Dispute attendu;
        bool unSurQuatre; // the slower wins one race in four, once enough to be called a contest
    } cas[] = {
        // Player 1 in 3 presses, player 2 in 11: whoever is slower, player 1 wins, so the
        // slower wins half the races.
        {"unfair alone", {"1009", "3333", "20000000000093"}, false, Dispute::Inequitable, true},
        // Player 1 takes the only key player 2 needs: 8 presses against 10.
        {"a stolen key", {"94100500002493"}, false, Dispute::Inequitable, true},
        // One press each: the first press decides, the slower wins over a third of the races.
        {"a one-press dash", {"19"}, true, Dispute::TropCourte, true},
        {"a long dash",
         {"1000000", "3333330", "9400000", "0000000", "0500000"},
         true,
         Dispute::SansInteraction,
         false},
        // A key both want, but the shorter way round leaves the slower under one race in four.
        {"a key both want, too far",
         {"9401005002049", "0333030333330", "0000000000000"},
         false,
         Dispute::PartFaible,
         false},
        {"a key both want", uneClefPourDeux, false, Dispute::Disputee, true},
        {"no diamond", {"1000000"}, true, Dispute::SansCourse, false},
    };
    for (const auto& c : cas) {
        const Grille g = dessiner(c.rangees, c.miroir);
        const Duels duels = simulerDuels(g);
        EXPECT_EQ(jugerDispute(analyserCourse(g), duels), c.attendu) << c.cas;
        EXPECT_EQ(estDispute(analyserCourse(g), duels), c.attendu == Dispute::Disputee) << c.cas;
        EXPECT_EQ(duels.partLent >= partContestee, c.unSurQuatre) << c.cas;
    }
}

TEST(Retouches, TheBestEditMakesTheBoardAContestWithTheFiguresItWouldGive) {
    // The key both want taken away: no interaction left. Painting it back makes the contest.
    Grille g = dessiner(uneClefPourDeux, false);
    g[5] = VIDE;
    const Retouches r = chercherRetouches(g);
    EXPECT_EQ(r.avant, Dispute::SansInteraction);
    EXPECT_EQ(r.essayees, r.total);
    ASSERT_FALSE(r.meilleures.empty());
    const Retouche& meilleure = r.meilleures.front();
    EXPECT_EQ(meilleure.cases, std::vector<int>{5});
    EXPECT_EQ(meilleure.piece, CLEF);
    EXPECT_EQ(meilleure.dispute, Dispute::Disputee);
    // Its figures are those of the board it makes, raced in full.
    Grille apres = g;
    apres[5] = CLEF;
    EXPECT_EQ(meilleure.grille, apres);
    EXPECT_EQ(meilleure.duels.gagneesLent, simulerDuels(apres).gagneesLent);
    EXPECT_EQ(meilleure.duels.courses, simulerDuels(apres).courses);
    EXPECT_EQ(meilleure.course.ecart, analyserCourse(apres).ecart);
    EXPECT_LE(r.meilleures.size(), 3u);
    for (std::size_t i = 1; i < r.meilleures.size(); ++i) {
        EXPECT_NE(r.meilleures[i].cases, meilleure.cases) << "one edit per cell";
        EXPECT_LE(r.meilleures[i].dispute, meilleure.dispute);
    }
}

TEST(Retouches, OnASymmetricBoardEveryEditPaintsACellAndItsImageAndKeepsOneStartEach) {
    // A dash of 4 presses, too short: a crate and its image make the way 6 presses, and so does
    // moving the starts back.
    const Grille g = dessiner({"10009", "00000"}, true);
    const Retouches r = chercherRetouches(g);
    EXPECT_EQ(r.avant, Dispute::TropCourte);
    ASSERT_FALSE(r.meilleures.empty());
    for (const Retouche& m : r.meilleures) {
        ASSERT_EQ(m.cases.size(), 2u);
        EXPECT_EQ(m.cases[1], image(m.cases[0], Symetrie::Miroir));
        EXPECT_TRUE(estSymetrique(m.grille, Symetrie::Miroir));
        EXPECT_EQ(std::count(m.grille.begin(), m.grille.end(), JOUEUR1), 1);
        EXPECT_EQ(std::count(m.grille.begin(), m.grille.end(), JOUEUR2), 1);
        if (m.piece == JOUEUR1) {
            EXPECT_EQ(m.grille[static_cast<std::size_t>(m.cases[0])], JOUEUR1);
            EXPECT_EQ(m.grille[static_cast<std::size_t>(m.cases[1])], JOUEUR2);
        }
        EXPECT_GT(m.dispute, Dispute::TropCourte);
        EXPECT_GE(m.course.coups[0], coupsDisputeMin);
    }
}

TEST(Retouches, StopsWhenAskedAndGivesTheBestOfTheEditsJudged) {
    Grille g = dessiner(uneClefPourDeux, false);
    g[5] = VIDE;
    std::vector<int> vus;
    int totaux = 0;
    const Retouches r = chercherRetouches(g, 3, [&](int essayees, int total) {
        vus.push_back(essayees);
        totaux = total;
        return essayees < 10;
    });
    EXPECT_EQ(r.essayees, 10);
    EXPECT_EQ(r.total, totaux);
    EXPECT_GT(r.total, 552) << "every other piece on 138 cells, and the starts moved";
    EXPECT_EQ(vus, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The first edits move a start; the key painted back comes much later.
    for (const Retouche& m : r.meilleures) {
        EXPECT_TRUE(m.piece == JOUEUR1 || m.piece == JOUEUR2);
    }
}

} // namespace
