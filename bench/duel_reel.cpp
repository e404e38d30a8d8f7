// Two scripted players in the real game, one pressing about 10 % slower: does the slower one
// ever win? Each player reads the board off the screen before every press (its pawn, the keys
// and mines still there), plans a shortest route for the board as it now stands with the
// analysis library and presses along it, one of its shortest routes picked at random. Player
// intervals are drawn in 165-185 ms for the faster, 185-205 ms for the slower; each player's
// first press comes after one to two of its intervals. Each player is the slower in turn.
//
// The boards: the 8 whose contest figure (Duel.hpp) ranks highest and 8 drawn at random from
// the library, each played alone in a match of its own, game after game.
//
//   tarvelin_duel_reel [LIBRARY] [GAMES PER BOARD]     (asset/data/map.tvl, 4)
//
// Needs a display (e.g. Xvfb); run by hand, never by the tests.
#include "Game.hpp"
#include "Screens.hpp"
#include "analyse/Analyse.hpp"
#include "analyse/Hasard.hpp"
#include "enums.hpp"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace analyse;
using namespace e2e;
using Horloge = std::chrono::steady_clock;

const Rgb couleurMine{240, 120, 0};
const Rgb couleurClef{250, 250, 250};

// What one reading of the board shows.
struct Lecture {
    int pions[2] = {-1, -1};
    std::vector<bool> present; // key and mine cells still there, in reading order
    bool fini = false;         // a dialog over the board
    bool victoire = false;     // the winner's dialog
};

class Partie {
public:
    Partie(Game& game, const Grille& grille, const Couleurs& c, Hasard& hasard)
        : game(game), grille(grille), c(c), hasard(hasard) {
        trouverDeparts(grille, departs);
        for (int k = 0; k < nbCases; ++k) {
            if (grille[k] == MINE || grille[k] == CLEF) {
                objets.push_back(k);
            }
        }
    }

    // One game from the fresh board to its dialog: the winner 0 or 1, -1 for a draw.
    int jouer(int lent) {
        Terrain terrain(grille, departs, nbEtatsCourseMax);
        int cas[2] = {departs[0], departs[1]};
        int cles[2] = {0, 0};
        Lecture vue = lire();
        int gagnant = -1;
        Horloge::time_point prochaine[2];
        const auto debut = Horloge::now();
        for (int j = 0; j < 2; ++j) {
            const auto reaction = intervalle(j == lent);
            prochaine[j] = debut + reaction +
                           std::chrono::microseconds(static_cast<long>(
                               static_cast<double>(reaction.count()) * hasard.reel(0, 1)));
        }
        for (;;) {
            const int j = prochaine[1] < prochaine[0] ? 1 : 0;
            std::this_thread::sleep_until(prochaine[j]);
            prochaine[j] += intervalle(j == lent);
            const Lecture maintenant = lire();
            if (maintenant.fini) {
                vue = maintenant;
                break;
            }
            // Each player keeps count of its own keys from what it sees: a key gone from the
            // cell its pawn now stands on was taken, a mine gone from it was cleared.
            for (int i = 0; i < 2; ++i) {
                const int ici =
                    maintenant.pions[i] >= 0 ? maintenant.pions[i] : maintenant.pions[1 - i];
                for (std::size_t o = 0; o < objets.size(); ++o) {
                    if (objets[o] == ici && vue.present[o] && !maintenant.present[o] &&
                        ici != cas[i]) {
                        cles[i] += grille[ici] == CLEF ? 1 : -1;
                    }
                }
                cas[i] = ici >= 0 ? ici : cas[i];
            }
            vue = maintenant;
            std::uint32_t masque = 0;
            for (std::size_t o = 0; o < objets.size() && o < 32; ++o) {
                masque |= vue.present[o] ? 0u : 1u << o;
            }
            const Plan plan = terrain.planifier(j, cas[j], std::max(cles[j], 0), masque);
            if (plan.distance >= distanceInfinie || plan.premiers == 0) {
                continue; // no way to score on the board as it stands: wait
            }
            const int d = hasard.unBit(plan.premiers);
            static constexpr Key touches[2][4] = {{XK_z, XK_s, XK_q, XK_d},
                                                  {XK_Up, XK_Down, XK_Left, XK_Right}};
            game.press(touches[j][d]);
            // The game takes presses in order: the first onto a diamond wins.
            gagnant = gagnant < 0 && plan.distance == 1 ? j : gagnant;
        }
        return vue.victoire ? gagnant : -1;
    }

    // Return on the dialog, and the fresh board shown.
    bool suivante() {
        game.press(XK_Return);
        return static_cast<bool>(game.waitScene(debutDePartie()));
    }

    std::vector<Probe> debutDePartie() const {
        return {cellule(departs[0] / nbColonnes, departs[0] % nbColonnes, c.p1),
                cellule(departs[1] / nbColonnes, departs[1] % nbColonnes, c.p2)};
    }

private:
    std::chrono::microseconds intervalle(bool lent) {
        const double ms = lent ? hasard.reel(185, 205) : hasard.reel(165, 185);
        return std::chrono::microseconds(static_cast<long>(ms * 1000));
    }

    Lecture lire() {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < nbCases; ++k) {
            const Probe p = cellule(k / nbColonnes, k % nbColonnes, c.fond);
            points.emplace_back(p.x, p.y);
        }
        points.emplace_back(300, 250); // inside the dialog's box
        const std::vector<Rgb> vus = game.pixels(points);
        Lecture l;
        for (int k = 0; k < nbCases; ++k) {
            for (int j = 0; j < 2; ++j) {
                if (near(vus[k], j == 0 ? c.p1 : c.p2, 8)) {
                    l.pions[j] = k;
                }
            }
        }
        for (const int k : objets) {
            l.present.push_back(near(vus[k], grille[k] == MINE ? couleurMine : couleurClef, 8));
        }
        l.victoire = near(vus.back(), c.victoire, 8);
        l.fini = l.victoire || near(vus.back(), c.nul, 8);
        return l;
    }

    Game& game;
    const Grille grille;
    const Couleurs& c;
    Hasard& hasard;
    int departs[2];
    std::vector<int> objets;
};

struct Decompte {
    int parties = 0;
    int gagneesLent = 0;
    int nuls = 0;
};

// A match on `grille` alone: `nombre` games, the slower player in turn.
Decompte jouerPlateau(const Grille& grille, int nombre, Hasard& hasard) {
    WorkDir dir;
    Couleurs c;
    writeMatchFolder(dir, c);
    dir.writePicture("asset/img/mine.png", couleurMine, 50, 50);
    dir.writePicture("asset/img/clef.png", couleurClef, 50, 50);
    dir.writeFile("asset/data/map.tvl", ligneDe(grille) + "\n");
    Game game(dir);
    Decompte bilan;
    if (!game.waitWindow(Game::Mode::FullScreen) || !game.waitScene(menuWithSelected(kSolo))) {
        std::fprintf(stderr, "the game did not show its menu\n");
        return bilan;
    }
    game.press(XK_Down);
    game.press(XK_Return);
    Partie partie(game, grille, c, hasard);
    if (!game.waitScene(partie.debutDePartie())) {
        std::fprintf(stderr, "the board did not show\n");
        return bilan;
    }
    for (int n = 0; n < nombre; ++n) {
        const int lent = n % 2;
        const int gagnant = partie.jouer(lent);
        ++bilan.parties;
        bilan.nuls += gagnant < 0;
        bilan.gagneesLent += gagnant == lent;
        if (n + 1 < nombre && !partie.suivante()) {
            std::fprintf(stderr, "the next game did not start\n");
            break;
        }
    }
    game.press(XK_Escape);
    game.press(XK_Escape);
    game.exitsWith(0);
    return bilan;
}

} // namespace

int main(int argc, char** argv) {
    const std::string fichier = argc > 1 ? argv[1] : "asset/data/map.tvl";
    const int nombre = argc > 2 ? std::atoi(argv[2]) : 4;
    std::vector<LigneBrute> lignes;
    std::string erreur;
    if (!lireFichier(fichier, lignes, erreur)) {
        std::fprintf(stderr, "tarvelin_duel_reel: %s\n", erreur.c_str());
        return 1;
    }
    std::vector<Grille> grilles;
    std::vector<double> parts;
    for (const LigneBrute& ligne : lignes) {
        const Rapport r = analyserLigne(ligne);
        if (r.correct()) {
            grilles.push_back(r.grille);
            parts.push_back(simulerDuels(r.grille).partLent);
        }
    }
    std::vector<std::size_t> ordre(grilles.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](std::size_t a, std::size_t b) { return parts[a] > parts[b]; });
    Hasard hasard(2026);
    std::vector<std::size_t> auHasard;
    while (auHasard.size() < 8 && auHasard.size() < grilles.size()) {
        const auto n =
            static_cast<std::size_t>(hasard.entre(0, static_cast<int>(grilles.size()) - 1));
        if (std::find(auHasard.begin(), auHasard.end(), n) == auHasard.end()) {
            auHasard.push_back(n);
        }
    }
    const std::vector<std::size_t> plusHauts(
        ordre.begin(), ordre.begin() + std::min<std::size_t>(8, ordre.size()));
    for (const auto& [nom, ensemble] :
         {std::pair{"highest figure", plusHauts}, std::pair{"random", auHasard}}) {
        Decompte total;
        for (const std::size_t n : ensemble) {
            const Decompte b = jouerPlateau(grilles[n], nombre, hasard);
            std::printf("%-14s board %3zu (figure %4.1f %%): slower won %d of %d, %d drawn\n", nom,
                        n + 1, 100 * parts[n], b.gagneesLent, b.parties, b.nuls);
            std::fflush(stdout);
            total.parties += b.parties;
            total.gagneesLent += b.gagneesLent;
            total.nuls += b.nuls;
        }
        std::printf("%-14s all: slower won %d of %d games, %d drawn\n", nom, total.gagneesLent,
                    total.parties, total.nuls);
    }
    return 0;
}
