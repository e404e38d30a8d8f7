// The Windows side of the files: handles from CreateFileW, saving through ReplaceFileW and
// MoveFileExW, each writing through to the disk.
#include "Fichiers.hpp"
#include "FichiersSysteme.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Paths come as the program's narrow strings: UTF-8 when they are valid UTF-8 (the game's own
// names, what the tools write), else the ANSI code page a program's arguments arrive in.
std::wstring large(const std::string& chemin) {
    for (const UINT page : {CP_UTF8, CP_ACP}) {
        const DWORD drapeaux = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int taille = static_cast<int>(chemin.size());
        const int n = MultiByteToWideChar(page, drapeaux, chemin.data(), taille, nullptr, 0);
        if (n > 0) {
            std::wstring resultat(static_cast<std::size_t>(n), L'\0');
            MultiByteToWideChar(page, drapeaux, chemin.data(), taille, resultat.data(), n);
            return resultat;
        }
    }
    return {};
}

std::string raison(const std::string& quoi, DWORD code = GetLastError()) {
    return quoi + ": " + std::error_code(static_cast<int>(code), std::system_category()).message();
}

HANDLE poignee(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// One read at `position`, or at the file pointer when there is none; false on an error.
bool lireBloc(HANDLE h, void* bloc, std::size_t taille, const std::uint64_t* position, DWORD& lus) {
    OVERLAPPED ou{};
    if (position != nullptr) {
        ou.Offset = static_cast<DWORD>(*position);
        ou.OffsetHigh = static_cast<DWORD>(*position >> 32);
    }
    const DWORD demande = static_cast<DWORD>(std::min<std::size_t>(taille, 1u << 30));
    if (ReadFile(h, bloc, demande, &lus, position != nullptr ? &ou : nullptr)) {
        return true;
    }
    // Reading at or past the end of the file is an end, not an error.
    lus = 0;
    return GetLastError() == ERROR_HANDLE_EOF;
}

} // namespace

long long plateforme::systeme::lireSuite(int fd, void* bloc, std::size_t taille) {
    // A file that did not open has no descriptor: the C runtime, asked for its handle, may read
    // out of its own table.
    if (fd < 0) {
        return -1;
    }
    DWORD lus = 0;
    return lireBloc(poignee(fd), bloc, taille, nullptr, lus) ? lus : -1;
}

void plateforme::systeme::fermer(int fd) {
    _close(fd);
}

FichierLu::FichierLu(const std::string& chemin) {
    // Opening never waits: a folder is refused by CreateFileW itself, a device (NUL, CON, COM1,
    // also as "NUL.png") or a pipe opens at once and is refused below, and a file another program
    // holds locked fails at once with a sharing violation. Sharing only reading keeps the file
    // from being written, renamed or deleted while it is open, so cheminOuvert() names it still.
    HANDLE h = CreateFileW(large(chemin).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION infos{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &infos) ||
        (infos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(h);
        return;
    }
    const int ouvert = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (ouvert < 0) {
        CloseHandle(h);
        return;
    }
    fd = ouvert;
    octets = (std::uint64_t{infos.nFileSizeHigh} << 32) | infos.nFileSizeLow;
}

std::string FichierLu::cheminOuvert() const {
    // The path as the system resolved it when the file was opened; while this handle lives, the
    // file cannot be replaced under it. SFML opens narrow paths in the ANSI code page.
    if (fd < 0) {
        return {};
    }
    std::wstring chemin(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(poignee(fd), chemin.data(),
                                                  static_cast<DWORD>(chemin.size()), 0);
        if (n == 0) {
            return {};
        }
        if (n < chemin.size()) {
            chemin.resize(n);
            break;
        }
        chemin.resize(n);
    }
    const int taille = static_cast<int>(chemin.size());
    BOOL perdu = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, chemin.data(), taille, nullptr,
                                      0, nullptr, &perdu);
    if (n <= 0 || perdu) {
        return {};
    }
    std::string resultat(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, chemin.data(), taille, resultat.data(), n,
                        nullptr, nullptr);
    return resultat;
}

bool FichierLu::lireTout(std::uint64_t maximum, std::vector<unsigned char>& contenu) {
    if (!ouvert() || octets > maximum) {
        return false;
    }
    contenu.resize(static_cast<std::size_t>(octets));
    std::uint64_t total = 0;
    while (total < contenu.size()) {
        DWORD lus = 0;
        // A range another program locked fails here: the file cannot be read, whole.
        if (!lireBloc(poignee(fd), contenu.data() + total, contenu.size() - total, &total, lus)) {
            contenu.clear();
            return false;
        }
        if (lus == 0) {
            break;
        }
        total += lus;
    }
    // A file cut while it was read is read as it now stands.
    contenu.resize(static_cast<std::size_t>(total));
    // Positioned reads move a Windows handle's file pointer: put it back where flux() reads.
    LARGE_INTEGER debut{};
    SetFilePointerEx(poignee(fd), debut, nullptr, FILE_BEGIN);
    return true;
}

namespace {

// A new file beside `cible`, named after it, that no other program has open.
HANDLE creerTemporaire(const fs::path& cible, fs::path& temporaire) {
    for (unsigned essai = 0; essai < 100; ++essai) {
        temporaire = cible;
        temporaire += L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(essai) + L".tmp";
        HANDLE h = CreateFileW(temporaire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return h;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool toutEcrire(HANDLE h, const std::string& octets) {
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const DWORD demande =
            static_cast<DWORD>(std::min<std::size_t>(octets.size() - ecrits, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(h, octets.data() + ecrits, demande, &n, nullptr) || n == 0) {
            return false;
        }
        ecrits += n;
    }
    return true;
}

} // namespace

std::string enregistrer(const std::string& chemin, const std::string& octets) {
    const fs::path cible(large(chemin));
    const fs::path dossier = cible.parent_path().empty() ? fs::path(".") : cible.parent_path();
    std::error_code erreur;
    fs::create_directories(dossier, erreur);
    if (erreur) {
        return dossier.string() + ": " + erreur.message();
    }

    // A folder in the library's place stays: ReplaceFileW would move it aside as the backup.
    const DWORD attributs = GetFileAttributesW(cible.c_str());
    if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return chemin + ": " + std::make_error_code(std::errc::is_a_directory).message();
    }

    fs::path temporaire;
    HANDLE h = creerTemporaire(cible, temporaire);
    if (h == INVALID_HANDLE_VALUE) {
        return raison(dossier.string());
    }
    // The bytes as they are: no line end is translated, so Linux reads the same file.
    const bool ecrit = toutEcrire(h, octets) && FlushFileBuffers(h);
    const DWORD code = GetLastError();
    CloseHandle(h);
    if (!ecrit) {
        DeleteFileW(temporaire.c_str());
        return raison(chemin, code);
    }

    const fs::path copie = fs::path(cible) += L"~";
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        // No old file: the new one takes the name, written through before this returns.
        if (!MoveFileExW(temporaire.c_str(), cible.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const std::string message = raison(chemin);
            DeleteFileW(temporaire.c_str());
            return message;
        }
        return "";
    }
    if (!DeleteFileW(copie.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        const std::string message = raison(chemin + "~");
        DeleteFileW(temporaire.c_str());
        return message;
    }
    // In one call the old file becomes FICHIER~ and the new one takes its name, with the old
    // one's attributes and permissions.
    if (!ReplaceFileW(cible.c_str(), temporaire.c_str(), copie.c_str(), REPLACEFILE_WRITE_THROUGH,
                      nullptr, nullptr)) {
        const DWORD echec = GetLastError();
        if (echec == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The old file was already renamed to the backup: it gets its name back.
            MoveFileExW(copie.c_str(), cible.c_str(), MOVEFILE_WRITE_THROUGH);
        }
        DeleteFileW(temporaire.c_str());
        return raison(chemin, echec);
    }
    return "";
}
