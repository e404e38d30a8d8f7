// The board editor: tarvelin-editeur [--livres LIVRES] [--] [FICHIER]. Without FICHIER it edits
// the library the game plays in this folder, asset/data/map.tvl (the installed command's launcher
// names the player's own file); --livres shows another one beside it, read-only, to copy boards
// from.
#include "analyse/Diagnostic.hpp"
#include "editeur/Bibliotheque.hpp"
#include "editeur/Editeur.hpp"
#include "plateau/Dossier.hpp"
#include "plateforme/Affichage.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Processus.hpp"
#include "plateforme/Raison.hpp"
#include "plateforme/Sortie.hpp"

#include <filesystem>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* programme = "tarvelin-editeur";

// An error or a note on standard error, in the form every program of the game uses.
std::string ligneErreur(const std::string& message) {
    return std::string(programme) + " : " + message + "\n";
}

// A line's fault as the strip says it, after the line's number; nothing for the faults of a
// board's cells, which the strip does not list.
const char* defautCourt(analyse::Genre genre) {
    switch (genre) {
    case analyse::Genre::Bom:
        return "marque d'ordre des octets, gardée";
    case analyse::Genre::LigneVide:
        return "vide";
    case analyse::Genre::TropCourte:
        return "trop courte";
    case analyse::Genre::TropLongue:
        return "trop longue";
    case analyse::Genre::Caractere:
        return "autres caractères";
    case analyse::Genre::RetourChariot:
        return "fins de ligne CR seules";
    default:
        return nullptr;
    }
}

// What the player should know of the lines the editor leaves alone: on standard error with
// their line numbers, and shortly for the strip. Both are bounded: a file of junk says what its
// first lines are and counts the others.
class Signalement {
public:
    explicit Signalement(const std::string& chemin) : chemin(chemin) {}

    // The faults of line `i` (from 0): the first one in both, the others on standard error.
    void noter(int i, const std::vector<analyse::Defaut>& defauts) {
        bool premier = true;
        for (const analyse::Defaut& defaut : defauts) {
            const char* court = defautCourt(defaut.genre);
            if (court == nullptr) {
                continue;
            }
            if (!premier) {
                if (nbRapportees <= lignesRapportees) {
                    rapport += numerotee(i, defaut);
                }
                continue;
            }
            premier = false;
            if (++nbRapportees <= lignesRapportees) {
                rapport += numerotee(i, defaut);
            }
            if (nbResumees++ < lignesResumees) {
                resume += (resume.empty() ? "" : " ; ") + std::string("ligne ") +
                          std::to_string(i + 1) + " " + court;
            } else {
                ++autres;
            }
        }
    }

    // Writes the report, counting the lines past its bound, and returns the strip's message.
    std::string conclure(int nbLignes) {
        if (nbRapportees > lignesRapportees) {
            const int reste = nbRapportees - lignesRapportees;
            rapport += ligneErreur(chemin + " : et " + std::to_string(reste) +
                                   (reste == 1 ? " autre ligne qui n'est pas un plateau"
                                               : " autres lignes qui ne sont pas des plateaux"));
        }
        if (autres > 0) {
            resume += " ; et " + std::to_string(autres) +
                      (autres == 1 ? " autre ligne" : " autres lignes");
        }
        std::string message =
            resume.empty() ? "" : "Lignes laissées telles quelles (" + resume + ").";
        if (nbLignes > analyse::nbCartesMax) {
            const std::string limite = "le jeu ne lit que les " +
                                       std::to_string(analyse::nbCartesMax) + " premières lignes";
            rapport += ligneErreur(chemin + " : " + limite);
            message = "Le jeu ne lit que les " + std::to_string(analyse::nbCartesMax) +
                      " premières lignes. " + message;
        }
        std::cerr << rapport << std::flush;
        return message;
    }

private:
    std::string numerotee(int i, const analyse::Defaut& defaut) const {
        return ligneErreur(chemin + " : " + analyse::messageNumerote(i + 1, defaut.message));
    }

    // The strip has room for one reason a line, the first, and for a few lines; standard error
    // for a screenful.
    static constexpr int lignesResumees = 2;
    static constexpr int lignesRapportees = 20;
    const std::string& chemin;
    std::string resume;
    // Standard error is unbuffered: the report goes out in one write.
    std::string rapport;
    int nbResumees = 0;
    int nbRapportees = 0;
    int autres = 0;
};

std::string signalerLignes(const std::string& chemin, const Bibliotheque& bibliotheque) {
    // Each line is looked at once, so that a file of junk opens as fast as it is read.
    Signalement signalement(chemin);
    for (int i = 0; i < bibliotheque.nbLignes(); ++i) {
        const analyse::LigneBrute& ligne = bibliotheque.lignes()[static_cast<std::size_t>(i)];
        // A board is reported for what the game ignores around its cells: a mark before it,
        // bytes after them (a long line, or boards glued on by CR-only line ends).
        if (Bibliotheque::estPlateau(ligne) && !ligne.bom &&
            ligne.texte.size() == static_cast<std::size_t>(analyse::nbCases)) {
            continue;
        }
        signalement.noter(i, analyse::analyserLigne(ligne).defauts);
    }
    return signalement.conclure(bibliotheque.nbLignes());
}

void usage(std::ostream& flux) {
    flux << "Utilisation : " << programme << " [--livres LIVRES] [--] [FICHIER]\n"
         << "Crée et modifie des plateaux de Tarvelin, un plateau de " << plateau::nbCases
         << " chiffres par ligne.\n"
         << "\n"
         << "  FICHIER            la bibliothèque modifiée\n"
         << "  --livres LIVRES    une bibliothèque montrée à côté en lecture seule (Tab),\n"
         << "                     dont les plateaux se copient dans FICHIER (Ctrl+D)\n"
         << "  --help             affiche cette aide et quitte\n"
         << "  --version          affiche la version et quitte\n"
         << "  --                 ce qui suit est FICHIER, même s'il commence par un tiret\n"
         << "\n"
         << "Sans FICHIER, la commande installée tarvelin-editeur modifie vos plateaux,\n"
         << "$XDG_DATA_HOME/tarvelin/plateaux.tvl (~/.local/share/tarvelin/plateaux.tvl),\n"
         << "avec à côté ceux livrés avec le jeu ; le programme lancé directement dans le\n"
         << "dossier du jeu (sous Windows, ou dans un dossier de compilation) modifie\n"
         << "asset/data/map.tvl de ce dossier.\n"
         << "\n"
         << "Dans l'éditeur, F1 montre toutes les touches.\n";
}

// Reads a library; the file named through a link is the one it leads to when `suivreLien`, and
// the file as read goes to `lue` when given. A missing file opens as one empty board. Nothing,
// with one line on standard error, when the file cannot be read, or could never be saved.
std::optional<Bibliotheque> lire(std::string& chemin, bool suivreLien, Empreinte* lue = nullptr) {
    std::string lien;
    std::error_code erreur;
    if (suivreLien) {
        lien = " (par le lien " + chemin + ")";
        // A file named through a link is saved where the link leads, so the link stays. The
        // default library is the other way round: there a link to the shipped library gives
        // way to the player's own file.
        if (fs::is_symlink(chemin, erreur)) {
            chemin = ouMene(chemin);
        } else {
            lien.clear();
        }
    }

    // A link loop, a name too long, a folder on the way that may not be entered or that is a
    // file; a folder, a device or a pipe: the true cause.
    const Place place = placeDe(chemin);
    if (place.etat == Place::Etat::Absente) {
        return Bibliotheque::vide();
    }
    if (place.etat != Place::Etat::Fichier) {
        std::cerr << ligneErreur(chemin + " : " + place.raison + lien);
        return std::nullopt;
    }
    std::vector<analyse::LigneBrute> lignes;
    std::string pourquoi;
    if (!analyse::lireFichier(chemin, lignes, pourquoi, lue)) {
        std::cerr << ligneErreur(pourquoi + lien);
        return std::nullopt;
    }
    return Bibliotheque(std::move(lignes));
}

int editer(int argc, char** argv) {
    std::string chemin = plateau::cheminBibliotheque;
    std::optional<std::string> fichier;
    std::optional<std::string> cheminLivres;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--help") {
            // Written where the caller sends it: a failed write is a failure.
            usage(std::cout);
            return plateforme::terminer(std::cout, std::cerr, programme, 0);
        } else if (options && argument == "--version") {
            std::cout << programme << " " << TARVELIN_VERSION << "\n";
            return plateforme::terminer(std::cout, std::cerr, programme, 0);
        } else if (options && argument == "--livres" && i + 1 < argc && argv[i + 1][0] != '\0') {
            cheminLivres = argv[++i];
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            std::cerr << ligneErreur("option inconnue ou incomplète : " + argument);
            usage(std::cerr);
            return 2;
        } else if (fichier) {
            std::cerr << ligneErreur("un seul FICHIER à la fois");
            usage(std::cerr);
            return 2;
        } else if (argument.empty()) {
            std::cerr << ligneErreur(nomVide);
            usage(std::cerr);
            return 2;
        } else {
            fichier = argument;
        }
    }
    if (fichier) {
        chemin = *fichier;
    }

    Empreinte lue;
    std::optional<Bibliotheque> bibliotheque = lire(chemin, fichier.has_value(), &lue);
    if (!bibliotheque) {
        return 1;
    }
    std::string message = signalerLignes(chemin, *bibliotheque);
    std::optional<Bibliotheque> livres;
    if (cheminLivres) {
        // Without the shipped boards the player's own can still be edited: said, not fatal.
        // Whatever stops it being read (a link loop, a name too long) is said by lire().
        std::error_code erreur;
        if (fs::exists(*cheminLivres, erreur) || erreur) {
            livres = lire(*cheminLivres, false);
        }
        if (!livres || livres->nbPlateaux() == 0) {
            livres.reset();
            std::cerr << ligneErreur(*cheminLivres + " : aucun plateau livré à montrer");
            message = "Aucun plateau livré à montrer (" + *cheminLivres + "). " + message;
        }
    }
    // As in the game: SFML aborts without a display, and the connection stays open meanwhile.
    const plateforme::Affichage affichage;
    if (!affichage.disponible()) {
        std::cerr << plateforme::messageSansAffichage(programme) << std::endl;
        return 1;
    }
    // A logout or a kill ends the editor as closing its window does: a try's game and folder
    // go with it.
    plateforme::Processus::intercepterFin();
    const plateforme::Affichage::Zone zone = affichage.zoneUtile();
    Editeur editeur(
        chemin, std::move(*bibliotheque), lue, std::move(livres), message,
        sf::Vector2u(static_cast<unsigned>(zone.largeur), static_cast<unsigned>(zone.hauteur)));
    editeur.executer();
    return 0;
}

} // namespace

// Every cause of a failure is worded by the game itself, in French (plateforme/Raison.hpp): the
// system's own messages, in whatever language, are never shown.
int main(int argc, char** argv) {
    return plateforme::executerProgramme(programme, [&] { return editer(argc, argv); });
}
