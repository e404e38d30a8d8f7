#include "analyse/Lecture.hpp"

#include "plateau/Plateau.hpp"
#include "plateforme/Fichiers.hpp"

namespace analyse {

bool lireFichier(const std::string& chemin, std::vector<LigneBrute>& lignes, std::string& erreur,
                 Empreinte* empreinte) {
    // Opened without blocking: a FIFO, a device or a folder is refused at once.
    FichierLu fichier(chemin);
    if (!fichier.ouvert()) {
        erreur = "impossible d'ouvrir " + chemin + " : " + fichier.raison();
        return false;
    }
    std::string contenu;
    switch (fichier.lireAuPlus(plateau::octetsLusMax, contenu)) {
    case FichierLu::Lu::Complet:
        break;
    case FichierLu::Lu::Long:
        erreur = chemin + " : fichier trop grand (plus de " +
                 std::to_string(plateau::octetsLusMax) + " octets)";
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
