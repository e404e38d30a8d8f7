// The editor's suggestions for one board: every edit of one cell (and its image on a symmetric
// board) judged, the best raced in full, as the suggestions' thread does after G. Timed on every
// board of a library, on an open board (every cell floor but the starts and two diamonds), and
// on a board of 20 keys and mines, the analysis's hardest kind; without the editor's 3-second
// bound, so the figures show how often it would stop a search short.
//
//   tarvelin_retouches [LIBRARY]      (default asset/data/map.tvl)
#include "analyse/Analyse.hpp"
#include "plateaux.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Mesure {
    double ms;
    int essayees;
};

Mesure mesurer(const analyse::Grille& grille) {
    const auto debut = std::chrono::steady_clock::now();
    const analyse::Retouches r = analyse::chercherRetouches(grille);
    const auto fin = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(fin - debut).count(), r.essayees};
}

void resumer(const char* quoi, std::vector<Mesure> mesures) {
    std::sort(mesures.begin(), mesures.end(),
              [](const Mesure& a, const Mesure& b) { return a.ms < b.ms; });
    const auto rang = [&](double q) {
        return mesures[static_cast<std::size_t>(q * static_cast<double>(mesures.size() - 1))].ms;
    };
    const auto audela = std::count_if(mesures.begin(), mesures.end(),
                                      [](const Mesure& m) { return m.ms > 3000.0; });
    std::printf("%-36s %4zu boards: median %8.1f ms, 90th %8.1f ms, max %8.1f ms (%d edits), "
                "over 3 s: %td\n",
                quoi, mesures.size(), rang(0.5), rang(0.9), mesures.back().ms,
                mesures.back().essayees, audela);
}

} // namespace

int main(int argc, char** argv) {
    const std::string fichier = argc > 1 ? argv[1] : "asset/data/map.tvl";
    const auto rapports = bench::lireRapports(fichier, "tarvelin_retouches");
    if (!rapports) {
        return 1;
    }
    std::vector<Mesure> mesures;
    for (const analyse::Rapport& rapport : *rapports) {
        if (rapport.correct()) {
            mesures.push_back(mesurer(rapport.grille));
        }
    }
    if (mesures.empty()) {
        std::fprintf(stderr, "tarvelin_retouches: %s holds no correct board\n", fichier.c_str());
        return 1;
    }
    resumer(fichier.c_str(), mesures);

    analyse::Grille ouvert{};
    ouvert[0] = plateau::JOUEUR1;
    ouvert[13] = plateau::JOUEUR2;
    ouvert[9 * 14 + 6] = plateau::DIAMANT;
    ouvert[9 * 14 + 7] = plateau::DIAMANT;
    std::vector<Mesure> ouverts;
    for (int essai = 0; essai < 5; ++essai) {
        ouverts.push_back(mesurer(ouvert));
    }
    resumer("open board, 5 runs", ouverts);

    resumer("20 keys and mines, 1 run", {mesurer(bench::vingtObjets())});
    return 0;
}
