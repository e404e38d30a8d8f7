// The board checker's command: every fault of a map library with its line number, its figures,
// and in strict mode the boards that are not symmetric or repeat another.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace verif {

// `[--details] [--figures] [--strict] [chemin]`. Returns the exit status (0 all boards fine, 1
// some fault or a board the analysis could not judge, 2 the file cannot be read or the arguments
// are wrong).
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs);

} // namespace verif
