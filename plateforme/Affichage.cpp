// What every system's display test says the same way.
#include "Affichage.hpp"

namespace plateforme {

const char* const messageSansAffichage =
    "Impossible d'ouvrir l'affichage graphique : lancez Tarvelin depuis une session graphique.";

} // namespace plateforme
