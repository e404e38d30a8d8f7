// Races played with one pawn slower, on small boards whose outcome is clear by hand.
#include "Duel.hpp"
#include "Analyse.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace analyse;

// Rows from the top-left corner, the rest crates; with `miroir`, the left seven columns are
// copied onto the right ones with the starts swapped.
Grille dessiner(const std::vector<std::string>& rangees, bool miroir) {
    std::string ligne;
    for (int r = 0; r < nbLignes; ++r) {
        std::string rangee = r < static_cast<int>(rangees.size()) ? rangees[r] : "";
        rangee.resize(nbColonnes, '3');
        ligne += rangee;
    }
    const Grille g = grilleDe(ligne);
    return miroir ? completerSymetrie(g, Symetrie::Miroir) : g;
}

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
        {"21 key cells", {"15555555555555", "5555555592"}, false},
    };
    for (const auto& c : cas) {
        const Duels duels = simulerDuels(dessiner(c.rangees, c.miroir));
        EXPECT_EQ(duels.courses, 0) << c.cas;
        EXPECT_EQ(duels.partLent, 0) << c.cas;
    }
}

} // namespace
