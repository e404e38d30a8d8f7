#include "Essai.hpp"

#include <fstream>
#include <random>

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
    // The game's file has the editor's own extension: none here, .exe on Windows.
    const fs::path nom = fs::path("tarvelin").replace_extension(editeur.extension());
    for (const fs::path& dossierJeu :
         {editeur.parent_path(), editeur.parent_path().parent_path()}) {
        const fs::path jeu = dossierJeu / nom;
        std::error_code erreur;
        if (fs::is_regular_file(jeu, erreur)) {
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
    const fs::path temporaire = fs::temp_directory_path(code);
    // A name nobody else holds: creating a folder fails on one that exists.
    std::random_device hasard;
    for (int essai = 0; essai < 100 && dossier.empty() && !code; ++essai) {
        const fs::path candidat = temporaire / ("tarvelin-essai-" + std::to_string(hasard()));
        if (fs::create_directory(candidat, code)) {
            dossier = candidat;
        }
    }
    if (dossier.empty()) {
        erreur = "impossible de créer le dossier d'essai";
        return false;
    }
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
