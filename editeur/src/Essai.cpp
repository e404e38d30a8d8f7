#include "Essai.hpp"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the game reads beside its library, taken from the editor's folder as the links there
// lead: the throw-away folder is elsewhere, so a relative link would lead nowhere.
constexpr const char* partages[] = {"asset/img", "asset/font/police.ttf", "icone.png"};

} // namespace

Essai::~Essai() {
    nettoyer();
}

fs::path Essai::trouverJeu() {
    const fs::path editeur = Processus::executableCourant();
    if (editeur.empty()) {
        return {};
    }
    for (const fs::path& dossierJeu :
         {editeur.parent_path(), editeur.parent_path().parent_path()}) {
        const fs::path jeu = dossierJeu / "tarvelin";
        std::error_code erreur;
        if (fs::is_regular_file(jeu, erreur) && access(jeu.c_str(), X_OK) == 0) {
            return jeu;
        }
    }
    return {};
}

bool Essai::commencer(const std::string& ligne, std::string& erreur) {
    nettoyer();
    const fs::path jeuTrouve = trouverJeu();
    if (jeuTrouve.empty()) {
        erreur = "le jeu (tarvelin) est introuvable à côté de l'éditeur";
        return false;
    }
    std::error_code code;
    std::string modele = (fs::temp_directory_path(code) / "tarvelin-essai-XXXXXX").string();
    if (code || mkdtemp(modele.data()) == nullptr) {
        erreur = "impossible de créer le dossier d'essai";
        return false;
    }
    dossier = modele;
    fs::create_directories(dossier / "asset/data", code);
    fs::create_directories(dossier / "asset/font", code);
    for (const char* partage : partages) {
        const fs::path source = fs::weakly_canonical(fs::current_path(code) / partage, code);
        // A piece missing here is missing in the game too, which says so itself.
        if (!code && fs::exists(source, code)) {
            fs::create_symlink(source, dossier / partage, code);
        }
    }
    std::ofstream bibliotheque(dossier / "asset/data/map.tvl", std::ios::binary);
    bibliotheque << ligne << '\n';
    bibliotheque.close();
    if (!bibliotheque) {
        erreur = "impossible d'écrire le plateau d'essai dans " + dossier.string();
        nettoyer();
        return false;
    }
    if (!jeu.lancer(jeuTrouve.string(), dossier.string(), erreur)) {
        nettoyer();
        return false;
    }
    return true;
}

bool Essai::enCours() {
    if (jeu.enCours()) {
        return true;
    }
    nettoyer();
    return false;
}

void Essai::nettoyer() {
    if (dossier.empty()) {
        return;
    }
    // Stops a game still running first: it reads from this folder.
    jeu.arreter();
    std::error_code erreur;
    fs::remove_all(dossier, erreur);
    dossier.clear();
}
