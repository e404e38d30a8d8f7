// What reading a file is on every system, on top of each system's own reads.
#include "Fichiers.hpp"

#include "FichiersSysteme.hpp"

FichierLu::~FichierLu() {
    // The stream points to the buffer, and the buffer was given the descriptor, so each goes
    // before what it relies on.
    fluxLu.reset();
    tampon.reset();
    if (fd >= 0) {
        plateforme::systeme::fermer(fd);
    }
}

std::istream& FichierLu::flux() {
    // Made on the first call; later calls return the same stream, at the position it has reached.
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
        // Tested after the append: exactly maximum bytes still ends as Complet, while on Long
        // contenu already exceeds maximum, by one block at most.
        if (contenu.size() > maximum) {
            return Lu::Long;
        }
    }
}
