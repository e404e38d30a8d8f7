#include "DossierJeu.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

DossierJeu::DossierJeu(bool entrer) : entre(entrer) {
    std::string modele = (fs::temp_directory_path() / "tarvelin-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    racine = modele;
    if (entre) {
        precedent = fs::current_path();
        fs::current_path(racine);
    }
}

DossierJeu::~DossierJeu() {
    std::error_code ignore;
    if (entre) {
        fs::current_path(precedent, ignore);
    }
    fs::remove_all(racine, ignore);
}

void DossierJeu::image(const std::string& relatif, sf::Color couleur, unsigned largeur,
                       unsigned hauteur) const {
    const fs::path cible = racine / relatif;
    fs::create_directories(cible.parent_path());
    sf::Image image;
    image.create(largeur, hauteur, couleur);
    if (!image.saveToFile(cible.string())) {
        throw std::runtime_error("cannot write " + cible.string());
    }
}

void DossierJeu::fichier(const std::string& relatif, const std::string& contenu) const {
    const fs::path cible = racine / relatif;
    fs::create_directories(cible.parent_path());
    std::ofstream flux(cible, std::ios::binary);
    flux << contenu;
    if (!flux) {
        throw std::runtime_error("cannot write " + cible.string());
    }
}

void DossierJeu::police(const fs::path& fichierPolice) const {
    if (!fs::is_regular_file(fichierPolice)) {
        throw std::runtime_error("no font at " + fichierPolice.string() +
                                 " (is its package installed?)");
    }
    fs::create_directories(racine / "asset/font");
    fs::copy_file(fichierPolice, racine / "asset/font/police.ttf",
                  fs::copy_options::overwrite_existing);
}

std::string ligneCarte(std::initializer_list<std::pair<int, char>> cases) {
    std::string ligne(140, '0');
    for (const auto& [position, caractere] : cases) {
        ligne.at(static_cast<std::size_t>(position)) = caractere;
    }
    return ligne;
}
