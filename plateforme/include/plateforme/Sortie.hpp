// The end of a command: what it wrote on its output must have got there.
#pragma once

#include <iosfwd>
#include <string>

namespace plateforme {

// Flushes `sortie` and returns `statut`; when a write failed on the way (a full disk, a device
// that takes nothing), says so in French on `erreurs` after the program's name and returns 2.
int terminer(std::ostream& sortie, std::ostream& erreurs, const std::string& programme, int statut);

} // namespace plateforme
