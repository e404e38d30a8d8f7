#include "Lecture.hpp"

#include "Plateau.hpp"

#include <filesystem>
#include <fstream>

namespace analyse {

std::string LigneBrute::octets() const {
    return (bom ? std::string(bomUtf8) : std::string()) + texte + fin;
}

std::string_view LigneBrute::cellules() const {
    return std::string_view(texte).substr(0, nbCases);
}

std::vector<LigneBrute> decouperLignes(std::string_view contenu) {
    std::vector<LigneBrute> lignes;
    const bool bom = contenu.starts_with(bomUtf8);
    if (bom) {
        contenu.remove_prefix(bomUtf8.size());
    }
    while (!contenu.empty() || (bom && lignes.empty())) {
        LigneBrute ligne;
        ligne.bom = bom && lignes.empty();
        const std::size_t lf = contenu.find('\n');
        std::string_view texte = contenu.substr(0, lf);
        if (lf != std::string_view::npos) {
            ligne.fin = "\n";
            contenu.remove_prefix(lf + 1);
        } else {
            contenu = {};
        }
        // The game drops one CR before the line end, or at the end of the file.
        if (texte.ends_with('\r')) {
            texte.remove_suffix(1);
            ligne.fin.insert(0, "\r");
        }
        ligne.texte = texte;
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

std::string assembler(const std::vector<LigneBrute>& lignes) {
    std::string contenu;
    for (const LigneBrute& ligne : lignes) {
        contenu += ligne.octets();
    }
    return contenu;
}

bool lireFichier(const std::string& chemin, std::vector<LigneBrute>& lignes, std::string& erreur) {
    std::error_code ignore;
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier || std::filesystem::is_directory(chemin, ignore)) {
        erreur = "impossible d'ouvrir " + chemin;
        return false;
    }
    // Read in blocks up to the bound, so that an endless file (a link to /dev/zero) stops.
    std::string contenu;
    char bloc[65536];
    while (fichier.read(bloc, sizeof bloc) || fichier.gcount() > 0) {
        contenu.append(bloc, static_cast<std::size_t>(fichier.gcount()));
        if (contenu.size() > tailleFichierMax) {
            erreur = chemin + " : fichier trop grand (plus de " + std::to_string(tailleFichierMax) +
                     " octets)";
            return false;
        }
    }
    // A read that fails half-way is no end of file: taken for one, an editor would save the
    // library cut short over the whole one.
    if (fichier.bad()) {
        erreur = "erreur de lecture de " + chemin;
        return false;
    }
    lignes = decouperLignes(contenu);
    return true;
}

} // namespace analyse
