// What the launcher needs from the system: its own place, the player's folder, links to the
// installed files, locks that tell a running game's folder, and starting a program.
#pragma once

#include <string>
#include <vector>

namespace plateforme {

// The running program's own file, links resolved; empty when the system does not say.
std::string monExecutable();

// The folder of the player's own files: $XDG_DATA_HOME/tarvelin (~/.local/share/tarvelin) on
// Linux, %APPDATA%\Tarvelin on Windows. Empty, with the reason in French in `raison`, when the
// system names no home for them.
std::string dossierDuJoueur(std::string& raison);

// Where the player's boards are, as --help says it.
extern const char* const ouSontVosPlateaux;

// Whether the programs run in the player's folder, through links to the installed files (Linux),
// or in the installed folder itself (Windows, where links need privileges).
extern const bool programmesChezLeJoueur;

// Makes `lien` stand for `cible`, a file or a folder: a symbolic link on Linux; on Windows a
// hard link of each file, or a copy where the volume has none. An empty string, or the reason in
// French.
std::string relier(const std::string& cible, const std::string& lien);

// An exclusive lock on a file, made when missing, held while the object lives, and when
// `transmis`, by every program started meanwhile until they all end: the system drops it with
// the last of them.
class Verrou {
public:
    // `attendre`: waits for another holder to let go; otherwise gives up at once.
    Verrou(const std::string& chemin, bool attendre, bool transmis);
    ~Verrou();
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

    bool pris() const { return tenu; }

private:
    long long poignee = -1;
    bool tenu = false;
};

// Whether a Verrou on that file is held, by this program or any other.
bool occupe(const std::string& chemin);

// Whether the launcher's standard error reaches a console a player reads: not when it was
// started from a desktop menu or Explorer.
bool erreursALaConsole();

// Runs `executable` with `arguments` in `dossier` and waits for it: its exit status, 128 plus the
// signal that ended it, or -1 with the reason in `raison` when it could not start. A request to
// end the launcher (SIGTERM, SIGHUP, SIGINT) is passed on to it.
int executer(const std::string& executable, const std::vector<std::string>& arguments,
             const std::string& dossier, std::string& raison);

// Becomes `executable` in `dossier` (Linux), or runs it and ends with its status (Windows).
// Returns only when it could not start, with the reason.
std::string devenir(const std::string& executable, const std::vector<std::string>& arguments,
                    const std::string& dossier);

} // namespace plateforme
