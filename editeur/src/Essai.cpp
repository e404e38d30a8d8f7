#include "editeur/Essai.hpp"

#include "plateau/Dossier.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Raison.hpp"

#include <charconv>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// A game slower than this to show its window is left at its menu.
constexpr std::chrono::seconds attenteFenetre(20);

// A try's folder is named for the editor that made it: "tarvelin-essai-<process>-<random>".
constexpr std::string_view prefixe = "tarvelin-essai-";

// The process whose try a folder of that name is; 0 for any other name.
long proprietaire(const std::string& nom) {
    if (nom.rfind(prefixe, 0) != 0) {
        return 0;
    }
    long numero = 0;
    const char* debut = nom.data() + prefixe.size();
    const auto [fin, erreur] = std::from_chars(debut, nom.data() + nom.size(), numero);
    return erreur == std::errc() && fin != debut && *fin == '-' ? numero : 0;
}

// `source` into `cible`, a folder file by file; the first failure is kept in `code`.
void copier(const fs::path& source, const fs::path& cible, std::error_code& code) {
    if (!fs::is_directory(source, code)) {
        if (!code) {
            fs::copy_file(source, cible, code);
        }
        return;
    }
    fs::create_directories(cible, code);
    for (fs::directory_iterator i(source, code), fin; !code && i != fin; i.increment(code)) {
        copier(i->path(), cible / i->path().filename(), code);
    }
}

} // namespace

Essai::Essai() {
    std::error_code code;
    std::string ignore;
    const fs::path temporaire = dossierTemporaire(ignore);
    for (fs::directory_iterator i(temporaire, code), fin; !code && i != fin; i.increment(code)) {
        const long numero = proprietaire(i->path().filename().string());
        if (numero > 0 && numero != plateforme::Processus::numeroCourant() &&
            !plateforme::Processus::existe(numero)) {
            std::error_code ignore;
            fs::remove_all(i->path(), ignore);
        }
    }
}

Essai::~Essai() {
    nettoyer();
}

fs::path Essai::trouverJeu() {
    const fs::path editeur = plateforme::Processus::executableCourant();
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
    const fs::path temporaire = dossierTemporaire(erreur);
    if (temporaire.empty()) {
        erreur = "impossible de créer le dossier d'essai : " + erreur;
        return false;
    }
    std::error_code code;
    // A name nobody else holds: creating a folder fails on one that exists.
    std::random_device hasard;
    const std::string nom =
        std::string(prefixe) + std::to_string(plateforme::Processus::numeroCourant()) + "-";
    for (int essai = 0; essai < 100 && dossier.empty() && !code; ++essai) {
        const fs::path candidat = temporaire / (nom + std::to_string(hasard()));
        if (fs::create_directory(candidat, code)) {
            dossier = candidat;
        }
    }
    if (dossier.empty()) {
        erreur = "impossible de créer le dossier d'essai dans " + temporaire.string() +
                 (code ? " : " + plateforme::enFrancais(code) : "");
        return false;
    }
    if (!preparer(ligne, erreur) || !jeu.lancer(jeuTrouve.string(), dossier.string(), erreur)) {
        nettoyer();
        return false;
    }
    clavier = std::make_unique<plateforme::Clavier>(jeu.numero(), jeuTrouve.stem().string());
    limite = std::chrono::steady_clock::now() + attenteFenetre;
    return true;
}

bool Essai::preparer(const std::string& ligne, std::string& erreur) {
    std::error_code code;
    const fs::path bibliotheque = dossier / plateau::cheminBibliotheque;
    fs::create_directories(bibliotheque.parent_path(), code);
    const fs::path ici = fs::current_path(code);
    // What the game reads beside its library, taken from the editor's folder as the links there
    // lead. Copied, not linked: a symbolic link needs special rights on Windows, and a hard link
    // fails from one disk to another; the pictures and font weigh little.
    for (const char* partage : plateau::partagesDossierJeu) {
        fs::create_directories((dossier / partage).parent_path(), code);
        const fs::path source = fs::weakly_canonical(ici / partage, code);
        // A piece missing here is missing in the game too, which says so itself.
        if (!code && fs::exists(source, code)) {
            copier(source, dossier / partage, code);
        }
        if (code) {
            erreur = "impossible de copier " + std::string(partage) + " dans le dossier d'essai (" +
                     plateforme::enFrancais(code) + ")";
            return false;
        }
    }
    std::ofstream fichier(bibliotheque, std::ios::binary);
    fichier << ligne << '\n';
    fichier.close();
    if (!fichier) {
        erreur = "impossible d'écrire le plateau d'essai dans " + dossier.string();
        return false;
    }
    return true;
}

bool Essai::enCours() {
    if (jeu.enCours()) {
        // The menu opens on "Un joueur"; the match of two on one keyboard is the next entry.
        if (clavier && (clavier->envoyer({plateforme::Clavier::Touche::Bas,
                                          plateforme::Clavier::Touche::Entree}) ||
                        std::chrono::steady_clock::now() > limite)) {
            clavier.reset();
        }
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
    clavier.reset();
    std::error_code erreur;
    fs::remove_all(dossier, erreur);
    dossier.clear();
}
