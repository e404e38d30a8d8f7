// The game's heavy paths, each timed against a bare SFML or standard-library equivalent doing the
// same work in the same run. Per iteration the game's version and the bare one run one after the
// other, in turn first, so that a busy machine weighs on both alike. The reported time is the
// game's; the counters are the game's and the bare seconds per iteration ("jeu", "nu") and the
// median of the game / bare ratios of the pairs ("ratio").
#include "Carte.hpp"
#include "Fenetre.hpp"
#include "Joueur.hpp"
#include "PanelScore.hpp"
#include "dossier.hpp"
#include "scene_nue.hpp"

#include <SFML/Graphics.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int nbLignesBibliotheque = Carte::nbCartesMax;
const char* const fichierBibliotheque = "asset/data/map.tvl";

template <typename Travail> double chronometrer(Travail& travail) {
    const auto debut = std::chrono::steady_clock::now();
    travail();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

double mediane(std::vector<double> valeurs) {
    if (valeurs.empty()) {
        return 0.;
    }
    const auto milieu = valeurs.begin() + static_cast<std::ptrdiff_t>(valeurs.size() / 2);
    std::nth_element(valeurs.begin(), milieu, valeurs.end());
    if (valeurs.size() % 2 != 0) {
        return *milieu;
    }
    return (*milieu + *std::max_element(valeurs.begin(), milieu)) / 2.;
}

// The ratio is the median over the iterations of game / bare within each pair: a pair in which
// the scheduler or another process stole the CPU from one side weighs no more than any other.
// `entre` runs untimed before each pair.
template <typename Jeu, typename Nu, typename Entre>
void comparer(benchmark::State& state, Jeu jeu, Nu nu, Entre entre) {
    double totalJeu = 0.;
    double totalNu = 0.;
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    bool jeuDabord = true;
    for (auto _ : state) {
        entre();
        double tJeu = 0.;
        double tNu = 0.;
        if (jeuDabord) {
            tJeu = chronometrer(jeu);
            tNu = chronometrer(nu);
        } else {
            tNu = chronometrer(nu);
            tJeu = chronometrer(jeu);
        }
        jeuDabord = !jeuDabord;
        totalJeu += tJeu;
        totalNu += tNu;
        ratios.push_back(tJeu / tNu);
        state.SetIterationTime(tJeu);
    }
    state.counters["jeu"] = benchmark::Counter(totalJeu, benchmark::Counter::kAvgIterations);
    state.counters["nu"] = benchmark::Counter(totalNu, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = mediane(std::move(ratios));
}

template <typename Jeu, typename Nu> void comparer(benchmark::State& state, Jeu jeu, Nu nu) {
    comparer(state, jeu, nu, [] {});
}

int compterPieces(const std::string& ligne) {
    int nb = 0;
    for (char c : ligne) {
        nb += imagePiece(c) != nullptr ? 1 : 0;
    }
    return nb;
}

// Loading the dense board: the game makes a piece per cell, each loading its own picture, and
// drops the previous board's pieces; the bare version loads as many pictures into as many
// sprites and drops its previous set the same way.
void BM_ChargementCarte(benchmark::State& state) {
    Carte carte;
    const std::string ligne = carteDense();
    std::vector<std::unique_ptr<PieceNue>> piecesNues;
    if (carte.chargerCarte(0) != 0 || compterPieces(ligne) < 100) {
        state.SkipWithError("the dense board did not load");
        return;
    }
    comparer(
        state, [&] { benchmark::DoNotOptimize(carte.chargerCarte(0)); },
        [&] { piecesNues = chargerPiecesNues(ligne); });
    state.counters["pieces"] = compterPieces(ligne);
}

// One frame of a match on the game's full-screen window: the game's scene through the game's
// drawing calls, against the bare scene drawn with the window's own.
void BM_ImagePartie(benchmark::State& state) {
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    Carte carte;
    if (carte.chargerCarte(0) != 0) {
        state.SkipWithError("the dense board did not load");
        return;
    }
    const int* depart = carte.getPosJoueurs();
    Joueur joueur1(depart[0], depart[1], 1);
    Joueur joueur2(depart[2], depart[3], 2);
    PanelScore panelScore;
    panelScore.setTempsRestant(plateau::dureePartie);
    ScenePartieNue nue(carteDense());
    const auto imageJeu = [&] {
        fenetre.clear(sf::Color::Black);
        fenetre.afficher(carte);
        fenetre.afficher(joueur1);
        fenetre.afficher(joueur2);
        fenetre.afficher(panelScore);
        fenetre.display();
    };
    const auto imageNue = [&] { nue.dessiner(fenetre); };
    const auto viderEvenements = [&] {
        // Nothing answers the window's events here; they are only taken off the queue.
        sf::Event event;
        while (fenetre.pollEvent(event)) {
        }
    };
    // The first frames render the glyphs and set up the driver's pipelines, several times the
    // cost of a frame in play: a match is timed once under way.
    for (int i = 0; i < 3; ++i) {
        viderEvenements();
        imageJeu();
        imageNue();
    }
    comparer(state, imageJeu, imageNue, viderEvenements);
}

// Opening the game's window, from construction to closing: the game's full-screen window with
// its icon, against bare SFML opening its windows the same way, with the same view and icon.
void BM_OuvertureFenetre(benchmark::State& state) {
    comparer(
        state, [] { Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin"); },
        [] {
            sf::RenderWindow fenetre;
            ouvrirFenetreNue(fenetre, true);
        });
}

// Reading the 500-board library as the board does, against a bare getline loop filling the same
// kind of array; both open the file and start from a fresh array, as a new board does.
void BM_LectureBibliotheque(benchmark::State& state) {
    int luesJeu = 0;
    int luesNu = 0;
    comparer(
        state,
        [&] {
            auto lignes = std::make_unique<std::string[]>(Carte::nbCartesMax);
            std::ifstream fichier(fichierBibliotheque);
            luesJeu = Carte::lireBibliotheque(fichier, lignes.get(), Carte::nbCartesMax);
            benchmark::DoNotOptimize(lignes.get());
        },
        [&] {
            auto lignes = std::make_unique<std::string[]>(Carte::nbCartesMax);
            std::ifstream fichier(fichierBibliotheque);
            int lues = 0;
            while (lues < Carte::nbCartesMax && std::getline(fichier, lignes[lues])) {
                ++lues;
            }
            luesNu = lues;
            benchmark::DoNotOptimize(lignes.get());
        });
    if (luesJeu != nbLignesBibliotheque || luesNu != nbLignesBibliotheque) {
        state.SkipWithError("the library was not read whole");
    }
}

// A whole new board as a match makes it: its background picture and the library, against the
// same picture loaded into a bare texture and shape and the same getline loop.
void BM_ConstructionCarte(benchmark::State& state) {
    int lues = 0;
    comparer(
        state,
        [&] {
            auto carte = std::make_unique<Carte>();
            lues = carte->getNbCarte();
        },
        [&] {
            sf::Texture texture;
            texture.loadFromFile("asset/img/map.png");
            sf::RectangleShape fond(sf::Vector2f(800.f, 600.f));
            fond.setTexture(&texture);
            auto lignes = std::make_unique<std::string[]>(Carte::nbCartesMax);
            std::ifstream fichier(fichierBibliotheque);
            int n = 0;
            while (n < Carte::nbCartesMax && std::getline(fichier, lignes[n])) {
                ++n;
            }
            benchmark::DoNotOptimize(lignes.get());
        });
    if (lues != nbLignesBibliotheque) {
        state.SkipWithError("the library was not read whole");
    }
}

// The score panel as the first match of a run builds it, its font file not yet seen, so checked:
// `PanelScore()` against the bare scene's panel, the same font in a bare `sf::Font`.
// Before each pair the font is put back in place as a new file, as an upgrade would.
void BM_Panneau(benchmark::State& state) {
    const std::filesystem::path police = "asset/font/police.ttf";
    const std::filesystem::path copie = "asset/font/police.ttf.nouvelle";
    const auto nouvellePolice = [&] {
        std::filesystem::copy_file(police, copie,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(copie, police);
    };
    bool lue = true;
    comparer(
        state,
        [&] {
            PanelScore panneau;
            lue = lue && !panneau.getMotScore().getFont()->getInfo().family.empty();
        },
        [] {
            PanneauNu panneau;
            benchmark::DoNotOptimize(panneau.textes);
        },
        nouvellePolice);
    if (!lue) {
        state.SkipWithError("the panel's font did not load");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Medians of nine runs unless the command line says otherwise: a later flag wins.
    std::string repetitions = "--benchmark_repetitions=9";
    std::string agregats = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments{argv[0], repetitions.data(), agregats.data()};
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
    }
    int nbArguments = static_cast<int>(arguments.size());
    benchmark::Initialize(&nbArguments, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(nbArguments, arguments.data())) {
        return 1;
    }

    DossierBanc dossier(nbLignesBibliotheque);
    benchmark::RegisterBenchmark("LectureBibliotheque", BM_LectureBibliotheque)->UseManualTime();
    // Textures and windows need an X display; without one only the library is read.
    std::unique_ptr<sf::Context> contexte;
    if (std::getenv("DISPLAY") != nullptr) {
        // An OpenGL context for the whole run, as the game's window is: without one SFML tears
        // its shared context down with the last texture and builds it again for the next.
        contexte = std::make_unique<sf::Context>();
        benchmark::RegisterBenchmark("ConstructionCarte", BM_ConstructionCarte)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ChargementCarte", BM_ChargementCarte)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Panneau", BM_Panneau)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("OuvertureFenetre", BM_OuvertureFenetre)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ImagePartie", BM_ImagePartie)
            ->UseManualTime()
            ->MinTime(1.)
            ->Unit(benchmark::kMillisecond);
    } else {
        std::cerr << "No DISPLAY: only the library reading is measured" << std::endl;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
