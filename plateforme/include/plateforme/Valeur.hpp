// A whole number given on a command line, read the one way every tool of the game reads it, and
// why it is refused, in French.
#pragma once

#include <string>

namespace plateforme {

// `texte` as a whole number from `min` to `max`, in decimal digits with an optional minus sign
// and nothing around them. False, `valeur` untouched, with why in `raison`: "un nombre entier
// est attendu", "au moins MIN", "au plus MAX".
bool lireEntier(const std::string& texte, long long min, long long max, long long& valeur,
                std::string& raison);

} // namespace plateforme
