// The editor's overview (F2) of a library of real boards: the time from the key to its first
// frame on the screen, each frame while the searching thread fills in the verdict marks, the time
// until every mark is known, and beside it, in the same run, the board checker's own work on the
// same boards (`tarvelin_verifier --figures`, on files of 500 lines, the most it reads). The
// editor's own classes in a window of the size the editor opens at on a 1920 x 1080 screen,
// beside a bare frame (clear and display) of the same window for reference.
//
//   tarvelin_ensemble [--plateaux N] [--ecrire FICHIER] [BIBLIOTHEQUE]
//
// BIBLIOTHEQUE defaults to the shipped asset/data/map.tvl. With --plateaux, N distinct boards
// made from it, always the same: its boards, then their images by mirror, flip and half-turn with
// or without the players swapped, then boards with one crate more on a floor cell. --ecrire
// writes them, for the checker by hand. Run from a folder with the game's asset/, on a display.
#include "editeur/Ensemble.hpp"
#include "DossierTemporaire.hpp"
#include "analyse/Lecture.hpp"
#include "editeur/Bandeau.hpp"
#include "editeur/Bibliotheque.hpp"
#include "editeur/Controle.hpp"
#include "editeur/Editeur.hpp"
#include "editeur/Typographie.hpp"
#include "verifier/Verification.hpp"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double ms(Horloge::time_point debut, Horloge::time_point fin) {
    return std::chrono::duration<double, std::milli>(fin - debut).count();
}

analyse::LigneBrute ligneDe(const analyse::Grille& grille) {
    analyse::LigneBrute ligne;
    ligne.texte = analyse::ligneDe(grille);
    ligne.fin.push_back('\n');
    return ligne;
}

// `nombre` distinct boards from those of `livre`, as a level-maker's library grows from the
// shipped one: the boards, their seven other images, then one crate more on some floor cell.
std::vector<analyse::LigneBrute> deriver(const std::vector<analyse::LigneBrute>& livre,
                                         int nombre) {
    std::vector<analyse::Grille> sources;
    for (const analyse::LigneBrute& ligne : livre) {
        if (Bibliotheque::estPlateau(ligne)) {
            sources.push_back(analyse::grilleDe(ligne.texte));
        }
    }
    std::vector<analyse::LigneBrute> lignes;
    std::unordered_set<std::string> vues;
    auto ajouter = [&](const analyse::Grille& g) {
        if (static_cast<int>(lignes.size()) < nombre && vues.insert(analyse::ligneDe(g)).second) {
            lignes.push_back(ligneDe(g));
        }
    };
    // Identity, mirror, flip, half-turn, each with the players as they are, then swapped.
    for (int facon = 0; facon < 8; ++facon) {
        for (const analyse::Grille& source : sources) {
            analyse::Grille g = source;
            for (int k = 0; k < analyse::nbCases; ++k) {
                const int code = source[static_cast<std::size_t>(k)];
                const int cible =
                    facon % 4 == 0
                        ? k
                        : analyse::image(
                              k, analyse::lesSymetries[static_cast<std::size_t>(facon % 4 - 1)]);
                g[static_cast<std::size_t>(cible)] =
                    facon >= 4 ? analyse::echangerJoueurs(code) : code;
            }
            ajouter(g);
        }
    }
    // Bounded, for a small library whose boards give fewer than asked: it says how many it made.
    const auto essais = static_cast<long>(sources.size()) * analyse::nbCases * 8;
    for (long n = 0; static_cast<int>(lignes.size()) < nombre && n < essais; ++n) {
        analyse::Grille g = sources[static_cast<std::size_t>(n) % sources.size()];
        std::vector<std::size_t> sol;
        for (std::size_t k = 0; k < g.size(); ++k) {
            if (g[k] == 0) {
                sol.push_back(k);
            }
        }
        if (!sol.empty()) {
            g[sol[static_cast<std::size_t>(n * 7) % sol.size()]] = 3;
            ajouter(g);
        }
    }
    return lignes;
}

void resumer(const char* quoi, std::vector<double> temps) {
    if (temps.empty()) {
        std::printf("%-40s     0 frames\n", quoi);
        return;
    }
    std::sort(temps.begin(), temps.end());
    const auto rang = [&](double q) {
        return temps[static_cast<std::size_t>(q * static_cast<double>(temps.size() - 1))];
    };
    std::printf("%-40s %5zu frames: median %7.2f ms, 90th %7.2f ms, max %7.2f ms\n", quoi,
                temps.size(), rang(0.5), rang(0.9), temps.back());
}

// The checker on the same boards, 500 lines a file, as `tarvelin_verifier --figures FILE` runs
// on each: the milliseconds of its work, files written beforehand.
double verifier(const std::vector<analyse::LigneBrute>& lignes) {
    const std::filesystem::path dossier = dossierTemporaire("tarvelin_ensemble_");
    std::vector<std::string> fichiers;
    for (std::size_t debut = 0; debut < lignes.size(); debut += analyse::nbCartesMax) {
        const std::size_t fin = std::min(lignes.size(), debut + analyse::nbCartesMax);
        fichiers.push_back(
            (dossier / ("partie" + std::to_string(fichiers.size()) + ".tvl")).string());
        std::ofstream(fichiers.back(), std::ios::binary)
            << analyse::assembler({lignes.begin() + static_cast<std::ptrdiff_t>(debut),
                                   lignes.begin() + static_cast<std::ptrdiff_t>(fin)});
    }
    const auto debut = Horloge::now();
    for (const std::string& fichier : fichiers) {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        verif::executer({"--figures", fichier}, sortie, erreurs);
    }
    const double duree = ms(debut, Horloge::now());
    std::filesystem::remove_all(dossier);
    return duree;
}

struct Arguments {
    std::string bibliotheque = "asset/data/map.tvl";
    std::string ecrire;
    int plateaux = 0;
};

bool lireArguments(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--plateaux" || argument == "--ecrire") && i + 1 < argc) {
            const std::string valeur = argv[++i];
            argument == "--ecrire" ? void(a.ecrire = valeur) : void(a.plateaux = std::stoi(valeur));
        } else if (!argument.starts_with("-")) {
            a.bibliotheque = argument;
        } else {
            return false;
        }
    }
    return true;
}

// The overview opened on `bibliotheque` in `fenetre`, timed from the key until every mark is
// known; the milliseconds from the key to the last mark.
double mesurerEnsemble(sf::RenderWindow& fenetre, const Bibliotheque& bibliotheque) {
    const sf::Vector2u taille = fenetre.getSize();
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
    std::printf("key to the overview's first frame: %.2f ms\n", ms(touche, premiere));
    std::printf("  of which the overview's state %.2f ms, its first frame drawn %.2f ms\n",
                ms(touche, ouvert), ms(ouvert, premiere));
    // The marks fill in: frames until the searching thread has nothing left.
    std::vector<double> pendant;
    auto dernier = premiere;
    while (controle.occupe()) {
        const auto debut = Horloge::now();
        image();
        dernier = Horloge::now();
        pendant.push_back(ms(debut, dernier));
    }
    if (controle.jouabilite(bibliotheque).etat == Controle::Jouabilite::Etat::Calcul) {
        std::fprintf(stderr, "tarvelin_ensemble : des plateaux restent sans verdict\n");
    }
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
    return ms(touche, dernier);
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!lireArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "Utilisation : tarvelin_ensemble [--plateaux N] [--ecrire FICHIER] "
                             "[BIBLIOTHEQUE]\n");
        return 2;
    }
    std::vector<analyse::LigneBrute> lignes;
    std::string pourquoi;
    if (!analyse::lireFichier(arguments.bibliotheque, lignes, pourquoi)) {
        std::fprintf(stderr, "tarvelin_ensemble : %s\n", pourquoi.c_str());
        return 1;
    }
    if (arguments.plateaux > 0) {
        lignes = deriver(lignes, arguments.plateaux);
    }
    if (!arguments.ecrire.empty()) {
        std::ofstream(arguments.ecrire, std::ios::binary) << analyse::assembler(lignes);
    }
    const Bibliotheque bibliotheque(lignes);
    const sf::Vector2u taille = Editeur::tailleFenetre({1920, 1080});
    sf::RenderWindow fenetre(sf::VideoMode(taille.x, taille.y), "tarvelin_ensemble");
    fenetre.setView(sf::View(sf::FloatRect(0.f, 0.f, 950.f, 600.f)));
    std::printf("%d boards (%s%s), window %u x %u\n", bibliotheque.nbPlateaux(),
                arguments.bibliotheque.c_str(), arguments.plateaux > 0 ? ", made from it" : "",
                taille.x, taille.y);
    const double ensemble = mesurerEnsemble(fenetre, bibliotheque);
    const double verification = verifier(lignes);
    std::printf("every mark known %.0f ms after the key; the checker's --figures on the same "
                "boards %.0f ms; ratio %.2f\n",
                ensemble, verification, ensemble / verification);
    return 0;
}
