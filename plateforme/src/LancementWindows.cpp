// The Windows side of the launcher: the module's own path, %APPDATA%, hard links or copies,
// files opened without sharing, CreateProcessW.
#include "plateforme/FichiersSysteme.hpp"
#include "plateforme/Lancement.hpp"
#include "plateforme/Raison.hpp"
#include "plateforme/TexteWindows.hpp"

#include <windows.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace plateforme {

// Does the launcher's work through the Win32 API, with UTF-8 strings outside and wide strings for
// the system calls. Command lines are assembled from arguments quoted one by one, then executer
// starts the program and waits for it; devenir builds on executer and ends the launcher with the
// same exit code. Locks are open handles whose sharing mode matters as much as the locked byte,
// since occupe looks for the open handle. Failures are returned as French text or placed in
// raison.
const bool programmesChezLeJoueur = false;
const char* const ouSontVosPlateaux = "%APPDATA%\\Tarvelin\\plateaux.tvl.";

namespace {

// The first conversion only measures, the second fills the string. The length is passed
// explicitly, so no terminator is counted: a single "é" gives 2 bytes, and empty text gives an
// empty string.
std::string utf8(const std::wstring& texte) {
    const int taille = static_cast<int>(texte.size());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, texte.data(), taille, nullptr, 0, nullptr, nullptr);
    std::string resultat(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), taille, resultat.data(), n, nullptr, nullptr);
    return resultat;
}

// One argument as the C runtime of the program started splits its command line back.
std::wstring citer(const std::wstring& argument) {
    // An empty argument must go on to be quoted, since without its pair of quotes it would vanish
    // from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring cite = L"\"";
    std::size_t barres = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++barres;
            continue;
        }
        // Backslashes are literal unless they precede a quote, so they are counted until the next
        // character decides. Before a quote they are doubled, plus one to escape it: a\"b has
        // barres at 1 and gets 3 backslashes before the quote. Before any other character they are
        // copied unchanged.
        cite.append(c == L'"' ? 2 * barres + 1 : barres, L'\\');
        barres = 0;
        cite += c;
    }
    // Trailing backslashes stand before the closing quote and are doubled, or they would escape
    // it: the one ending "C:\mes jeux\" becomes two.
    cite.append(2 * barres, L'\\');
    return cite + L"\"";
}

} // namespace

std::string monExecutable() {
    std::wstring chemin(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
        if (n == 0) {
            return "";
        }
        // A truncated path returns the full buffer size, so only a smaller n proves the path is
        // complete. Otherwise the buffer doubles, from 260 to 520 and so on.
        if (n < chemin.size()) {
            chemin.resize(n);
            return utf8(chemin);
        }
        chemin.resize(chemin.size() * 2);
    }
}

std::string dossierDuJoueur(std::string& raison) {
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    if (appdata == nullptr || appdata[0] == L'\0') {
        raison = "APPDATA ne désigne pas votre dossier de profil : impossible de savoir où ranger "
                 "vos plateaux.";
        return "";
    }
    return utf8(appdata) + "\\Tarvelin";
}

// A folder is rebuilt as a real folder and its contents handled one by one by recursion; only
// files are linked or copied. The first failure stops the walk, and what was already created stays
// in place.
std::string relier(const std::string& cible, const std::string& lien) {
    const fs::path de(large(cible));
    const fs::path vers(large(lien));
    std::error_code erreur;
    if (fs::is_directory(de, erreur)) {
        // create_directory also returns false, without an error, when the folder already exists;
        // that case goes on and fills the existing folder.
        if (!fs::create_directory(vers, erreur) && erreur) {
            return "impossible de créer le dossier " + lien + " : " + enFrancais(erreur);
        }
        for (fs::directory_iterator i(de, erreur), fin; !erreur && i != fin; i.increment(erreur)) {
            const fs::directory_entry& e = *i;
            const std::string nom = utf8(e.path().filename().wstring());
            if (std::string raison = relier(cible + "\\" + nom, lien + "\\" + nom);
                !raison.empty()) {
                return raison;
            }
        }
        return "";
    }
    // A hard link costs nothing; a volume without them (FAT) gets a copy.
    if (CreateHardLinkW(vers.c_str(), de.c_str(), nullptr) ||
        CopyFileW(de.c_str(), vers.c_str(), TRUE)) {
        return "";
    }
    return "impossible de créer " + lien + " : " + systeme::pourquoi(GetLastError());
}

Verrou::Verrou(const std::string& chemin, bool attendre, bool transmis) {
    // The third field makes the handle inheritable when transmis is set, which lets executer's
    // child receive it.
    SECURITY_ATTRIBUTES securite{sizeof(SECURITY_ATTRIBUTES), nullptr, transmis};
    // Shared for reading and writing, never for deleting: while any holder has it open, the
    // file and its folder stay.
    HANDLE h = CreateFileW(large(chemin).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &securite, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return;
    }
    // The zeroed structure places the lock at offset 0, and one byte is locked. Every holder must
    // use this same range to exclude the others; the byte need not exist, so an empty file works.
    OVERLAPPED tout{};
    const DWORD drapeaux = LOCKFILE_EXCLUSIVE_LOCK | (attendre ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    // Stored before the lock is tried, so the destructor closes the file even if tenu ends up
    // false.
    poignee = reinterpret_cast<long long>(h);
    tenu = LockFileEx(h, drapeaux, 0, 1, 0, &tout) != 0;
}

Verrou::~Verrou() {
    // -1 is INVALID_HANDLE_VALUE seen as an integer.
    if (poignee != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(poignee));
    }
}

bool occupe(const std::string& chemin) {
    // Opening it for deleting fails while a holder, launcher or game, has it open.
    HANDLE h = CreateFileW(large(chemin).c_str(), DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Only a sharing violation means occupied; a missing file or a refused access counts as
        // free. A Verrou that has the file open without holding the lock still counts as a holder
        // here.
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(h);
    return false;
}

bool erreursALaConsole() {
    // A windowed program started from Explorer has no standard error at all.
    HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    // Only the presence of a handle is tested, so an error stream redirected to a file also
    // qualifies.
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

int executer(const std::string& executable, const std::vector<std::string>& arguments,
             const std::string& dossier, std::string& raison) {
    // The program's own path comes first because the child expects it as argument zero. The line
    // is a modifiable string, as CreateProcessW may write into it.
    std::wstring ligne = citer(large(executable));
    for (const std::string& a : arguments) {
        ligne += L" " + citer(large(a));
    }
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    // Handles passed on: the game holds its folder's lock as long as it runs.
    if (!CreateProcessW(large(executable).c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        large(dossier).c_str(), &demarrage, &processus)) {
        raison = "impossible de lancer " + executable + " : " + systeme::pourquoi(GetLastError());
        return -1;
    }
    CloseHandle(processus.hThread);
    WaitForSingleObject(processus.hProcess, INFINITE);
    // Remains 1 if the exit code cannot be read, so that case is not taken for success.
    DWORD statut = 1;
    GetExitCodeProcess(processus.hProcess, &statut);
    CloseHandle(processus.hProcess);
    return static_cast<int>(statut);
}

std::string devenir(const std::string& executable, const std::vector<std::string>& arguments,
                    const std::string& dossier) {
    std::string raison;
    const int statut = executer(executable, arguments, dossier, raison);
    if (statut < 0) {
        return raison;
    }
    // Windows cannot replace a running process, so the launcher stays until the child ends and
    // then passes on its code. std::exit does not destroy the callers' local objects; the system
    // closes their handles when the process ends.
    std::exit(statut);
}

} // namespace plateforme
