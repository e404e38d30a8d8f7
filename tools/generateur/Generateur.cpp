#include "Generateur.hpp"

#include "Fichiers.hpp"
#include "enums.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <unordered_set>

namespace gen {

namespace {

using namespace analyse;

// Attempts for one board before the generator gives up on its band.
constexpr int nbEssaisMax = 50'000;
// Every key or mine cell doubles the checker's search: keep boards quick to check.
constexpr int nbObjetsVoulus = 12;

// SplitMix64: the same boards from the same seed with any compiler and library.
class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : etat(graine) {}
    std::uint64_t suivant() {
        std::uint64_t z = (etat += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // From a to b, both included.
    int entre(int a, int b) {
        return a + static_cast<int>(suivant() % static_cast<std::uint64_t>(b - a + 1));
    }
    bool chance(int pourcent) { return entre(0, 99) < pourcent; }
    template <typename T> const T& parmi(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(entre(0, static_cast<int>(v.size()) - 1))];
    }

private:
    std::uint64_t etat;
};

using Distances = std::array<int, nbCases>;

// The part of the board that is drawn; the rest is its image.
struct Moitie {
    int hauteur;
    int largeur;
    explicit Moitie(Symetrie s)
        : hauteur(s == Symetrie::Miroir ? nbLignes : nbLignes / 2),
          largeur(s == Symetrie::Miroir ? nbColonnes / 2 : nbColonnes) {}
    bool contient(int k) const { return k / nbColonnes < hauteur && k % nbColonnes < largeur; }
};

template <typename F> void pourVoisins(int k, F&& f) {
    const int ligne = k / nbColonnes;
    const int colonne = k % nbColonnes;
    if (ligne > 0) {
        f(k - nbColonnes);
    }
    if (ligne < nbLignes - 1) {
        f(k + nbColonnes);
    }
    if (colonne > 0) {
        f(k - 1);
    }
    if (colonne < nbColonnes - 1) {
        f(k + 1);
    }
}

bool libre(int code) {
    return code != CAISSE && code != MINE;
}

// Steps from the nearest source over cells that are neither crates nor mines; -1 out of reach.
Distances distances(const Grille& g, const std::vector<int>& sources) {
    Distances d;
    d.fill(-1);
    std::vector<int> file;
    for (const int k : sources) {
        d[k] = 0;
        file.push_back(k);
    }
    for (std::size_t n = 0; n < file.size(); ++n) {
        const int k = file[n];
        pourVoisins(k, [&](int v) {
            if (d[v] < 0 && libre(g[v])) {
                d[v] = d[k] + 1;
                file.push_back(v);
            }
        });
    }
    return d;
}

int nbVoisinsLibres(const Grille& g, int k) {
    int n = 0;
    pourVoisins(k, [&](int v) { n += libre(g[v]); });
    return n;
}

// A maze of one-cell corridors over every other cell of the half, some walls knocked through,
// then a few rooms cleared.
void creuser(Grille& g, const Moitie& m, bool longue, Hasard& h) {
    const int dl = h.entre(0, 1);
    const int dc = h.entre(0, 1);
    const int nl = (m.hauteur - dl + 1) / 2;
    const int nc = (m.largeur - dc + 1) / 2;
    auto cellule = [&](int i, int j) { return (dl + 2 * i) * nbColonnes + dc + 2 * j; };
    std::vector<bool> vu(static_cast<std::size_t>(nl * nc), false);
    std::vector<std::pair<int, int>> pile{{h.entre(0, nl - 1), h.entre(0, nc - 1)}};
    vu[static_cast<std::size_t>(pile.back().first * nc + pile.back().second)] = true;
    g[cellule(pile.back().first, pile.back().second)] = VIDE;
    static constexpr int di[] = {-1, 1, 0, 0};
    static constexpr int dj[] = {0, 0, -1, 1};
    while (!pile.empty()) {
        const auto [i, j] = pile.back();
        std::vector<int> directions;
        for (int d = 0; d < 4; ++d) {
            const int ni = i + di[d];
            const int nj = j + dj[d];
            if (ni >= 0 && ni < nl && nj >= 0 && nj < nc &&
                !vu[static_cast<std::size_t>(ni * nc + nj)]) {
                directions.push_back(d);
            }
        }
        if (directions.empty()) {
            pile.pop_back();
            continue;
        }
        const int d = h.parmi(directions);
        const int ni = i + di[d];
        const int nj = j + dj[d];
        vu[static_cast<std::size_t>(ni * nc + nj)] = true;
        g[cellule(ni, nj)] = VIDE;
        g[(cellule(i, j) + cellule(ni, nj)) / 2] = VIDE;
        pile.emplace_back(ni, nj);
    }
    // Loops: a corridor maze alone has one way everywhere.
    const int ouverture = longue ? h.entre(0, 8) : h.entre(0, 40);
    for (int i = 0; i < nl; ++i) {
        for (int j = 0; j < nc; ++j) {
            if (i + 1 < nl && h.chance(ouverture)) {
                g[cellule(i, j) + nbColonnes] = VIDE;
            }
            if (j + 1 < nc && h.chance(ouverture)) {
                g[cellule(i, j) + 1] = VIDE;
            }
        }
    }
    const int nbSalles = longue ? h.entre(0, 1) : h.entre(0, 3);
    for (int n = 0; n < nbSalles; ++n) {
        const int hs = std::min(h.entre(2, 4), m.hauteur);
        const int ls = std::min(h.entre(2, 5), m.largeur);
        const int l0 = h.entre(0, m.hauteur - hs);
        const int c0 = h.entre(0, m.largeur - ls);
        for (int l = l0; l < l0 + hs; ++l) {
            for (int c = c0; c < c0 + ls; ++c) {
                g[l * nbColonnes + c] = VIDE;
            }
        }
    }
}

std::vector<int> casesOu(const Moitie& m, auto&& condition) {
    std::vector<int> cases;
    for (int k = 0; k < nbCases; ++k) {
        if (m.contient(k) && condition(k)) {
            cases.push_back(k);
        }
    }
    return cases;
}

std::vector<int> diamants(const Grille& g) {
    std::vector<int> d;
    for (int k = 0; k < nbCases; ++k) {
        if (g[k] == DIAMANT) {
            d.push_back(k);
        }
    }
    return d;
}

// A mine in a crate wall between two corridors, where walking through it saves the most, or on
// a floor cell every route crosses; then keys off the route that make the mine worth clearing.
bool minerRaccourci(Grille& g, const Moitie& m, Symetrie s, int depart, bool longue, Hasard& h) {
    const Distances ds = distances(g, {depart});
    const Distances dd = distances(g, diamants(g));
    const int direct = dd[depart];
    if (direct < 0) {
        return false;
    }
    std::vector<int> raccourcis;
    std::vector<int> gains;
    for (int k = 0; k < nbCases; ++k) {
        if (!m.contient(k) || g[k] != CAISSE) {
            continue;
        }
        int meilleur = direct;
        pourVoisins(k, [&](int a) {
            pourVoisins(k, [&](int b) {
                if (a != b && ds[a] >= 0 && dd[b] >= 0) {
                    meilleur = std::min(meilleur, ds[a] + 2 + dd[b]);
                }
            });
        });
        if (direct - meilleur >= 4) {
            raccourcis.push_back(k);
            gains.push_back(direct - meilleur);
        }
    }
    // Cells on every shortest route that the route cannot do without.
    std::vector<int> passages;
    if (h.chance(longue ? 70 : 35)) {
        for (int k = 0; k < nbCases; ++k) {
            if (!m.contient(k) || g[k] != VIDE || ds[k] < 0 || dd[k] < 0 ||
                ds[k] + dd[k] != direct) {
                continue;
            }
            Grille essai = g;
            essai[k] = MINE;
            essai = completerSymetrie(essai, s);
            if (distances(essai, diamants(essai))[depart] < 0) {
                passages.push_back(k);
            }
        }
    }
    int mine = -1;
    if (!passages.empty()) {
        mine = h.parmi(passages);
    } else if (!raccourcis.empty()) {
        // Favour the short-cuts that save the most.
        const int meilleur = *std::max_element(gains.begin(), gains.end());
        std::vector<int> bons;
        for (std::size_t n = 0; n < raccourcis.size(); ++n) {
            if (gains[n] * 2 >= meilleur) {
                bons.push_back(raccourcis[n]);
            }
        }
        mine = h.parmi(bons);
    } else {
        return false;
    }
    g[mine] = MINE;
    g = completerSymetrie(g, s);

    // Keys where no shortest route passes, dead ends first: a detour to take.
    const Distances ds2 = distances(g, {depart});
    const Distances dd2 = distances(g, diamants(g));
    const std::vector<int> horsRoute = casesOu(m, [&](int k) {
        return g[k] == VIDE && ds2[k] > 0 && (dd2[k] < 0 || ds2[k] + dd2[k] > dd2[depart] + 1);
    });
    if (horsRoute.empty()) {
        return false;
    }
    std::vector<int> culsDeSac;
    for (const int k : horsRoute) {
        if (nbVoisinsLibres(g, k) == 1) {
            culsDeSac.push_back(k);
        }
    }
    const int nbClefs = h.chance(25) ? 2 : 1;
    for (int n = 0; n < nbClefs; ++n) {
        const std::vector<int>& choix = !culsDeSac.empty() && h.chance(70) ? culsDeSac : horsRoute;
        int clef = h.parmi(choix);
        if (longue) {
            // A long race sends the pawn to the farthest blind alley for its key.
            for (const int k : choix) {
                clef = ds2[k] > ds2[clef] ? k : clef;
            }
        }
        g[clef] = CLEF;
    }
    g = completerSymetrie(g, s);
    return true;
}

// One candidate board for a race of `bas` to `haut` presses, symmetric under `s`.
bool candidat(Hasard& h, Symetrie s, int bas, int haut, bool avecClefs, Grille& g) {
    const Moitie m(s);
    const bool longue = bas >= 30 && h.chance(80);
    g.fill(CAISSE);
    creuser(g, m, longue, h);
    g = completerSymetrie(g, s);

    const std::vector<int> sols = casesOu(m, [&](int k) { return g[k] == VIDE; });
    if (sols.size() < 6) {
        return false;
    }
    int depart = h.parmi(sols);
    if (longue) {
        // One end of the longest walk: the cell farthest from anywhere.
        const Distances d = distances(g, {depart});
        for (const int k : sols) {
            depart = d[k] > d[depart] ? k : depart;
        }
    }
    const Distances ds = distances(g, {depart});
    // Mines and keys lengthen the race: aim the plain walk a little short of the band.
    const int marge = longue ? 24 : avecClefs ? 12 : 6;
    const std::vector<int> cibles = casesOu(m, [&](int k) {
        const int d =
            std::min(ds[k] < 0 ? 999 : ds[k], ds[image(k, s)] < 0 ? 999 : ds[image(k, s)]);
        return g[k] == VIDE && k != depart && d >= std::max(bas - marge, 2) && d <= haut;
    });
    if (cibles.empty()) {
        return false;
    }
    g[depart] = JOUEUR1;
    g[h.parmi(cibles)] = DIAMANT;
    g = completerSymetrie(g, s);

    if (avecClefs || longue || h.chance(50)) {
        if (!minerRaccourci(g, m, s, depart, longue, h) && avecClefs) {
            return false;
        }
    }
    // A mine at the end of a blind alley: a trap for the hasty.
    if (h.chance(30)) {
        const std::vector<int> impasses =
            casesOu(m, [&](int k) { return g[k] == VIDE && nbVoisinsLibres(g, k) == 1; });
        if (!impasses.empty()) {
            g[h.parmi(impasses)] = MINE;
            g = completerSymetrie(g, s);
        }
    }
    const auto objets =
        std::count_if(g.begin(), g.end(), [](int c) { return c == MINE || c == CLEF; });
    return objets <= nbObjetsVoulus;
}

bool lireEntier(const std::string& texte, long long& valeur) {
    const char* fin = texte.data() + texte.size();
    const auto [ptr, ec] = std::from_chars(texte.data(), fin, valeur);
    return ec == std::errc() && ptr == fin;
}

} // namespace

bool lireOptions(const std::vector<std::string>& arguments, Options& options, std::string& chemin,
                 std::string& erreur) {
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        const std::string& argument = arguments[n];
        const bool avecValeur = argument == "--graine" || argument == "--nombre" ||
                                argument == "--symetries" || argument == "--coups" ||
                                argument == "--clefs-utiles";
        if (!avecValeur) {
            if (argument.starts_with("-") || !chemin.empty()) {
                erreur = "argument inattendu : " + argument;
                return false;
            }
            chemin = argument;
            continue;
        }
        if (n + 1 == arguments.size()) {
            erreur = argument + " : valeur manquante";
            return false;
        }
        const std::string& valeur = arguments[++n];
        long long v = 0;
        bool bon = true;
        if (argument == "--graine") {
            bon = lireEntier(valeur, v) && v >= 0;
            options.graine = static_cast<std::uint64_t>(v);
        } else if (argument == "--nombre") {
            bon = lireEntier(valeur, v) && v >= 1 && v <= nbCartesMax;
            options.nombre = static_cast<int>(v);
        } else if (argument == "--clefs-utiles") {
            bon = lireEntier(valeur, v) && v >= 0 && v <= 100;
            options.clefsUtiles = static_cast<int>(v);
        } else if (argument == "--coups") {
            const std::size_t tiret = valeur.find('-');
            long long haut = 0;
            bon = tiret != std::string::npos && lireEntier(valeur.substr(0, tiret), v) &&
                  lireEntier(valeur.substr(tiret + 1), haut) && v >= 1 && haut >= v && haut <= 200;
            options.coupsMin = static_cast<int>(v);
            options.coupsMax = static_cast<int>(haut);
        } else {
            options.symetries.clear();
            std::size_t debut = 0;
            while (bon && debut <= valeur.size()) {
                const std::size_t virgule = std::min(valeur.find(',', debut), valeur.size());
                const std::string nom = valeur.substr(debut, virgule - debut);
                const auto s = std::find_if(lesSymetries.begin(), lesSymetries.end(),
                                            [&](Symetrie x) { return nom == nomSymetrie(x); });
                bon = s != lesSymetries.end();
                if (bon) {
                    options.symetries.push_back(*s);
                }
                debut = virgule + 1;
            }
        }
        if (!bon) {
            erreur = argument + " : valeur invalide : " + valeur;
            return false;
        }
    }
    return true;
}

std::vector<std::string> generer(const Options& options, std::string& erreur) {
    Hasard h(options.graine);
    std::vector<std::pair<int, int>> bandes;
    for (int bas = options.coupsMin; bas <= options.coupsMax; bas += 5) {
        bandes.emplace_back(bas, std::min(bas + 4, options.coupsMax));
    }
    std::vector<std::string> lignes;
    std::unordered_set<std::string> formes;
    for (int n = 0; n < options.nombre; ++n) {
        const Symetrie s =
            options.symetries[static_cast<std::size_t>(n) % options.symetries.size()];
        const auto [bas, haut] = bandes[static_cast<std::size_t>(n) % bandes.size()];
        // Spread the boards that need keys evenly along the file.
        const bool avecClefs = (n + 1) * options.clefsUtiles / 100 > n * options.clefsUtiles / 100;
        bool fait = false;
        for (int essai = 0; essai < nbEssaisMax && !fait; ++essai) {
            Grille g;
            if (!candidat(h, s, bas, haut, avecClefs, g)) {
                continue;
            }
            const Rapport r = analyserGrille(g);
            if (!r.correct() || r.coups() < bas || r.coups() > haut ||
                (avecClefs && !r.clefsComptent) || (r.symetries & bit(s)) == 0) {
                continue;
            }
            const std::string ligne = ligneDe(g);
            // The line as the checker reads it from a file, to be sure.
            if (!analyserLigne(decouperLignes(ligne + "\n").front()).correct() ||
                !formes.insert(formeCanonique(g)).second) {
                continue;
            }
            lignes.push_back(ligne);
            fait = true;
        }
        if (!fait) {
            erreur = "carte " + std::to_string(n + 1) + " (" + nomSymetrie(s) + ", " +
                     std::to_string(bas) + " à " + std::to_string(haut) +
                     " coups) introuvable en " + std::to_string(nbEssaisMax) + " essais";
            return {};
        }
    }
    return lignes;
}

int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
    Options options;
    std::string chemin;
    std::string erreur;
    if (!lireOptions(arguments, options, chemin, erreur)) {
        erreurs << erreur
                << "\nusage : tarvelin_generateur [--graine N] [--nombre N] "
                   "[--symetries miroir,retournement,demi-tour] [--coups MIN-MAX] "
                   "[--clefs-utiles P] [fichier]\n";
        return 2;
    }
    const std::vector<std::string> lignes = generer(options, erreur);
    if (lignes.empty()) {
        erreurs << erreur << '\n';
        return 1;
    }
    std::string contenu;
    for (const std::string& ligne : lignes) {
        contenu += ligne + "\n";
    }
    if (chemin.empty()) {
        sortie << contenu;
        return 0;
    }
    // Through the one writer: a disk that fills up midway leaves the old library whole.
    if (const Enregistre fait = enregistrer(chemin, contenu);
        fait.issue != Enregistre::Issue::Ecrit) {
        erreurs << "impossible d'écrire " << chemin << " (" << fait.raison << ")\n";
        return 2;
    }
    return 0;
}

} // namespace gen
