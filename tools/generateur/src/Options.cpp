/*
 * Turns command-line words into an Options value and an optional output path, and gives the
 * families their command-line names. lireOptions goes through the arguments once from left to
 * right, hands a value to the reader for its shape (number, names, shares or MIN-MAX) and stops at
 * the first error, left in erreur. The number of shares is compared with the number of bands after
 * the loop, so --coups and --parts-bandes may come in either order. After a failure, options and
 * chemin may already hold part of what was read.
 */
#include "generateur/Generateur.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Valeur.hpp"

#include <algorithm>
#include <limits>

namespace gen {

namespace {

using namespace analyse;

// "a,b,c" read as values by their names; false on an unknown or empty name.
template <typename T, std::size_t N>
bool lireNoms(const std::string& valeur, const std::array<T, N>& tous, const char* (*nom)(T),
              std::vector<T>& lus) {
    // Emptied first: the names given replace the list that was there, and an option given twice
    // keeps its last value.
    lus.clear();
    std::size_t debut = 0;
    // With <=, a final comma still leads to one more turn: "miroir," has 7 characters, debut
    // becomes 7, and the empty name read there is refused. An empty value fails the same way.
    while (debut <= valeur.size()) {
        const std::size_t virgule = std::min(valeur.find(',', debut), valeur.size());
        const std::string lu = valeur.substr(debut, virgule - debut);
        const auto t = std::find_if(tous.begin(), tous.end(), [&](T x) { return lu == nom(x); });
        if (t == tous.end()) {
            return false;
        }
        lus.push_back(*t);
        debut = virgule + 1;
    }
    return true;
}

// "a,b,c" as whole numbers from 1 to 100.
bool lireParts(const std::string& valeur, std::vector<int>& parts, std::string& raison) {
    parts.clear();
    // Same walk as in lireNoms, so an empty share, even after a final comma, still reaches
    // lireEntier.
    for (std::size_t debut = 0; debut <= valeur.size();) {
        const std::size_t virgule = std::min(valeur.find(',', debut), valeur.size());
        long long v = 0;
        if (!plateforme::lireEntier(valeur.substr(debut, virgule - debut), 1, 100, v, raison)) {
            return false;
        }
        parts.push_back(static_cast<int>(v));
        debut = virgule + 1;
    }
    return true;
}

// "MIN-MAX", from 1 to 200 presses.
bool lireCoups(const std::string& valeur, Options& options, std::string& raison) {
    const std::size_t tiret = valeur.find('-');
    long long bas = 0;
    long long haut = 0;
    if (tiret == std::string::npos) {
        raison = "MIN-MAX attendu";
        return false;
    }
    if (!plateforme::lireEntier(valeur.substr(0, tiret), 1, 200, bas, raison)) {
        raison = "MIN " + raison;
        return false;
    }
    // MIN is the lower bound of MAX: "20-10" is refused, while "20-20" asks for a single length.
    if (!plateforme::lireEntier(valeur.substr(tiret + 1), bas, 200, haut, raison)) {
        raison = "MAX " + raison;
        return false;
    }
    // Stored once both ends are good, so a refused range leaves the old one whole.
    options.coupsMin = static_cast<int>(bas);
    options.coupsMax = static_cast<int>(haut);
    return true;
}

} // namespace

// These names are both what --familles accepts and what generer prints for a board it cannot make.
const char* nomFamille(Famille f) {
    switch (f) {
    case Famille::Arene:
        return "arene";
    case Famille::Salles:
        return "salles";
    case Famille::Iles:
        return "iles";
    case Famille::Labyrinthe:
        return "labyrinthe";
    case Famille::Grottes:
        break;
    }
    return "grottes";
}

bool lireOptions(const std::vector<std::string>& arguments, Options& options, std::string& chemin,
                 std::string& erreur) {
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        const std::string& argument = arguments[n];
        // A new option needs its name here and a branch below: without the branch, its value would
        // be read as symmetries by the last else.
        const bool avecValeur = argument == "--graine" || argument == "--nombre" ||
                                argument == "--symetries" || argument == "--coups" ||
                                argument == "--clefs-utiles" || argument == "--raccourcis" ||
                                argument == "--interactions" || argument == "--contestes" ||
                                argument == "--parts-bandes" || argument == "--familles";
        if (!avecValeur) {
            // An empty chemin means standard output to executer, so an empty file name must not
            // pass for one.
            if (argument.empty()) {
                erreur = nomVide;
                return false;
            }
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
        // Taken whatever it starts with: in "--graine -1", the -1 is a value out of range, not an
        // unknown option.
        const std::string& valeur = arguments[++n];
        long long v = 0;
        std::string raison;
        bool bon = true;
        if (argument == "--graine") {
            bon =
                plateforme::lireEntier(valeur, 0, std::numeric_limits<long long>::max(), v, raison);
            options.graine = static_cast<std::uint64_t>(v);
        } else if (argument == "--nombre") {
            bon = plateforme::lireEntier(valeur, 1, nbCartesMax, v, raison);
            options.nombre = static_cast<int>(v);
        } else if (argument == "--clefs-utiles" || argument == "--raccourcis" ||
                   argument == "--interactions" || argument == "--contestes") {
            bon = plateforme::lireEntier(valeur, 0, 100, v, raison);
            (argument == "--raccourcis"     ? options.raccourcis
             : argument == "--interactions" ? options.interactions
             : argument == "--contestes"    ? options.contestes
                                            : options.clefsUtiles) = static_cast<int>(v);
        } else if (argument == "--parts-bandes") {
            bon = lireParts(valeur, options.partsBandes, raison);
        } else if (argument == "--familles") {
            bon = lireNoms(valeur, lesFamilles, nomFamille, options.familles);
        } else if (argument == "--coups") {
            bon = lireCoups(valeur, options, raison);
        } else {
            bon = lireNoms(valeur, lesSymetries, nomSymetrie, options.symetries);
        }
        if (!bon) {
            erreur = argument + " : valeur invalide : " + valeur +
                     (raison.empty() ? "" : " (" + raison + ")");
            return false;
        }
    }
    // Counts the bands as demander cuts them, the last one possibly shorter: 10-22 gives 12 / 5 +
    // 1 = 3, for 10-14, 15-19 and 20-22. With no shares given, demander counts 1 for each band.
    const int nbBandes = (options.coupsMax - options.coupsMin) / 5 + 1;
    if (!options.partsBandes.empty() && static_cast<int>(options.partsBandes.size()) != nbBandes) {
        erreur = "--parts-bandes : " + std::to_string(nbBandes) +
                 " parts attendues, une par tranche "
                 "de 5 coups";
        return false;
    }
    return true;
}

} // namespace gen
