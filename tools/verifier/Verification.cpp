#include "Verification.hpp"

#include "Carte.hpp"
#include "Regle.hpp"
#include "enums.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace verif {

namespace {

constexpr int nbLignes = Carte::nbLignes;
constexpr int nbColonnes = Carte::nbColonnes;
constexpr int nbCases = Carte::nbCases;
static_assert(std::tuple_size_v<Grille> == nbCases);

std::string coups(int n) {
    return std::to_string(n) + (n > 1 ? " coups" : " coup");
}

std::string decrireCaractere(char c) {
    const auto octet = static_cast<unsigned char>(c);
    if (octet >= 0x21 && octet < 0x7f) {
        return std::string("'") + c + "'";
    }
    static const char chiffres[] = "0123456789abcdef";
    return std::string("\\x") + chiffres[octet >> 4] + chiffres[octet & 0xf];
}

std::string decrireFigure(const Recherche& r) {
    switch (r.issue) {
    case Issue::Atteint:
        return coups(r.coups);
    case Issue::Impossible:
        return "ne peut pas marquer";
    case Issue::TropDObjets:
    case Issue::TropDEtats:
        break;
    }
    return "non calculé";
}

} // namespace

Recherche plusCourtePartie(const Grille& grille, int depart, int joueur) {
    // Key and mine cells get one bit each in the state: set once the pawn has taken the cell over.
    std::array<int, nbCases> objet;
    objet.fill(-1);
    std::uint32_t masqueClefs = 0;
    int nbObjets = 0;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == MINE || grille[k] == CLEF) {
            if (nbObjets == nbObjetsMax) {
                return {Issue::TropDObjets, 0};
            }
            if (grille[k] == CLEF) {
                masqueClefs |= 1u << nbObjets;
            }
            objet[k] = nbObjets++;
        }
    }

    // A state is mask * 140 + cell; every state fits a dense bitset (18 MB at the 20-cell cap).
    const std::size_t nbEtats = static_cast<std::size_t>(nbCases) << nbObjets;
    std::vector<std::uint64_t> vus((nbEtats + 63) / 64);
    auto marquer = [&vus](std::uint32_t etat) {
        std::uint64_t& mot = vus[etat / 64];
        const std::uint64_t bit = std::uint64_t{1} << (etat % 64);
        const bool nouveau = (mot & bit) == 0;
        mot |= bit;
        return nouveau;
    };

    std::vector<std::uint32_t> courant{static_cast<std::uint32_t>(depart)};
    std::vector<std::uint32_t> suivant;
    marquer(courant.front());
    long explores = 1;
    static constexpr int dLigne[] = {-1, 1, 0, 0};
    static constexpr int dColonne[] = {0, 0, -1, 1};

    for (int profondeur = 0; !courant.empty(); ++profondeur) {
        suivant.clear();
        for (const std::uint32_t etat : courant) {
            const std::uint32_t masque = etat / nbCases;
            const int caseJoueur = static_cast<int>(etat % nbCases);
            const int nbreCle =
                std::popcount(masque & masqueClefs) - std::popcount(masque & ~masqueClefs);
            for (int d = 0; d < 4; ++d) {
                const int ligne = caseJoueur / nbColonnes + dLigne[d];
                const int colonne = caseJoueur % nbColonnes + dColonne[d];
                if (ligne < 0 || ligne >= nbLignes || colonne < 0 || colonne >= nbColonnes) {
                    continue;
                }
                const int cible = ligne * nbColonnes + colonne;
                const bool prise = objet[cible] >= 0 && ((masque >> objet[cible]) & 1u) != 0;
                // A cell taken over holds the player's number, as in the game.
                const int code = prise ? joueur : grille[cible];
                std::uint32_t prochain = 0;
                switch (effetDeplacement(code, nbreCle)) {
                case Effet::Bloque:
                    continue;
                case Effet::Point:
                    return {Issue::Atteint, profondeur + 1};
                case Effet::RetourDepart:
                    prochain = masque * nbCases + static_cast<std::uint32_t>(depart);
                    break;
                case Effet::Deminage:
                case Effet::PriseClef:
                    prochain = (masque | (1u << objet[cible])) * nbCases +
                               static_cast<std::uint32_t>(cible);
                    break;
                case Effet::Pas:
                    prochain = masque * nbCases + static_cast<std::uint32_t>(cible);
                    break;
                }
                if (marquer(prochain)) {
                    if (++explores > nbEtatsMax) {
                        return {Issue::TropDEtats, 0};
                    }
                    suivant.push_back(prochain);
                }
            }
        }
        courant.swap(suivant);
    }
    return {Issue::Impossible, 0};
}

Rapport verifierLigne(const std::string& ligne, std::size_t longueurBrute) {
    Rapport rapport{{}, {{Issue::Impossible, 0}, {Issue::Impossible, 0}}, {false, false}};
    auto& defauts = rapport.defauts;
    if (longueurBrute == 0) {
        defauts.push_back("ligne vide (le jeu ne peut pas la charger)");
        return rapport;
    }
    if (longueurBrute < static_cast<std::size_t>(nbCases)) {
        defauts.push_back("trop courte : " + std::to_string(longueurBrute) +
                          " caractères au lieu de 140 (le jeu ne peut pas la charger)");
    } else if (longueurBrute > static_cast<std::size_t>(nbCases)) {
        defauts.push_back("trop longue : " + std::to_string(longueurBrute) +
                          " caractères au lieu de 140 (le jeu ignore la suite)");
    }

    for (std::size_t k = 0; k < ligne.size(); ++k) {
        const char c = ligne[k];
        const bool permis = (c >= '0' && c <= '5') || c == '9';
        if (!permis) {
            defauts.push_back("caractère " + decrireCaractere(c) + " interdit en position " +
                              std::to_string(k + 1) + " (rangée " + std::to_string(k / nbColonnes) +
                              ", colonne " + std::to_string(k % nbColonnes) + ")");
        }
    }
    if (ligne.size() < static_cast<std::size_t>(nbCases)) {
        return rapport;
    }

    Grille grille;
    std::vector<int> departs[2];
    bool diamant = false;
    for (int k = 0; k < nbCases; ++k) {
        grille[k] = Carte::codeCase(ligne[k]);
        if (grille[k] == JOUEUR1 || grille[k] == JOUEUR2) {
            departs[grille[k] - JOUEUR1].push_back(k);
        }
        diamant = diamant || grille[k] == DIAMANT;
    }
    for (int j = 0; j < 2; ++j) {
        const std::string joueur = std::to_string(j + 1);
        if (departs[j].empty()) {
            defauts.push_back("pas de case de départ pour le joueur " + joueur);
        } else if (departs[j].size() > 1) {
            defauts.push_back("départ du joueur " + joueur + " en double (" +
                              std::to_string(departs[j].size()) + " cases)");
        }
    }
    if (!diamant) {
        defauts.push_back("aucun diamant");
        return rapport;
    }

    for (int j = 0; j < 2; ++j) {
        if (departs[j].size() != 1) {
            continue;
        }
        rapport.cherche[j] = true;
        rapport.recherches[j] = plusCourtePartie(grille, departs[j].front(), j + 1);
    }
    const Recherche* r = rapport.recherches;
    for (int j = 0; j < 2; ++j) {
        if (!rapport.cherche[j]) {
            continue;
        }
        const std::string joueur = std::to_string(j + 1);
        switch (r[j].issue) {
        case Issue::Impossible:
            defauts.push_back("le joueur " + joueur + " ne peut pas marquer");
            break;
        case Issue::TropDObjets:
            // Both players see the same cells: say it once.
            if (j == 0 || !rapport.cherche[0]) {
                defauts.push_back("plus de " + std::to_string(nbObjetsMax) +
                                  " cases de clef ou de mine : recherche refusée");
            }
            break;
        case Issue::TropDEtats:
            defauts.push_back("recherche abandonnée pour le joueur " + joueur + " (plus de " +
                              std::to_string(nbEtatsMax) + " états)");
            break;
        case Issue::Atteint:
            break;
        }
    }
    if (rapport.cherche[0] && rapport.cherche[1] && r[0].issue == Issue::Atteint &&
        r[1].issue == Issue::Atteint && r[0].coups != r[1].coups) {
        defauts.push_back("inéquitable (joueur 1 : " + coups(r[0].coups) +
                          ", joueur 2 : " + coups(r[1].coups) + ")");
    }
    return rapport;
}

int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
    bool details = false;
    std::string chemin;
    for (const std::string& argument : arguments) {
        if (argument == "--details") {
            details = true;
        } else if (argument.starts_with("-") || !chemin.empty()) {
            erreurs << "usage : tarvelin_verifier [--details] [fichier]\n";
            return 2;
        } else {
            chemin = argument;
        }
    }
    if (chemin.empty()) {
        chemin = "asset/data/map.tvl";
    }

    std::error_code ignore;
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier || std::filesystem::is_directory(chemin, ignore)) {
        erreurs << "impossible d'ouvrir " << chemin << '\n';
        return 2;
    }
    const std::string contenu{std::istreambuf_iterator<char>(fichier),
                              std::istreambuf_iterator<char>()};

    // The game's reader cuts long lines and stops at its capacity; reading the lines whole as
    // well shows what it silently drops.
    std::vector<std::size_t> longueurs;
    {
        std::istringstream flux(contenu);
        std::string brute;
        while (std::getline(flux, brute)) {
            if (!brute.empty() && brute.back() == '\r') {
                brute.pop_back();
            }
            longueurs.push_back(brute.size());
        }
    }
    std::vector<std::string> lignes(Carte::nbCartesMax);
    std::istringstream flux(contenu);
    const int nbLues = Carte::lireBibliotheque(flux, lignes.data(), Carte::nbCartesMax);

    int correctes = 0;
    int coupsMin = 0;
    int coupsMax = 0;
    for (int n = 0; n < nbLues; ++n) {
        const Rapport rapport = verifierLigne(lignes[n], longueurs[n]);
        const std::string prefixe = "ligne " + std::to_string(n + 1) + " : ";
        for (const std::string& defaut : rapport.defauts) {
            sortie << prefixe << defaut << '\n';
        }
        if (details && rapport.cherche[0] && rapport.cherche[1]) {
            sortie << prefixe << "joueur 1 : " << decrireFigure(rapport.recherches[0])
                   << ", joueur 2 : " << decrireFigure(rapport.recherches[1]) << '\n';
        }
        if (rapport.defauts.empty()) {
            const int c = rapport.recherches[0].coups;
            coupsMin = correctes == 0 ? c : std::min(coupsMin, c);
            coupsMax = correctes == 0 ? c : std::max(coupsMax, c);
            ++correctes;
        }
    }

    bool toutBon = correctes == nbLues && nbLues > 0;
    if (nbLues == 0) {
        sortie << chemin << " : aucune carte\n";
    }
    if (longueurs.size() > static_cast<std::size_t>(nbLues)) {
        sortie << chemin << " : " << longueurs.size() << " lignes, le jeu ne lit que les " << nbLues
               << " premières\n";
        toutBon = false;
    }
    sortie << chemin << " : " << nbLues << " cartes, " << correctes << " correctes, "
           << nbLues - correctes << " en défaut";
    if (correctes > 0) {
        sortie << " ; parties de " << coups(coupsMin) << " à " << coups(coupsMax);
    }
    sortie << '\n';
    return toutBon ? 0 : 1;
}

} // namespace verif
