// Writing a file so that nothing is lost whatever happens midway: the new bytes go to a
// temporary file beside it, reach the disk, and only then take the old file's name; the old
// file stays beside it as FICHIER~.
#pragma once

#include <string>

// Returns an empty string once the file is in place, else why it is not (the old file is then
// untouched). A link at `chemin` is replaced by the file, never written through.
std::string enregistrer(const std::string& chemin, const std::string& octets);
