// What reading a file is on every system, on top of each system's own reads.
#include "Fichiers.hpp"

#include "FichiersSysteme.hpp"

FichierLu::~FichierLu() {
    fluxLu.reset();
    tampon.reset();
    if (fd >= 0) {
        plateforme::systeme::fermer(fd);
    }
}

std::istream& FichierLu::flux() {
    if (!fluxLu) {
        tampon = std::make_unique<Tampon>(fd);
        fluxLu = std::make_unique<std::istream>(tampon.get());
        if (!ouvert()) {
            fluxLu->setstate(std::ios::failbit);
        }
    }
    return *fluxLu;
}
