// What every system's display test says the same way.
#include "plateforme/Affichage.hpp"

namespace plateforme {

std::string messageSansAffichage(const std::string& programme) {
    return programme +
           " : impossible d'ouvrir l'affichage graphique ; lancez-le depuis une session graphique.";
}

} // namespace plateforme
