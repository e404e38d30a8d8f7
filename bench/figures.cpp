// The editor's cost of one click on a board: the whole analysis of the board as it now stands,
// by the analysis library's one call (fewest presses of each player, fairness, symmetries, and
// the race), before the strip is repainted with it. Timed on every board of a library, and on a
// board of 20 keys and mines, the analysis's hardest kind.
//
//   tarvelin_figures [LIBRARY]      (default asset/data/map.tvl)
#include "analyse/Analyse.hpp"
#include "analyse/Lecture.hpp"
#include "analyse/Plateau.hpp"
#include "plateau/Plateau.hpp"
#include "plateaux.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double millisecondes(const analyse::Grille& grille) {
    const auto debut = std::chrono::steady_clock::now();
    const analyse::Bilan bilan = analyse::analyser(grille);
    const auto fin = std::chrono::steady_clock::now();
    // Read, so the work cannot be left out.
    if (bilan.rapport.defauts.size() + static_cast<std::size_t>(bilan.course.etats) > 100000000) {
        std::puts("");
    }
    return std::chrono::duration<double, std::milli>(fin - debut).count();
}

void resumer(const char* quoi, std::vector<double> temps) {
    std::sort(temps.begin(), temps.end());
    const auto rang = [&](double q) {
        return temps[static_cast<std::size_t>(q * static_cast<double>(temps.size() - 1))];
    };
    std::printf("%-44s %4zu boards: median %8.3f ms, 90th %8.3f ms, max %8.3f ms\n", quoi,
                temps.size(), rang(0.5), rang(0.9), temps.back());
}

} // namespace

int main(int argc, char** argv) {
    const std::string fichier = argc > 1 ? argv[1] : "asset/data/map.tvl";
    const auto rapports = bench::lireRapports(fichier, "tarvelin_figures");
    if (!rapports) {
        return 1;
    }
    std::vector<double> temps;
    for (const analyse::Rapport& rapport : *rapports) {
        if (rapport.lisible) {
            temps.push_back(millisecondes(rapport.grille));
        }
    }
    if (temps.empty()) {
        std::fprintf(stderr, "tarvelin_figures: %s holds no board\n", fichier.c_str());
        return 1;
    }
    resumer(fichier.c_str(), temps);

    const analyse::Grille grille = bench::vingtObjets();
    std::vector<double> vingt;
    for (int essai = 0; essai < 9; ++essai) {
        vingt.push_back(millisecondes(grille));
    }
    resumer("20 keys and mines, 9 runs", vingt);
    return 0;
}
