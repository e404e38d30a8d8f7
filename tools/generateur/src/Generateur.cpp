#include "generateur/Generateur.hpp"

#include "analyse/Hasard.hpp"
#include "generateur/Candidat.hpp"
#include "generateur/Cases.hpp"
#include "plateforme/Fichiers.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <ostream>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace gen {

namespace {

// The boards' demands in file order: bands, symmetries and families in turn, the shares spread
// evenly along the file.
std::vector<Demande> demander(const Options& options) {
    std::vector<std::pair<int, int>> bandes;
    for (int bas = options.coupsMin; bas <= options.coupsMax; bas += 5) {
        bandes.emplace_back(bas, std::min(bas + 4, options.coupsMax));
    }
    std::vector<Demande> demandes;
    // Keys that shorten a way are asked of short and middle races only: on long ones the key
    // rarely saves enough to stay in the band.
    std::size_t nbCourtes = 0;
    std::size_t nbMoyennes = 0;
    std::size_t nbContestables = 0;
    auto part = [](std::size_t n, int pourcent) {
        const auto p = static_cast<std::size_t>(pourcent);
        return (n + 1) * p / 100 > n * p / 100;
    };
    std::vector<int> parts = options.partsBandes;
    parts.resize(bandes.size(), 1);
    std::vector<std::size_t> parBande(bandes.size(), 0);
    std::array<std::array<std::size_t, 2>, lesSymetries.size()> parSorte{};
    for (std::size_t n = 0; n < static_cast<std::size_t>(options.nombre); ++n) {
        // The band furthest behind its share, the shortest first among equals.
        std::size_t b = 0;
        for (std::size_t c = 1; c < bandes.size(); ++c) {
            b = (parBande[c] + 1) * static_cast<std::size_t>(parts[b]) <
                        (parBande[b] + 1) * static_cast<std::size_t>(parts[c])
                    ? c
                    : b;
        }
        const auto [bas, haut] = bandes[b];
        // Every family that can make races of the band, in turn.
        std::vector<Famille> possibles;
        for (const Famille f : options.familles) {
            if (bas <= coupsMaxFamille(f)) {
                possibles.push_back(f);
            }
        }
        if (possibles.empty()) {
            possibles = options.familles;
        }
        const Famille famille = possibles[parBande[b]++ % possibles.size()];
        const bool raccourci = bas < raccourciMax && part(nbCourtes++, options.raccourcis);
        Demande d{famille,
                  options.symetries[n % options.symetries.size()],
                  bas,
                  haut,
                  part(n, options.clefsUtiles),
                  raccourci,
                  bas < interactionMax && famille != Famille::Grottes &&
                      part(nbMoyennes++, options.interactions),
                  false};
        if (bas < contesteMax && part(nbContestables, options.contestes)) {
            d.conteste = true;
            d.enCourse = true;
            // A contest lands at the low end of its band, where candidates are most, and the
            // contests of two bands side by side would crowd the lengths round their boundary:
            // each band's are asked in its low and its high part by turns of band. Not a
            // half-turn's: its starts far apart already lengthen it, and a narrower band would
            // lose it.
            if (haut - bas >= 4 && d.s != Symetrie::DemiTour) {
                (b % 2 == 0 ? d.haut : d.bas) = bas + 2;
            }
        }
        // Starts from side by side to as far apart as the symmetry lets them (a start and its
        // image), each symmetry taking its distances in turn, so that the library's spread
        // wide. Contests take each quarter of that span, a half-turn's only the far one that no
        // other symmetry reaches; they come nearer when they fail there. Other boards start
        // within an eighth of the span of the farthest, but one mirror or flip in three close.
        const int loin = ecartLoin(d.s);
        const bool demiTour = d.s == Symetrie::DemiTour;
        const std::size_t tour = parSorte[static_cast<std::size_t>(d.s)][d.conteste ? 1 : 0]++;
        if (d.conteste) {
            const int quart = demiTour ? 3 : static_cast<int>(tour % 4);
            d.ecartMin = 1 + quart * loin / 4;
            d.ecartMax = (quart + 1) * loin / 4;
        } else if (!demiTour && tour % 3 == 0) {
            d.ecartMin = 1;
            d.ecartMax = loin / 4;
        } else {
            d.ecartMin = loin - loin / 8;
            d.ecartMax = loin;
        }
        nbContestables += bas < contesteMax;
        demandes.push_back(d);
    }
    return demandes;
}

} // namespace

std::vector<std::string> generer(const Options& options, std::string& erreur) {
    const auto nombre = static_cast<std::size_t>(options.nombre);
    std::vector<Demande> demandes = demander(options);
    // Every board has a seed of its own, so the boards are the same with any number of threads.
    auto graine = [&](std::size_t n, int tour) {
        return Hasard(options.graine ^ (0x9e3779b97f4a7c15ULL * (n + 1))).suivant() +
               static_cast<std::uint64_t>(tour);
    };
    // Some layouts hold no contest in their band: such a board is made with a contest decided by
    // the first presses, then from starts a quarter of their span nearer (as a board far apart
    // that misses its interaction), then close together where those presses decide who gets the
    // keys and mines between them, or without one, and the share is met by the others; at worst
    // without the starts' distance asked.
    auto chercher = [&](std::size_t n, int tour) {
        Demande& d = demandes[n];
        std::string ligne = chercherCarte(graine(n, tour), d);
        auto renoncer = [&](bool voulu, auto&& changer) {
            if (ligne.empty() && voulu) {
                changer();
                ligne = chercherCarte(graine(n, tour), d);
            }
        };
        renoncer(d.enCourse, [&] { d.enCourse = false; });
        renoncer(d.ecartMin > ecartLoin(d.s) / 2, [&] {
            d.ecartMax = d.ecartMin - 1;
            d.ecartMin -= ecartLoin(d.s) / 4;
        });
        renoncer(d.conteste && d.ecartMax > 3, [&] {
            d.ecartMin = 1;
            d.ecartMax = 3;
        });
        renoncer(d.conteste, [&] { d.conteste = false; });
        renoncer(d.interaction, [&] { d.interaction = false; });
        renoncer(d.ecartMax > 0, [&] { d.ecartMax = 0; });
        return ligne;
    };
    std::vector<std::string> lignes(nombre);
    std::atomic<std::size_t> prochaine{0};
    auto travailler = [&] {
        for (std::size_t n = prochaine++; n < nombre; n = prochaine++) {
            lignes[n] = chercher(n, 0);
        }
    };
    {
        std::vector<std::jthread> ouvriers;
        const unsigned nbOuvriers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned t = 1; t < nbOuvriers; ++t) {
            ouvriers.emplace_back(travailler);
        }
        travailler();
    }
    // A board that repeats an earlier one, that opens as too many before it, or that its seed
    // could not make, is drawn again from the next seed.
    std::unordered_set<std::string> formes;
    std::unordered_map<std::string, std::size_t> ouvertures;
    const std::size_t parOuvertureMax = std::max<std::size_t>(2, nombre * ouvertureMax / 100);
    auto forme = [](const std::string& ligne) { return formeCanonique(grilleDe(ligne)); };
    auto refusee = [&](const std::string& ligne) {
        if (ligne.empty() || formes.count(forme(ligne)) > 0) {
            return true;
        }
        const std::string o = ouverture(grilleDe(ligne));
        return !o.empty() && ouvertures[o] >= parOuvertureMax;
    };
    for (std::size_t n = 0; n < nombre; ++n) {
        for (int tour = 1; refusee(lignes[n]) && tour < 50; ++tour) {
            lignes[n] = chercher(n, tour);
        }
        if (refusee(lignes[n]) || !formes.insert(forme(lignes[n])).second) {
            const Demande& d = demandes[n];
            erreur = "plateau " + std::to_string(n + 1) + " (" + nomFamille(d.famille) + ", " +
                     nomSymetrie(d.s) + ", " + std::to_string(d.bas) + " à " +
                     std::to_string(d.haut) + " coups) introuvable en " +
                     std::to_string(nbEssaisMax) + " essais";
            return {};
        }
        if (const std::string o = ouverture(grilleDe(lignes[n])); !o.empty()) {
            ++ouvertures[o];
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
        erreurs << "tarvelin_generateur : " << erreur
                << "\nUtilisation : tarvelin_generateur [--graine N] [--nombre N] "
                   "[--symetries miroir,retournement,demi-tour] [--coups MIN-MAX] [--parts-bandes "
                   "a,b,...] "
                   "[--clefs-utiles P] [--raccourcis P] [--interactions P] [--contestes P] "
                   "[--familles arene,salles,iles,labyrinthe,grottes] [fichier]\n";
        return 2;
    }
    // Written as the editor saves: through a link, where it leads. What no library can be is
    // refused before any board is made.
    const std::string cible = chemin.empty() ? chemin : ouMene(chemin);
    if (const Place place = placeDe(cible);
        place.etat == Place::Etat::Autre || place.etat == Place::Etat::Erreur) {
        erreurs << "tarvelin_generateur : impossible d'écrire " << chemin << " ("
                << (cible == chemin ? "" : cible + " : ") << place.raison << ")\n";
        return 2;
    }
    const std::vector<std::string> lignes = generer(options, erreur);
    if (lignes.empty()) {
        erreurs << "tarvelin_generateur : " << erreur << '\n';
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
    if (const Enregistre fait = enregistrer(cible, contenu);
        fait.issue != Enregistre::Issue::Ecrit) {
        erreurs << "tarvelin_generateur : impossible d'écrire " << chemin << " (" << fait.raison
                << ")\n";
        return 2;
    }
    return 0;
}

} // namespace gen
