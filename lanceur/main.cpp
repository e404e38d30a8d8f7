// tarvelin and tarvelin-editeur: one launcher, which tells the two apart by its own name. The
// game itself takes no option; its launcher a few. The editor's options are its own, and every
// file it is given is named from the caller's folder before the launcher leaves it.
#include "lanceur/Avis.hpp"
#include "lanceur/Lanceur.hpp"
#include "plateforme/Lancement.hpp"
#include "plateforme/Raison.hpp"
#include "plateforme/Sortie.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void aideDuJeu(std::ostream& sortie, const std::string& programme) {
    sortie << "Utilisation : " << programme << R"( [--tous | --les-miens]
Lance Tarvelin, la course à deux joueurs sur un même clavier, sur vos plateaux et ceux livrés
avec le jeu.

  --tous        vos plateaux et ceux livrés avec le jeu (par défaut) : quand vous en avez,
                environ une partie sur trois se joue sur l'un des vôtres
  --les-miens   vos plateaux seulement, ceux que vous avez faits avec tarvelin-editeur
  --help        affiche cette aide et quitte
  --version     affiche la version et quitte

Vos plateaux : )"
           << plateforme::ouSontVosPlateaux << "\n";
}

// The installed files, from the launcher's own place: any prefix works, and a moved tree too.
lanceur::Installation installation(const fs::path& ici) {
    std::error_code erreur;
    const fs::path donnees = fs::canonical(ici / TARVELIN_LANCEUR_DONNEES, erreur);
    if (erreur || !fs::is_directory(donnees, erreur)) {
        throw lanceur::Refus("les fichiers du jeu manquent dans " +
                             (ici / TARVELIN_LANCEUR_DONNEES).string() +
                             " : réinstallez Tarvelin.");
    }
    lanceur::Installation i;
    i.donnees = donnees.string();
    i.livres = (donnees / "asset" / "data" / "map.tvl").string();
    const fs::path programmes = ici / TARVELIN_LANCEUR_PROGRAMMES;
    i.jeu = fs::weakly_canonical(programmes / TARVELIN_LANCEUR_JEU, erreur).string();
    i.editeur = fs::weakly_canonical(programmes / TARVELIN_LANCEUR_EDITEUR, erreur).string();
    if (!fs::is_regular_file(i.livres, erreur)) {
        throw lanceur::Refus("les plateaux livrés avec le jeu manquent (" + i.livres +
                             ") : réinstallez Tarvelin.");
    }
    return i;
}

// A file given by a name relative to the caller's folder, named from there: that folder must
// still be there.
std::string nommerDIci(const std::string& fichier) {
    std::error_code erreur;
    const fs::path absolu = fs::absolute(fichier, erreur);
    if (!erreur) {
        return absolu.string();
    }
    std::string raison;
    plateforme::dossierCourant(raison);
    throw lanceur::Refus("impossible de situer " + fichier + " : " +
                         (raison.empty() ? plateforme::enFrancais(erreur) : raison) + ".");
}

int editeur(const std::string& programme, const fs::path& ici, int argc, char** argv) {
    std::vector<std::string> arguments;
    bool fichier = false;
    bool aide = false;
    bool apresTiret = false;
    enum { Aucun, Suivant, Donne } livres = Aucun;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        bool estFichier = apresTiret;
        if (!apresTiret && livres == Suivant) {
            livres = Donne;
            estFichier = true;
        } else if (!apresTiret) {
            if (a == "--") {
                apresTiret = true;
                continue;
            }
            if (a == "--livres") {
                livres = Suivant;
                arguments.push_back(a);
                continue;
            }
            // Help, version and an unknown option: the editor answers or refuses before the
            // player's folder is made, so nothing on disk changes.
            if (a.size() > 1 && a[0] == '-') {
                aide = true;
                arguments.push_back(a);
                continue;
            }
            fichier = true;
            estFichier = true;
        } else {
            fichier = true;
        }
        // A file: absolute from here on, so it needs no "--" before it even when it starts
        // with a dash. An empty name is no file: the editor refuses it, before the player's
        // folder is made.
        if (estFichier && a.empty()) {
            aide = true;
            arguments.push_back(a);
        } else if (estFichier) {
            arguments.push_back(nommerDIci(a));
        }
    }
    const lanceur::Installation i = installation(ici);
    // Asked for help or its version, or given an option it does not know, the editor opens
    // nothing: no folder needed.
    if (aide) {
        std::string ignore;
        const fs::path ici = plateforme::dossierCourant(ignore);
        throw lanceur::Refus(
            plateforme::devenir(i.editeur, arguments, ici.empty() ? i.donnees : ici.string()) +
            ".");
    }
    lanceur::Lanceur l(programme, i);
    l.preparer();
    // "--livres" last, without its library: the editor says so itself.
    l.editer(arguments, fichier || livres == Suivant, livres == Donne);
}

int jeu(const std::string& programme, const fs::path& ici, int argc, char** argv) {
    bool seulsLesMiens = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Written where the caller sends it: a failed write is a failure.
        if (a == "--help") {
            aideDuJeu(std::cout, programme);
            return plateforme::terminer(std::cout, std::cerr, programme, 0);
        }
        if (a == "--version") {
            std::cout << programme << " (Tarvelin) " TARVELIN_VERSION "\n";
            return plateforme::terminer(std::cout, std::cerr, programme, 0);
        }
        if (a == "--tous" || a == "--les-miens") {
            seulsLesMiens = a == "--les-miens";
            continue;
        }
        std::cerr << programme << " : option inconnue : " << a << "\n";
        aideDuJeu(std::cerr, programme);
        return 2;
    }
    const lanceur::Installation i = installation(ici);
    lanceur::Lanceur l(programme, i);
    try {
        l.preparer();
        return l.jouer(seulsLesMiens);
    } catch (const lanceur::Refus& refus) {
        // Started from a menu, the player reads no standard error: the reason shows in a window.
        if (!plateforme::erreursALaConsole()) {
            std::string texte = refus.what();
            if (!texte.empty() && texte[0] >= 'a' && texte[0] <= 'z') {
                texte[0] = static_cast<char>(texte[0] - 'a' + 'A');
            }
            lanceur::montrerAvis((fs::path(i.donnees) / "asset" / "font" / "police.ttf").string(),
                                 texte);
        }
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    const fs::path moi = plateforme::monExecutable();
    // "tarvelin", "Tarvelin.exe": the name the player types, whatever the system adds.
    std::string programme = moi.stem().string();
    std::transform(programme.begin(), programme.end(), programme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return plateforme::executerProgramme(programme.c_str(), [&] {
        try {
            if (programme == "tarvelin-editeur") {
                return editeur(programme, moi.parent_path(), argc, argv);
            }
            return jeu(programme, moi.parent_path(), argc, argv);
        } catch (const lanceur::Refus& refus) {
            std::cerr << programme << " : " << refus.what() << std::endl;
            return 1;
        }
    });
}
