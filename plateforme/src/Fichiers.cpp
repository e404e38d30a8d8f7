// What reading and saving a file are on every system, on top of each system's own steps.
#include "plateforme/Fichiers.hpp"

#include "plateforme/FichiersSysteme.hpp"
#include "plateforme/Raison.hpp"

namespace fs = std::filesystem;

// Reads an open file through a stream or in blocks, and saves by filling a temporary file that
// then takes the target's place, so a failure while writing leaves the old file untouched. In
// enregistrer each step returns a reason, and the first that is not empty stops the save. The
// destructor here drops the stream before the buffer it reads from, and both before the descriptor
// under them.
FichierLu::~FichierLu() {
    fluxLu.reset();
    tampon.reset();
    if (fd >= 0) {
        plateforme::systeme::fermer(fd);
    }
}

std::istream& FichierLu::flux() {
    // Built on the first call and kept, so later calls carry on in the same stream. A file that
    // did not open gives a stream already in failure.
    if (!fluxLu) {
        tampon = std::make_unique<Tampon>(fd);
        fluxLu = std::make_unique<std::istream>(tampon.get());
        if (!ouvert()) {
            fluxLu->setstate(std::ios::failbit);
        }
    }
    return *fluxLu;
}

FichierLu::Lu FichierLu::lireAuPlus(std::size_t maximum, std::string& contenu) {
    contenu.clear();
    if (!ouvert()) {
        return Lu::Erreur;
    }
    char bloc[1 << 16];
    for (;;) {
        const long long lus = plateforme::systeme::lireSuite(fd, bloc, sizeof bloc);
        if (lus < 0) {
            return Lu::Erreur;
        }
        if (lus == 0) {
            return Lu::Complet;
        }
        contenu.append(bloc, static_cast<std::size_t>(lus));
        // Tested after a whole block is added, so contenu may pass maximum by up to 65536 bytes. A
        // file of exactly maximum bytes is still Complet: the next read returns 0.
        if (contenu.size() > maximum) {
            return Lu::Long;
        }
    }
}

Enregistre enregistrer(const std::string& chemin, const std::string& octets,
                       const Ecriture& facon) {
    namespace systeme = plateforme::systeme;
    Enregistre resultat;
    const std::string dossier = systeme::dossierDe(chemin);
    if (facon.creerDossiers) {
        if (resultat.raison = systeme::creerDossiers(dossier); !resultat.raison.empty()) {
            return resultat;
        }
    }
    if (resultat.raison = systeme::interdit(chemin); !resultat.raison.empty()) {
        return resultat;
    }
    systeme::nettoyer(chemin);

    systeme::Temporaire temporaire;
    if (resultat.raison = systeme::creerTemporaire(chemin, temporaire); !resultat.raison.empty()) {
        return resultat;
    }
    Empreinte ecrit;
    resultat.raison = systeme::ecrire(temporaire, octets, ecrit);
    if (resultat.raison.empty()) {
        // Looked at once the bytes are written, so a change made during the writing is noticed;
        // interdit is asked again below for the same reason. Without attendue, nothing is
        // compared.
        const Empreinte maintenant = empreinteDe(chemin);
        // A file deleted since it was read holds no one's work: it may be made again.
        if (facon.attendue && maintenant.existe && maintenant != *facon.attendue) {
            resultat.issue = Enregistre::Issue::Change;
            resultat.raison = chemin + " a changé sur le disque";
        } else if (resultat.raison = systeme::interdit(chemin); resultat.raison.empty()) {
            resultat.raison =
                systeme::remplacer(temporaire, chemin, facon.copie && maintenant.existe);
        }
    }
    if (resultat.raison.empty()) {
        resultat.issue = Enregistre::Issue::Ecrit;
        // This describes the temporary file as written, before the move. Looking at chemin again
        // could pick up another program's later write.
        resultat.empreinte = ecrit;
    } else {
        systeme::abandonner(temporaire);
    }
    return resultat;
}

void nettoyerTemporaires(const std::string& chemin) {
    plateforme::systeme::nettoyer(chemin);
}

std::string ouMene(const std::string& chemin) {
    fs::path lien = chemin;
    std::error_code erreur;
    int sauts = 0;
    // The limit of 40 ends a loop of links. A relative target starts from the link's own folder:
    // /a/l leading to ../b/f becomes /a/../b/f, then /b/f below.
    for (; sauts < 40 && fs::is_symlink(lien, erreur); ++sauts) {
        const fs::path cible = fs::read_symlink(lien, erreur);
        lien = cible.is_absolute() ? cible : lien.parent_path() / cible;
    }
    if (sauts == 0) {
        return chemin;
    }
    // Weakly, because the last link may lead to a file that does not exist yet.
    const fs::path canonique = fs::weakly_canonical(lien, erreur);
    return (erreur ? lien : canonique).string();
}

Place placeDe(const std::string& chemin) {
    std::error_code erreur;
    // Links are followed: one to a regular file counts as Fichier, one leading nowhere as not
    // found.
    const fs::file_type type = fs::status(chemin, erreur).type();
    // A name under a regular file is "not found" too, yet no save could ever make it.
    if (type == fs::file_type::not_found && erreur != std::errc::not_a_directory) {
        return {};
    }
    // A missing name may set erreur too, so that case has to be settled first.
    if (erreur) {
        return {Place::Etat::Erreur, plateforme::enFrancais(erreur)};
    }
    if (type != fs::file_type::regular) {
        return {Place::Etat::Autre, "ce n'est pas un fichier ordinaire"};
    }
    return {Place::Etat::Fichier, ""};
}
