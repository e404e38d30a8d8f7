// The editor's overview (F2) of a library of 500 boards: the time from the key to its first
// frame on the screen, then each frame while the searching thread fills in the verdict marks.
// The editor's own classes in a window of the size the editor opens at on a 1920 x 1080 screen,
// beside a bare frame (clear and display) of the same window for reference.
//
//   tarvelin_ensemble [LIBRARY]      (default: 500 boards made here, 20 pieces each)
// Run from a folder with the game's asset/ (the pictures), on a display.
#include "editeur/Ensemble.hpp"
#include "analyse/Lecture.hpp"
#include "editeur/Bandeau.hpp"
#include "editeur/Bibliotheque.hpp"
#include "editeur/Controle.hpp"
#include "editeur/Editeur.hpp"
#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double ms(Horloge::time_point debut, Horloge::time_point fin) {
    return std::chrono::duration<double, std::milli>(fin - debut).count();
}

// 500 boards, each a start per player, a diamond and 17 crates, mines and keys at random.
std::vector<analyse::LigneBrute> plateaux() {
    std::mt19937 hasard(28);
    std::vector<analyse::LigneBrute> lignes;
    for (int n = 0; n < analyse::nbCartesMax; ++n) {
        analyse::Grille cases{};
        std::vector<int> places(analyse::nbCases);
        for (int k = 0; k < analyse::nbCases; ++k) {
            places[static_cast<std::size_t>(k)] = k;
        }
        std::shuffle(places.begin(), places.end(), hasard);
        constexpr int pieces[] = {1, 2, 9, 3, 4, 5};
        for (std::size_t i = 0; i < 20; ++i) {
            cases[static_cast<std::size_t>(places[i])] = pieces[i < 3 ? i : 3 + hasard() % 3];
        }
        analyse::LigneBrute ligne;
        ligne.texte = analyse::ligneDe(cases);
        ligne.fin.push_back('\n');
        lignes.push_back(ligne);
    }
    return lignes;
}

void resumer(const char* quoi, std::vector<double> temps) {
    std::sort(temps.begin(), temps.end());
    const auto rang = [&](double q) {
        return temps[static_cast<std::size_t>(q * static_cast<double>(temps.size() - 1))];
    };
    std::printf("%-40s %5zu frames: median %7.2f ms, 90th %7.2f ms, max %7.2f ms\n", quoi,
                temps.size(), rang(0.5), rang(0.9), temps.back());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<analyse::LigneBrute> lignes;
    if (argc > 1) {
        std::string pourquoi;
        if (!analyse::lireFichier(argv[1], lignes, pourquoi)) {
            std::fprintf(stderr, "tarvelin_ensemble : %s\n", pourquoi.c_str());
            return 1;
        }
    } else {
        lignes = plateaux();
    }
    const Bibliotheque bibliotheque(std::move(lignes));
    const sf::Vector2u taille = Editeur::tailleFenetre({1920, 1080});
    sf::RenderWindow fenetre(sf::VideoMode(taille.x, taille.y), "tarvelin_ensemble");
    fenetre.setView(sf::View(sf::FloatRect(0.f, 0.f, 950.f, 600.f)));
    Typographie typo;
    typo.setEchelle(static_cast<float>(taille.y) / 600.f);
    Ensemble ensemble(typo, "numéro, Entrée : aller   P : problème suivant");
    Controle controle;
    auto image = [&] {
        fenetre.clear();
        ensemble.actualiser(controle);
        fenetre.draw(ensemble);
        fenetre.display();
    };
    // The window up with the strip drawn, as the editor's is when the key comes: the font's
    // glyphs at the strip's sizes are ready.
    Bandeau bandeau(typo, {"F2 : vue d'ensemble", "Échap : quitter"});
    bandeau.setMessage("Plateau 1 copié.");
    for (int i = 0; i < 3; ++i) {
        fenetre.clear();
        fenetre.draw(bandeau);
        fenetre.display();
    }

    const auto touche = Horloge::now();
    ensemble.ouvrir(bibliotheque, controle, 0);
    const auto ouvert = Horloge::now();
    image();
    const auto premiere = Horloge::now();
    std::printf("%d boards, window %u x %u\n", bibliotheque.nbPlateaux(), taille.x, taille.y);
    std::printf("key to the overview's first frame: %.2f ms\n", ms(touche, premiere));
    std::printf("  of which the overview's state %.2f ms, its first frame drawn %.2f ms\n",
                ms(touche, ouvert), ms(ouvert, premiere));

    // The marks fill in: frames until every board's search has ended.
    std::vector<double> pendant;
    Controle::Jouabilite tout;
    auto dernier = premiere;
    while (tout.etat == Controle::Jouabilite::Etat::Calcul) {
        const auto debut = Horloge::now();
        image();
        const auto fin = Horloge::now();
        pendant.push_back(ms(debut, fin));
        dernier = fin;
        tout = controle.jouabilite(bibliotheque);
    }
    std::printf("every verdict known after %.0f ms\n", ms(premiere, dernier));
    resumer("overview frames while marks fill in", pendant);

    std::vector<double> apres;
    std::vector<double> nu;
    for (int i = 0; i < 200; ++i) {
        auto debut = Horloge::now();
        image();
        apres.push_back(ms(debut, Horloge::now()));
        debut = Horloge::now();
        fenetre.clear();
        fenetre.display();
        nu.push_back(ms(debut, Horloge::now()));
    }
    resumer("overview frames, every mark known", apres);
    resumer("bare frames (clear, display)", nu);
    return 0;
}
