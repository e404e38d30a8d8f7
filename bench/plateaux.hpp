// The boards the analysis benchmarks run on: a library's, and one of 20 keys and mines.
#pragma once

#include "analyse/Analyse.hpp"
#include "plateau/Plateau.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Every line's report; nothing, said on the standard error, when the file cannot be read.
inline std::optional<std::vector<analyse::Rapport>> lireRapports(const std::string& fichier,
                                                                 const char* programme) {
    std::vector<analyse::LigneBrute> lignes;
    std::string pourquoi;
    if (!analyse::lireFichier(fichier, lignes, pourquoi)) {
        std::fprintf(stderr, "%s: %s\n", programme, pourquoi.c_str());
        return std::nullopt;
    }
    std::vector<analyse::Rapport> rapports;
    for (const analyse::LigneBrute& ligne : lignes) {
        rapports.push_back(analyse::analyserLigne(ligne));
    }
    return rapports;
}

// Starts in opposite corners, a diamond in the middle, ten keys and ten mines spread over the
// board, one of each in every other column: the analysis's hardest kind.
inline analyse::Grille vingtObjets() {
    analyse::Grille grille{};
    grille[0] = plateau::JOUEUR1;
    grille[139] = plateau::JOUEUR2;
    grille[67] = plateau::DIAMANT;
    for (int k = 0; k < 10; ++k) {
        grille[static_cast<std::size_t>(14 * (k % 5 + 2) + k + 2)] = plateau::CLEF;
        grille[static_cast<std::size_t>(14 * (k % 4 + 1) + 13 - k)] = plateau::MINE;
    }
    return grille;
}

} // namespace bench
