// The editor's searching thread, asked for boards from the window's thread as the overview, the
// saves and the board on screen ask for them, while it searches.
#include "editeur/Controle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Board n: player 1 on row n % 10 at the left edge, player 2 on row (n / 10) % 10 at the right
// one, two diamonds in the middle of a row, a key and a mine: small races, each of its own, fair
// where both starts are as far from the diamonds' row.
analyse::Grille plateau(int n) {
    std::string ligne(140, '0');
    ligne[static_cast<std::size_t>(n % 10 * 14)] = '1';
    ligne[static_cast<std::size_t>(n / 10 % 10 * 14 + 13)] = '2';
    ligne[static_cast<std::size_t>(n / 100 * 14 + 6)] = '9';
    ligne[static_cast<std::size_t>(n / 100 * 14 + 7)] = '9';
    ligne[static_cast<std::size_t>(n / 100 * 14 + 14 * (n % 3) + 3)] = '5';
    ligne[static_cast<std::size_t>(((n / 100 + 5) % 10) * 14 + 9)] = '4';
    return analyse::grilleDe(ligne);
}

TEST(Controle, EveryBoardAskedForGetsItsOwnFiguresWhileOthersAreShown) {
    constexpr int nbPlateaux = 60;
    std::vector<analyse::Grille> grilles;
    for (int n = 0; n < nbPlateaux; ++n) {
        grilles.push_back(plateau(n * 7 % 300));
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Many rounds: each ask may land while its board is queued, under way or done.
    for (int tour = 0; tour < 20; ++tour) {
        SCOPED_TRACE(tour);
        Controle controle;
        std::vector<const Controle::Avis*> vus(nbPlateaux, nullptr);
        std::vector<bool> montres(nbPlateaux, false);
        int montre = tour % nbPlateaux;
        // Every board known so far asked for again, and the one on screen, as each frame does.
        auto demander = [&](int jusque) {
            for (int n = 0; n < jusque; ++n) {
                if (vus[static_cast<std::size_t>(n)] == nullptr) {
                    vus[static_cast<std::size_t>(n)] = controle.avisEnFond(grilles[n]);
                }
            }
            controle.avis(grilles[static_cast<std::size_t>(montre)]);
            montres[static_cast<std::size_t>(montre)] = true;
        };
        demander(2);
        // One board more each time a search ends: asked for as the thread starts the next one.
        for (int nouveau = 2; nouveau < nbPlateaux; ++nouveau) {
            while (controle.occupe() && !controle.nouveautes()) {
                ASSERT_LT(std::chrono::steady_clock::now(), limite) << "no search ended";
            }
            // The board on screen changes now and then, as a player leafs through.
            if (nouveau % 5 == 0) {
                montre = (montre + 11) % nbPlateaux;
            }
            demander(nouveau + 1);
        }
        while (controle.occupe()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limite) << "searches never ended";
            demander(nbPlateaux);
        }
        // Nothing is left asked for: every board has its own figures; those of a board shown
        // long enough are all of them, with its routes.
        for (int n = 0; n < nbPlateaux; ++n) {
            const Controle::Avis* a = controle.avisEnFond(grilles[static_cast<std::size_t>(n)]);
            ASSERT_NE(a, nullptr) << "board " << n;
            const bool complet = !a->routes.cases[0].empty();
            EXPECT_TRUE(!complet || montres[static_cast<std::size_t>(n)]) << n;
            const Controle::Avis attendu =
                complet ? Controle::analyser(grilles[n]) : Controle::analyserEnFond(grilles[n]);
            EXPECT_EQ(a->rapport.recherches[0].coups, attendu.rapport.recherches[0].coups) << n;
            EXPECT_EQ(a->rapport.recherches[1].coups, attendu.rapport.recherches[1].coups) << n;
            EXPECT_EQ(a->course.verdict, attendu.course.verdict) << n;
            EXPECT_EQ(a->duels.gagneesLent, attendu.duels.gagneesLent) << n;
        }
        const Controle::Avis* ecran = controle.avis(grilles[static_cast<std::size_t>(montre)]);
        ASSERT_NE(ecran, nullptr);
        EXPECT_FALSE(ecran->routes.cases[0].empty());
    }
}

} // namespace
