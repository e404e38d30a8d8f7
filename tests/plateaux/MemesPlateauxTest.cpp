// Odd library files given to every program that reads boards: the game, the launcher, the editor
// and the checker each find the same boards in each of them.
#include "Carte.hpp"
#include "DossierJeu.hpp"
#include "analyse/Lecture.hpp"
#include "editeur/Bibliotheque.hpp"
#include "lanceur/Plateaux.hpp"
#include "plateau/Plateau.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A board found: its line in the file, from 0, and its 140 cells.
using Trouves = std::map<int, std::string>;

// Three boards fit to play, told apart by where player 1 starts.
std::string plateauNumero(int n) {
    std::string ligne(plateau::nbCases, '0');
    ligne[static_cast<std::size_t>(n)] = '1';
    ligne[130] = '9';
    ligne[139] = '2';
    return ligne;
}
const std::string A = plateauNumero(0);
const std::string B = plateauNumero(1);
const std::string C = plateauNumero(2);
const std::string bom = "\xEF\xBB\xBF";

struct Fichier {
    const char* nom;
    std::string octets;
    Trouves plateaux;
};

std::vector<Fichier> fichiers() {
    std::string avecNul = A;
    avecNul[5] = '\0';
    std::string avecCr = A;
    avecCr[139] = '\r';
    std::string cinqCentUn;
    for (int n = 0; n < 501; ++n) {
        cinqCentUn += (n == 0 ? A : n == 499 ? B : n == 500 ? C : std::string()) + "\n";
    }
    return {
        {"an empty file", "", {}},
        {"a byte-order mark alone", bom, {}},
        {"a byte-order mark before boards", bom + A + "\n" + B + "\n", {{0, A}, {1, B}}},
        {"CRLF line ends", A + "\r\n" + B + "\r\n", {{0, A}, {1, B}}},
        // A lone CR ends no line: the second board is no more than the end of the first line.
        {"lone CR line ends", A + "\r" + B + "\r" + C + "\r", {{0, A}}},
        {"a line one character too long", A + "0\n" + B + "\n", {{0, A}, {1, B}}},
        {"a line one character too short", A.substr(1) + "\n" + B + "\n", {{1, B}}},
        {"a CR among the cells", avecCr + "\n" + std::string(139, '0') + "\r\r\n" + B, {{2, B}}},
        {"a CR after the cells", A + "\r\r\n" + B, {{0, A}, {1, B}}},
        {"junk beyond 16 MiB",
         A + "\n" + std::string((std::size_t{16} << 20) + 4096, 'x') + "\n" + B + "\n",
         {{0, A}, {2, B}}},
        {"NUL bytes",
         avecNul + "\n" + B + std::string(1, '\0') + "\n" + std::string(3, '\0'),
         {{1, B}}},
        {"no final newline", A + "\n" + B, {{0, A}, {1, B}}},
        {"empty lines", "\n" + A + "\n\n" + B + "\n\n", {{1, A}, {3, B}}},
        {"501 lines", cinqCentUn, {{0, A}, {499, B}}},
    };
}

// The game: each line its board loads, with cells that are all the game's pieces.
Trouves parLeJeu() {
    Carte carte;
    Trouves trouves;
    for (int n = 0; n < carte.getNbCarte(); ++n) {
        if (carte.chargerCarte(n) != n) {
            continue;
        }
        std::string cellules;
        for (int k = 0; k < plateau::nbCases; ++k) {
            cellules += static_cast<char>(
                carte.get(k / plateau::nbColonnes, k % plateau::nbColonnes) + '0');
        }
        if (plateau::plateauJouable(cellules)) {
            trouves[n] = cellules;
        }
    }
    return trouves;
}

// The editor: the boards of the library it opens, among the lines the game reads (it keeps the
// later ones too, to write the file back whole).
Trouves parLEditeur(const std::string& chemin) {
    std::vector<analyse::LigneBrute> lignes;
    std::string erreur;
    EXPECT_TRUE(analyse::lireFichier(chemin, lignes, erreur)) << erreur;
    const Bibliotheque bibliotheque(std::move(lignes));
    Trouves trouves;
    for (int p = 0; p < bibliotheque.nbPlateaux(); ++p) {
        if (bibliotheque.ligneDe(p) < plateau::nbCartesMax) {
            trouves[bibliotheque.ligneDe(p)] = analyse::ligneDe(bibliotheque.grille(p));
        }
    }
    return trouves;
}

// The checker, run on the file: the lines it reads, less those it finds no board in.
std::set<int> parLeVerificateur(const std::string& chemin) {
    FILE* sortie = popen((std::string(TARVELIN_VERIFIER_BIN) + " '" + chemin + "'").c_str(), "r");
    EXPECT_NE(sortie, nullptr);
    std::string texte;
    char bloc[4096];
    for (std::size_t n; sortie && (n = fread(bloc, 1, sizeof bloc, sortie)) > 0;) {
        texte.append(bloc, n);
    }
    EXPECT_NE(sortie ? pclose(sortie) : -1, -1);
    // "<file> : 3 plateaux, ..." or "<file> : aucun plateau".
    const std::size_t bilan = texte.rfind(chemin + " : ");
    EXPECT_NE(bilan, std::string::npos) << texte;
    const int lues = bilan == std::string::npos ? 0 : std::atoi(&texte[bilan + chemin.size() + 3]);
    std::set<int> trouves;
    for (int n = 0; n < lues; ++n) {
        const std::string ligne = "ligne " + std::to_string(n + 1) + " : ";
        bool plateau = true;
        for (const char* defaut : {"ligne vide", "trop courte", "caractère"}) {
            plateau = plateau && texte.find("\n" + ligne + defaut) == std::string::npos &&
                      texte.rfind(ligne + defaut, 0) == std::string::npos;
        }
        if (plateau) {
            trouves.insert(n);
        }
    }
    return trouves;
}

std::vector<std::string> cellulesDe(const Trouves& trouves) {
    std::vector<std::string> cellules;
    for (const auto& [ligne, c] : trouves) {
        cellules.push_back(c);
    }
    return cellules;
}

std::set<int> lignesDe(const Trouves& trouves) {
    std::set<int> lignes;
    for (const auto& [ligne, c] : trouves) {
        lignes.insert(ligne);
    }
    return lignes;
}

} // namespace

TEST(MemesPlateaux, EveryProgramFindsTheSameBoardsInAnOddFile) {
    DossierJeu dossier;
    for (const char* nom : {"map", "caisse", "mine", "clef", "diamant"}) {
        dossier.image(std::string("asset/img/") + nom + ".png", sf::Color::Green);
    }
    const std::string chemin = (dossier.chemin() / "asset/data/map.tvl").string();
    for (const Fichier& f : fichiers()) {
        SCOPED_TRACE(f.nom);
        dossier.fichier("asset/data/map.tvl", f.octets);
        EXPECT_EQ(parLeJeu(), f.plateaux);
        std::vector<std::string> duLanceur;
        std::string raison;
        EXPECT_EQ(lanceur::lirePlateaux(chemin, duLanceur, raison), lanceur::Lecture::Lue)
            << raison;
        EXPECT_EQ(duLanceur, cellulesDe(f.plateaux));
        EXPECT_EQ(parLEditeur(chemin), f.plateaux);
        EXPECT_EQ(parLeVerificateur(chemin), lignesDe(f.plateaux));
    }
}
