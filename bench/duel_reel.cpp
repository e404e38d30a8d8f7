// Two scripted players in the real game, one pressing about 10 % slower: does the slower one
// ever win, and how? Each player reads the board off the screen before every press (its pawn,
// the keys and mines still there), plans a shortest route for the board as it now stands with
// the analysis library and presses along it, one of its shortest routes picked at random.
// Player intervals are drawn in 165-185 ms for the faster, 185-205 ms for the slower; each
// player's first press comes after one to two of its intervals. Each player is the slower in
// turn. The games are told apart by who pressed first, and each win of the slower after the
// faster pressed first by what the presses did to the other's way (analyse::Temoin).
//
//   tarvelin_duel_reel [LIBRARY] [GAMES PER BOARD]          (asset/data/map.tvl, 4)
//     the 8 boards whose contest figure (Duel.hpp) ranks highest and 8 drawn at random from
//     the library, each played alone in a match of its own, game after game;
//   tarvelin_duel_reel --lanceur PREFIX [GAMES] [PICTURES]  (80 games, no pictures)
//     one match through the launcher of a throw-away installation (cmake --install ... --prefix
//     PREFIX), on the whole shipped library, boards drawn by the game; its pictures are
//     replaced by plain colours, so that the players read every cell exactly. Screenshots of
//     up to four wins of the slower after the faster pressed first go to the folder PICTURES.
//
// Needs a display (e.g. Xvfb); run by hand, never by the tests.
#include "Game.hpp"
#include "Screens.hpp"
#include "analyse/Analyse.hpp"
#include "analyse/Hasard.hpp"
#include "enums.hpp"

#include <SFML/Graphics/Image.hpp>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// One game as it went.
struct Issue {
    int gagnant = -1; // 0 or 1, -1 for a draw
    int premier = -1; // the player that pressed first
    Mecanisme mecanisme = Mecanisme::Rythme;
};

class Partie {
public:
    Partie(Game& game, const Couleurs& c, Hasard& hasard) : game(game), c(c), hasard(hasard) {}

    // One game on `grille`, from the fresh board to its dialog; `lent` presses slower.
    Issue jouer(const Grille& grille, int lent);

    // The board on screen, every cell read as its code; false when some cell shows none.
    bool lirePlateau(Grille& grille) {
        const std::vector<Rgb> vus = game.pixels(centres(false));
        const std::pair<Rgb, int> codes[] = {
            {c.fond, VIDE},       {c.caisse, CAISSE}, {couleurMine, MINE}, {couleurClef, CLEF},
            {c.diamant, DIAMANT}, {c.p1, JOUEUR1},    {c.p2, JOUEUR2}};
        for (int k = 0; k < nbCases; ++k) {
            const auto* code = std::find_if(std::begin(codes), std::end(codes), [&](const auto& p) {
                return near(vus[k], p.first, 8);
            });
            if (code == std::end(codes)) {
                return false;
            }
            grille[k] = code->second;
        }
        return true;
    }

private:
    std::chrono::microseconds intervalle(bool lent) {
        const double ms = lent ? hasard.reel(185, 205) : hasard.reel(165, 185);
        return std::chrono::microseconds(static_cast<long>(ms * 1000));
    }

    static std::vector<std::pair<double, double>> centres(bool avecDialogue) {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < nbCases; ++k) {
            const Probe p = cellule(k / nbColonnes, k % nbColonnes, {});
            points.emplace_back(p.x, p.y);
        }
        if (avecDialogue) {
            points.emplace_back(300, 250); // inside the dialog's box
        }
        return points;
    }

    Lecture lire(const Grille& grille, const std::vector<int>& objets) {
        const std::vector<Rgb> vus = game.pixels(centres(true));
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
    const Couleurs& c;
    Hasard& hasard;
};

Issue Partie::jouer(const Grille& grille, int lent) {
    int departs[2];
    trouverDeparts(grille, departs);
    std::vector<int> objets;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == MINE || grille[k] == CLEF) {
            objets.push_back(k);
        }
    }
    Terrain terrain(grille, departs, nbEtatsCourseMax);
    Temoin temoin;
    int cas[2] = {departs[0], departs[1]};
    int cles[2] = {0, 0};
    std::uint32_t masque = 0;
    Lecture vue = lire(grille, objets);
    Issue issue;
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
        const Lecture maintenant = lire(grille, objets);
        if (maintenant.fini) {
            vue = maintenant;
            break;
        }
        // Each player keeps count of its own keys from what it sees: a key gone from the cell
        // its pawn now stands on was taken, a mine gone from it was cleared. The cells taken
        // over are marked by the terrain's own numbering, which leaves out the key and mine
        // cells no pawn can reach.
        for (int i = 0; i < 2; ++i) {
            const int ici =
                maintenant.pions[i] >= 0 ? maintenant.pions[i] : maintenant.pions[1 - i];
            for (std::size_t o = 0; o < objets.size(); ++o) {
                if (objets[o] == ici && vue.present[o] && !maintenant.present[o] && ici != cas[i]) {
                    Pression p;
                    p.issue = Pression::Faite;
                    p.cas = ici;
                    p.cles = std::max(cles[i] + (grille[ici] == CLEF ? 1 : -1), 0);
                    p.masque = masque | terrain.masqueDe(ici);
                    temoin.noter(terrain, i, cas, cles, masque, p);
                    cles[i] = p.cles;
                    masque = p.masque;
                }
            }
            cas[i] = ici >= 0 ? ici : cas[i];
        }
        vue = maintenant;
        const Plan plan = terrain.planifier(j, cas[j], cles[j], masque);
        if (plan.distance >= distanceInfinie || plan.premiers == 0) {
            continue; // no way to score on the board as it stands: wait
        }
        const int d = hasard.unBit(plan.premiers);
        static constexpr Key touches[2][4] = {{XK_z, XK_s, XK_q, XK_d},
                                              {XK_Up, XK_Down, XK_Left, XK_Right}};
        temoin.appuie(j);
        game.press(touches[j][d]);
        // The game takes presses in order: the first onto a diamond wins.
        issue.gagnant = issue.gagnant < 0 && plan.distance == 1 ? j : issue.gagnant;
    }
    issue.gagnant = vue.victoire ? issue.gagnant : -1;
    issue.premier = temoin.premier();
    if (issue.gagnant == lent && issue.premier != lent) {
        issue.mecanisme = temoin.classer(terrain, departs, lent);
    }
    return issue;
}

// The games, split by who pressed first, and the slower's wins after the faster did by how
// they came.
struct Decompte {
    int parties = 0;
    int nuls = 0;
    int parPremier[2] = {0, 0};  // games where the faster [0] or the slower [1] pressed first
    int gagneesLent[2] = {0, 0}; // of those, won by the slower
    int parMecanisme[4] = {0, 0, 0, 0}; // the slower's wins after the faster pressed first

    void compter(const Issue& issue, int lent) {
        ++parties;
        nuls += issue.gagnant < 0;
        const int p = issue.premier == lent ? 1 : 0;
        ++parPremier[p];
        if (issue.gagnant == lent) {
            ++gagneesLent[p];
            parMecanisme[static_cast<int>(issue.mecanisme)] += p == 0;
        }
    }
    void ajouter(const Decompte& d) {
        parties += d.parties;
        nuls += d.nuls;
        for (int p = 0; p < 2; ++p) {
            parPremier[p] += d.parPremier[p];
            gagneesLent[p] += d.gagneesLent[p];
        }
        for (int m = 0; m < 4; ++m) {
            parMecanisme[m] += d.parMecanisme[m];
        }
    }
    void afficher(const char* nom) const {
        std::printf("%s: %d games, %d drawn; the slower won %d\n", nom, parties, nuls,
                    gagneesLent[0] + gagneesLent[1]);
        std::printf("  the faster pressed first: %d games, the slower won %d (", parPremier[0],
                    gagneesLent[0]);
        for (const Mecanisme m : lesMecanismes) {
            std::printf("%s%s %d", m == lesMecanismes[0] ? "" : ", ", nomMecanisme(m),
                        parMecanisme[static_cast<int>(m)]);
        }
        std::printf(")\n  the slower pressed first: %d games, the slower won %d\n", parPremier[1],
                    gagneesLent[1]);
    }
};

void menuPuisMatch(Game& game, bool& pret) {
    pret = game.waitWindow(Game::Mode::FullScreen) && game.waitScene(menuWithSelected(kSolo));
    if (pret) {
        game.press(XK_Down);
        game.press(XK_Return);
    }
}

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
    bool pret = false;
    menuPuisMatch(game, pret);
    Partie partie(game, c, hasard);
    Grille vu{};
    if (!pret) {
        std::fprintf(stderr, "the game did not show its menu\n");
        return bilan;
    }
    for (int n = 0; n < nombre; ++n) {
        const auto limite = Horloge::now() + kTimeout;
        while ((!partie.lirePlateau(vu) || vu != grille) && Horloge::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (vu != grille) {
            std::fprintf(stderr, "the board did not show\n");
            break;
        }
        const int lent = n % 2;
        bilan.compter(partie.jouer(grille, lent), lent);
        if (n + 1 < nombre) {
            game.press(XK_Return);
        }
    }
    game.press(XK_Escape);
    game.press(XK_Escape);
    game.exitsWith(0);
    return bilan;
}

int parPlateaux(const std::string& fichier, int nombre) {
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
                        n + 1, 100 * parts[n], b.gagneesLent[0] + b.gagneesLent[1], b.parties,
                        b.nuls);
            std::fflush(stdout);
            total.ajouter(b);
        }
        total.afficher(nom);
    }
    return 0;
}

// The whole screen as a PNG.
void photographier(Game& game, const std::filesystem::path& chemin) {
    XScreen& ecran = game.screen();
    const std::vector<Rgb> pixels = ecran.region(0, 0, ecran.width(), ecran.height());
    sf::Image image;
    image.create(static_cast<unsigned>(ecran.width()), static_cast<unsigned>(ecran.height()));
    for (int y = 0; y < ecran.height(); ++y) {
        for (int x = 0; x < ecran.width(); ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y * ecran.width() + x)];
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(p.r, p.g, p.b));
        }
    }
    image.saveToFile(chemin.string());
}

int parLanceur(const std::filesystem::path& prefixe, int nombre, const std::string& photos) {
    namespace fs = std::filesystem;
    const fs::path donnees = prefixe / "share/games/tarvelin";
    std::vector<LigneBrute> lignes;
    std::string erreur;
    if (!lireFichier((donnees / "asset/data/map.tvl").string(), lignes, erreur)) {
        std::fprintf(stderr, "tarvelin_duel_reel: %s\n", erreur.c_str());
        return 1;
    }
    std::map<Grille, int> numeros;
    for (std::size_t n = 0; n < lignes.size(); ++n) {
        numeros.emplace(analyserLigne(lignes[n]).grille, static_cast<int>(n + 1));
    }
    WorkDir dir;
    Couleurs c;
    writeMatchFolder(dir, c);
    dir.writePicture("asset/img/mine.png", couleurMine, 50, 50);
    dir.writePicture("asset/img/clef.png", couleurClef, 50, 50);
    for (const auto& image : fs::directory_iterator(dir.path() / "asset/img")) {
        fs::copy_file(image.path(), donnees / "asset/img" / image.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    // The player's folder, a new one without boards of its own: the shipped library alone.
    setenv("XDG_DATA_HOME", (dir.path() / "joueur").c_str(), 1);
    Game game(dir, (prefixe / "bin/tarvelin").string(), {}, "Tarvelin");
    bool pret = false;
    menuPuisMatch(game, pret);
    Hasard hasard(2026);
    Partie partie(game, c, hasard);
    Decompte total;
    int nbPhotos = 0;
    for (int n = 0; pret && n < nombre; ++n) {
        Grille vu{};
        const auto limite = Horloge::now() + kTimeout;
        while ((!partie.lirePlateau(vu) || !numeros.contains(vu)) && Horloge::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!numeros.contains(vu)) {
            std::fprintf(stderr, "no board of the library on screen\n");
            break;
        }
        const int lent = n % 2;
        const Issue issue = partie.jouer(vu, lent);
        total.compter(issue, lent);
        const bool second = issue.gagnant == lent && issue.premier != lent;
        std::printf("game %2d, board %3d: the slower (player %d) %s, %s pressed first%s%s\n", n + 1,
                    numeros[vu], lent + 1,
                    issue.gagnant < 0       ? "drew"
                    : issue.gagnant == lent ? "won"
                                            : "lost",
                    issue.premier == lent ? "it" : "the faster", second ? ": " : "",
                    second ? nomMecanisme(issue.mecanisme) : "");
        std::fflush(stdout);
        if (second && !photos.empty() && nbPhotos < 4) {
            photographier(game,
                          fs::path(photos) / ("lent-second-" + std::to_string(++nbPhotos) +
                                              "-plateau-" + std::to_string(numeros[vu]) + ".png"));
        }
        game.press(n + 1 < nombre ? XK_Return : XK_Escape);
    }
    game.press(XK_Escape);
    game.exitsWith(0);
    total.afficher("through the launcher");
    return pret ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--lanceur") {
        return parLanceur(argv[2], argc > 3 ? std::atoi(argv[3]) : 80, argc > 4 ? argv[4] : "");
    }
    return parPlateaux(argc > 1 ? argv[1] : "asset/data/map.tvl",
                       argc > 2 ? std::atoi(argv[2]) : 4);
}
