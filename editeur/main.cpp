// The board editor: tarvelin-editeur [FICHIER]. Without FICHIER it edits the library the game
// plays in this folder, asset/data/map.tvl.
#include "Affichage.hpp"
#include "Bibliotheque.hpp"
#include "Diagnostic.hpp"
#include "Editeur.hpp"

#include <filesystem>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* programme = "tarvelin-editeur";

// What the player should know of the lines the editor leaves alone: on standard error with
// their line numbers, and shortly for the strip.
std::string signalerLignes(const std::string& chemin, const Bibliotheque& bibliotheque) {
    std::string resume;
    for (int i = 0; i < bibliotheque.nbLignes(); ++i) {
        const analyse::LigneBrute& ligne = bibliotheque.lignes()[static_cast<std::size_t>(i)];
        if (Bibliotheque::estPlateau(ligne) && !ligne.bom) {
            continue;
        }
        for (const analyse::Defaut& defaut : analyse::analyserLigne(ligne).defauts) {
            const char* court = nullptr;
            switch (defaut.genre) {
            case analyse::Genre::Bom:
                court = "byte-order mark, kept";
                break;
            case analyse::Genre::LigneVide:
                court = "blank";
                break;
            case analyse::Genre::TropCourte:
                court = "too short";
                break;
            case analyse::Genre::TropLongue:
                court = "too long";
                break;
            case analyse::Genre::Caractere:
                court = "other characters";
                break;
            case analyse::Genre::RetourChariot:
                court = "CR-only line ends";
                break;
            default:
                continue;
            }
            std::cerr << programme << ": " << chemin << ": "
                      << analyse::messageNumerote(i + 1, defaut.message) << "\n";
            // The strip has room for one reason a line, the first.
            const std::string ligneN = "line " + std::to_string(i + 1) + ":";
            if (resume.find(ligneN) == std::string::npos) {
                resume += (resume.empty() ? "" : "; ") + ligneN + " " + court;
            }
        }
    }
    std::string message = resume.empty() ? "" : "Left as they are: " + resume + ".";
    if (bibliotheque.nbLignes() > analyse::nbCartesMax) {
        const std::string limite =
            "the game reads the first " + std::to_string(analyse::nbCartesMax) + " lines only";
        std::cerr << programme << ": " << chemin << ": " << limite << "\n";
        message = "Note: " + limite + ". " + message;
    }
    return message;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: " << programme << " [FICHIER]\n";
        return 2;
    }
    std::string chemin = "asset/data/map.tvl";
    std::string lien;
    std::error_code erreur;
    if (argc == 2) {
        chemin = argv[1];
        lien = " (through " + chemin + ")";
        // A file named through a link is saved where the link leads, so the link stays. The
        // default library is the other way round: there a link to the shipped library gives
        // way to the player's own file.
        if (fs::is_symlink(chemin, erreur)) {
            chemin = fs::weakly_canonical(chemin, erreur).string();
        } else {
            lien.clear();
        }
    }

    std::optional<Bibliotheque> bibliotheque;
    const fs::file_type type = fs::status(chemin, erreur).type();
    if (type == fs::file_type::not_found) {
        bibliotheque = Bibliotheque::vide();
    } else if (type != fs::file_type::regular) {
        // A folder, a device or a pipe: never opened, as a pipe would block.
        std::cerr << programme << ": " << chemin << ": not a regular file" << lien << "\n";
        return 1;
    } else {
        std::vector<analyse::LigneBrute> lignes;
        std::string pourquoi;
        if (!analyse::lireFichier(chemin, lignes, pourquoi)) {
            std::cerr << programme << ": " << pourquoi << lien << "\n";
            return 1;
        }
        bibliotheque.emplace(std::move(lignes));
    }
    const std::string message = signalerLignes(chemin, *bibliotheque);
    // As in the game: SFML aborts without a display, and the connection stays open meanwhile.
    const plateforme::Affichage affichage;
    if (!affichage.disponible()) {
        std::cerr << plateforme::messageSansAffichage << std::endl;
        return 1;
    }
    Editeur editeur(chemin, std::move(*bibliotheque), message);
    editeur.executer();
    return 0;
}
