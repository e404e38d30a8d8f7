#include "plateforme/Sortie.hpp"

#include <ostream>

namespace plateforme {

int terminer(std::ostream& sortie, std::ostream& erreurs, const std::string& programme,
             int statut) {
    // A stream keeps the first failure: checking once at the end sees every write.
    if (sortie.flush()) {
        return statut;
    }
    erreurs << programme << " : erreur d'écriture sur la sortie standard" << std::endl;
    return 2;
}

} // namespace plateforme
