/*
 * Builds a throw-away game folder that benchmarks can run in. The constructor makes a unique
 * temporary folder, copies the pictures, icon and font into it, writes the board library, and only
 * then makes it the process's working folder, so relative asset paths resolve there. The
 * destructor undoes this in reverse.
 */
#include "dossier.hpp"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The font the game ships with, as the play and test commands install it.
const fs::path policeSysteme = "/usr/share/fonts/truetype/open-sans/OpenSans-CondLight.ttf";

// A board much like the shipped ones: mostly floor and crates, a few mines, keys and diamonds.
std::string carteAleatoire(std::mt19937& alea) {
    // sizeof counts the closing null, so the last piece sits at sizeof - 2. A code repeated in the
    // string is drawn that much more often.
    static constexpr char tirage[] = "00000000000333333554499";
    std::uniform_int_distribution<std::size_t> choix(0, sizeof tirage - 2);
    std::string ligne(140, '0');
    for (char& c : ligne) {
        c = tirage[choix(alea)];
    }
    // Player 1 lands in cells 0 to 69 and player 2 in 70 to 139, so the second start can never
    // overwrite the first.
    std::uniform_int_distribution<std::size_t> cellule(0, 69);
    ligne[cellule(alea)] = '1';
    ligne[70 + cellule(alea)] = '2';
    return ligne;
}

} // namespace

std::string carteDense() {
    static constexpr char pieces[] = "3459";
    std::string ligne(140, '0');
    for (std::size_t k = 0; k < ligne.size(); ++k) {
        ligne[k] = pieces[k % 4];
    }
    ligne.front() = '1';
    ligne.back() = '2';
    return ligne;
}

DossierBanc::DossierBanc(int nbLignes) {
    std::string modele = (fs::temp_directory_path() / "tarvelin-banc-XXXXXX").string();
    // mkdtemp replaces the X's in place, so modele holds the real path afterwards.
    if (mkdtemp(modele.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    racine = modele;

    const fs::path source = TARVELIN_SOURCE;
    fs::create_directories(racine / "asset/font");
    fs::create_directories(racine / "asset/data");
    fs::copy(source / "asset/img", racine / "asset/img", fs::copy_options::recursive);
    fs::copy_file(source / "icone.png", racine / "icone.png");
    fs::copy_file(fs::exists(policeSysteme) ? policeSysteme : source / "asset/font/police.ttf",
                  racine / "asset/font/police.ttf");

    std::ofstream bibliotheque(racine / "asset/data/map.tvl", std::ios::binary);
    std::mt19937 alea(20240611);
    bibliotheque << carteDense() << '\n';
    // Starts at 1 because the dense board is already the first line.
    for (int i = 1; i < nbLignes; ++i) {
        bibliotheque << carteAleatoire(alea) << '\n';
    }
    if (!bibliotheque) {
        throw std::runtime_error("cannot write the board library");
    }

    precedent = fs::current_path();
    fs::current_path(racine);
}

DossierBanc::~DossierBanc() {
    std::error_code ignore;
    // The old working folder comes back before the tree is deleted. The error_code overloads
    // report failure without throwing, as a destructor must.
    fs::current_path(precedent, ignore);
    fs::remove_all(racine, ignore);
}
