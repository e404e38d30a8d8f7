// Why a call to the system failed, in the players' language: the one wording every program of
// the game uses, whatever the system's own messages are in.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace plateforme {

// The cause in French ("permission refusée", "nom trop long", "boucle de liens symboliques"…),
// never the system's English text; a cause without a name of its own gives its number.
std::string enFrancais(const std::error_code& code);

// "CHEMIN : cause", for an error of the file system a program did not foresee.
std::string enFrancais(const std::filesystem::filesystem_error& erreur);

// The folder the program was started in, or empty with the cause in `raison` (one that was
// deleted since, or that may no longer be entered).
std::filesystem::path dossierCourant(std::string& raison);

// Runs the body of a program and returns its status. What it did not foresee (an error of the
// file system, memory that runs out) ends it with one French line "programme : …" on standard
// error and status 1, never with an abort and the library's English.
int executerProgramme(const char* programme, const std::function<int()>& corps);

} // namespace plateforme
