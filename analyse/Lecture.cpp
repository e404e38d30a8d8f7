#include "Lecture.hpp"

#include "Fichiers.hpp"
#include "Plateau.hpp"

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

bool lireFichier(const std::string& chemin, std::vector<LigneBrute>& lignes, std::string& erreur,
                 Empreinte* empreinte) {
    // Opened without blocking: a FIFO, a device or a folder is refused at once.
    FichierLu fichier(chemin);
    if (!fichier.ouvert()) {
        erreur = "impossible d'ouvrir " + chemin + " : " + fichier.raison();
        return false;
    }
    std::string contenu;
    switch (fichier.lireAuPlus(tailleFichierMax, contenu)) {
    case FichierLu::Lu::Complet:
        break;
    case FichierLu::Lu::Long:
        erreur = chemin + " : fichier trop grand (plus de " + std::to_string(tailleFichierMax) +
                 " octets)";
        return false;
    case FichierLu::Lu::Erreur:
        // A read that fails half-way is no end of file: taken for one, an editor would save the
        // library cut short over the whole one.
        erreur = "erreur de lecture de " + chemin;
        return false;
    }
    if (empreinte) {
        *empreinte = fichier.empreinte();
    }
    lignes = decouperLignes(contenu);
    return true;
}

} // namespace analyse
