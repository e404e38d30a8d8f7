// The whole analysis (report and race) and the races with one player slower, board by board,
// over the shipped library and over the hardest boards the editor accepts (20 key and mine
// cells), and the generator making the whole library. Each iteration times every board once;
// the counters give the median and the worst board of the last iteration, in milliseconds, and
// the states the analysis visited (or the races counted) on the worst one.
#include "analyse/Analyse.hpp"
#include "generateur/Generateur.hpp"
#include "plateau/Plateau.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace analyse;
using namespace plateau;

std::vector<Grille> bibliotheque() {
    std::vector<LigneBrute> lignes;
    std::string erreur;
    std::vector<Grille> grilles;
    if (lireFichier(TARVELIN_SOURCE "/asset/data/map.tvl", lignes, erreur)) {
        for (const LigneBrute& ligne : lignes) {
            if (ligne.texte.size() >= static_cast<std::size_t>(nbCases)) {
                grilles.push_back(grilleDe(ligne.cellules()));
            }
        }
    }
    return grilles;
}

// Boards of 20 key and mine cells (the most the search once took, so that the figures compare
// from run to run), from all keys to all mines but one key, on open floor or among up to 30 % of
// crates, symmetric by the editor's mirror or not. The same boards on every run (a fixed linear
// congruential sequence).
std::vector<Grille> difficiles() {
    constexpr int nbObjetsDifficiles = 20;
    std::vector<Grille> grilles;
    std::uint32_t x = 2026;
    auto tirer = [&x](int n) {
        x = x * 1664525u + 1013904223u;
        return static_cast<int>((x >> 8) % static_cast<std::uint32_t>(n));
    };
    static constexpr int densites[] = {0, 5, 10, 20, 30};
    for (int n = 0; n < 256; ++n) {
        Grille g{};
        const int densite = densites[n % 5];
        for (int& code : g) {
            code = tirer(100) < densite ? CAISSE : VIDE;
        }
        const bool miroir = n % 2 == 1;
        // In a mirrored board the left half holds half the cells.
        const int nbObjets = miroir ? nbObjetsDifficiles / 2 : nbObjetsDifficiles;
        const int nbClefs = 1 + tirer(nbObjets);
        auto poser = [&](int code) {
            for (;;) {
                const int k = tirer(nbCases);
                if ((!miroir || k % nbColonnes < nbColonnes / 2) && g[k] == VIDE) {
                    g[k] = code;
                    return;
                }
            }
        };
        for (int i = 0; i < nbObjets; ++i) {
            poser(i < nbClefs ? CLEF : MINE);
        }
        poser(JOUEUR1);
        if (!miroir) {
            poser(JOUEUR2);
        }
        poser(DIAMANT);
        grilles.push_back(miroir ? miroirGaucheSurDroite(g) : g);
    }
    return grilles;
}

// `mesurer` on every board, timed alone; it returns the states the analysis visited.
template <typename Mesure>
void chronometrer(benchmark::State& state, const std::vector<Grille>& grilles, Mesure&& mesurer) {
    std::vector<double> durees;
    long etatsPire = 0;
    for (auto _ : state) {
        durees.clear();
        for (const Grille& g : grilles) {
            const auto debut = std::chrono::steady_clock::now();
            const long etats = mesurer(g);
            durees.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                    .count());
            if (durees.back() >= *std::max_element(durees.begin(), durees.end())) {
                etatsPire = etats;
            }
        }
    }
    std::sort(durees.begin(), durees.end());
    state.counters["plateaux"] = static_cast<double>(grilles.size());
    state.counters["mediane_ms"] = durees.empty() ? 0. : durees[durees.size() / 2];
    state.counters["pire_ms"] = durees.empty() ? 0. : durees.back();
    state.counters["etats_du_pire"] = static_cast<double>(etatsPire);
}

// The whole analysis, as every tool makes it: the report and the race.
void analyserTout(benchmark::State& state, const std::vector<Grille>& grilles) {
    chronometrer(state, grilles, [](const Grille& g) {
        const Bilan b = analyser(g);
        benchmark::DoNotOptimize(b.course);
        return b.course.etats;
    });
}

// The races with one player slower, as the checker's figures and the generator's contests
// measure them.
void simulerTout(benchmark::State& state, const std::vector<Grille>& grilles) {
    chronometrer(state, grilles, [](const Grille& g) {
        const Duels d = simulerDuels(g);
        benchmark::DoNotOptimize(d);
        return static_cast<long>(d.courses);
    });
}

void BM_CourseBibliotheque(benchmark::State& state) {
    analyserTout(state, bibliotheque());
}
BENCHMARK(BM_CourseBibliotheque)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CourseVingtObjets(benchmark::State& state) {
    const std::vector<Grille> grilles = difficiles();
    int parVerdict[5] = {};
    for (const Grille& g : grilles) {
        ++parVerdict[static_cast<int>(analyser(g).course.verdict)];
    }
    analyserTout(state, grilles);
    for (const VerdictCourse v : lesVerdicts) {
        state.counters[nomVerdict(v)] = parVerdict[static_cast<int>(v)];
    }
}
BENCHMARK(BM_CourseVingtObjets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuelsBibliotheque(benchmark::State& state) {
    simulerTout(state, bibliotheque());
}
BENCHMARK(BM_DuelsBibliotheque)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuelsVingtObjets(benchmark::State& state) {
    simulerTout(state, difficiles());
}
BENCHMARK(BM_DuelsVingtObjets)->Unit(benchmark::kMillisecond)->Iterations(3);

// The shipped library's own command line.
void BM_GenerateurBibliotheque(benchmark::State& state) {
    gen::Options options;
    std::string chemin;
    std::string erreur;
    gen::lireOptions({"--graine", "2026", "--nombre", "400", "--coups", "10-39", "--clefs-utiles",
                      "50", "--raccourcis", "100", "--interactions", "90", "--contestes", "100"},
                     options, chemin, erreur);
    for (auto _ : state) {
        const std::vector<std::string> lignes = gen::generer(options, erreur);
        if (lignes.size() != 400u) {
            state.SkipWithError(erreur.c_str());
        }
    }
}
BENCHMARK(BM_GenerateurBibliotheque)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
