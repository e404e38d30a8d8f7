// The benchmarks' working folder: the game's real pictures, its font and a library of boards, in
// a throw-away folder that is the process's working folder while it lives.
#pragma once

#include <filesystem>
#include <string>

// A board with a piece on every cell but the two start cells, 138 pictures to load: player 1 at
// the top-left cell, player 2 at the bottom-right one, crates, mines, keys and diamonds in turn.
std::string carteDense();

class DossierBanc {
public:
    // The library holds `nbLignes` boards: the dense one first, then boards drawn at random from a
    // fixed seed, so that every run reads the same bytes.
    explicit DossierBanc(int nbLignes);
    ~DossierBanc();
    DossierBanc(const DossierBanc&) = delete;
    DossierBanc& operator=(const DossierBanc&) = delete;

    const std::filesystem::path& chemin() const { return racine; }

private:
    std::filesystem::path racine;
    std::filesystem::path precedent;
};
