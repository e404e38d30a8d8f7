// The races behind the contest figure, recorded press by press for a replay.
#include "analyse/Duel.hpp"
#include "analyse/Recherche.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace analyse;
using Effet = Appui::Effet;

bool voisines(int a, int b) {
    return std::abs(a / nbColonnes - b / nbColonnes) + std::abs(a % nbColonnes - b % nbColonnes) ==
           1;
}

TEST(Duels, TheJournalHoldsTheFiguresOwnRacesEachPressAStepOnTheBoard) {
    // Two keys between the starts, one press from each, mines before the diamonds: whoever
    // misses the keys may find its way home through a mine the quickest.
    const Grille g = grilleDe("04300000000340"
                              "94435033053449"
                              "03004155240030" +
                              std::string(98, '3'));
    std::vector<CourseJouee> journal;
    const Duels duels = simulerDuels(g, nbDuels, &journal);
    // Recording changes nothing to the figure.
    EXPECT_EQ(simulerDuels(g).gagneesLent, duels.gagneesLent);
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(nbDuels));
    int courses = 0;
    int gagneesLent = 0;
    int renvois = 0;
    int departs[2];
    ASSERT_TRUE(trouverDeparts(g, departs));
    for (const CourseJouee& course : journal) {
        courses += course.gagnant >= 0;
        gagneesLent += course.gagnant >= 0 && course.gagnant == course.lent;
        Grille plateau = g;
        int cas[2] = {departs[0], departs[1]};
        double avant = 0;
        for (std::size_t i = 0; i < course.appuis.size(); ++i) {
            const Appui& a = course.appuis[i];
            ASSERT_TRUE(voisines(cas[a.joueur], a.vers)) << "race " << course.numero;
            ASSERT_GE(a.temps, avant);
            avant = a.temps;
            const int code = plateau[static_cast<std::size_t>(a.vers)];
            switch (a.effet) {
            case Effet::ClefPrise:
            case Effet::MineOuverte:
                ASSERT_EQ(code, a.effet == Effet::ClefPrise ? 5 : 4);
                plateau[static_cast<std::size_t>(a.vers)] = 0;
                break;
            case Effet::Renvoi:
                ASSERT_EQ(code, 4);
                ASSERT_EQ(a.cas, departs[a.joueur]);
                ++renvois;
                break;
            case Effet::Point:
                // The last press, the winner's, onto the diamond.
                ASSERT_EQ(code, 9);
                ASSERT_EQ(i + 1, course.appuis.size());
                ASSERT_EQ(a.joueur, course.gagnant);
                break;
            case Effet::Pas:
                ASSERT_NE(code, 3);
                ASSERT_EQ(a.cas, a.vers);
                break;
            }
            cas[a.joueur] = a.cas;
        }
    }
    EXPECT_EQ(courses, duels.courses);
    EXPECT_EQ(gagneesLent, duels.gagneesLent);
    // The other pawn's keys and mines send a pawn home in some races.
    EXPECT_GT(renvois, 0);
}

} // namespace
