// The countdown: whole seconds truncated from the clock, no lower bound, a stored verdict.
#include "Minuteur.hpp"
#include "plateau/Plateau.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// Polls the countdown until the clock passes `jusqua` seconds. Each reading is checked against
// the clock read just before and just after it, whenever both fall in the same whole second.
// Returns the distinct values seen, in order.
std::vector<int> suivre(Minuteur& minuteur, int total, float jusqua) {
    std::vector<int> vus;
    for (;;) {
        const float avant = minuteur.getElapsedTime().asSeconds();
        const int reste = minuteur.getTempsRestant();
        const float apres = minuteur.getElapsedTime().asSeconds();
        if (std::floor(avant) == std::floor(apres)) {
            EXPECT_EQ(reste, total - static_cast<int>(avant)) << "at " << avant << " s";
            EXPECT_EQ(minuteur.termine(), reste <= 0);
        }
        if (vus.empty() || vus.back() != reste) {
            vus.push_back(reste);
        }
        if (apres > jusqua) {
            return vus;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Waits for the clock itself to pass `secondes`, without asking the countdown anything.
void attendreHorloge(const Minuteur& minuteur, float secondes) {
    while (minuteur.getElapsedTime().asSeconds() <= secondes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(Minuteur, CountsWholeSecondsDownPastZero) {
    Minuteur minuteur(1);
    EXPECT_FALSE(minuteur.termine());
    EXPECT_EQ(suivre(minuteur, 1, 2.05f), (std::vector<int>{1, 0, -1}));
    EXPECT_TRUE(minuteur.termine());
}

TEST(Minuteur, ZeroIsOverAtOnceAndGoesNegativeAfterASecond) {
    Minuteur minuteur(0);
    EXPECT_TRUE(minuteur.termine());
    EXPECT_EQ(suivre(minuteur, 0, 1.05f), (std::vector<int>{0, -1}));
}

TEST(Minuteur, VerdictIsStaleUntilTheTimeIsAskedAndRestartBringsTheTotalBack) {
    Minuteur minuteur(1);
    attendreHorloge(minuteur, 1.f);
    EXPECT_FALSE(minuteur.termine()) << "nothing computed yet";
    EXPECT_EQ(minuteur.getTempsRestant(), 0);
    EXPECT_TRUE(minuteur.termine());
    minuteur.start();
    EXPECT_TRUE(minuteur.termine()) << "still the stored value";
    EXPECT_EQ(minuteur.getTempsRestant(), 1);
    EXPECT_FALSE(minuteur.termine());
    attendreHorloge(minuteur, 1.f);
    minuteur.reset();
    EXPECT_EQ(minuteur.getTempsRestant(), 1);
}

// A game lasts sixty seconds: its countdown starts there.
TEST(Minuteur, AGameLastsSixtySeconds) {
    Minuteur partie(plateau::dureePartie);
    EXPECT_EQ(partie.getTempsRestant(), 60);
    EXPECT_FALSE(partie.termine());
}

TEST(Minuteur, DefaultCountdownIsOver) {
    Minuteur minuteur;
    EXPECT_TRUE(minuteur.termine());
    EXPECT_LE(minuteur.getTempsRestant(), 0);
}

} // namespace
