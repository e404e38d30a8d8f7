// The Windows side of the files: handles from CreateFileW, saving through ReplaceFileW and
// MoveFileExW, each writing through to the disk.
#include "plateforme/Fichiers.hpp"
#include "plateforme/FichiersSysteme.hpp"
#include "plateforme/Raison.hpp"
#include "plateforme/TexteWindows.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::wstring plateforme::large(const std::string& chemin) {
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

namespace {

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

// The file a handle is open on, as Empreinte tells files apart: the volume and the file's index
// on it, its size and its last write, in seconds and nanoseconds since 1970.
Empreinte empreinteDe(const BY_HANDLE_FILE_INFORMATION& infos) {
    constexpr std::uint64_t depuis1601 = 116444736000000000ULL; // 1970 in 100 ns since 1601
    const std::uint64_t ecrit = (std::uint64_t{infos.ftLastWriteTime.dwHighDateTime} << 32) |
                                infos.ftLastWriteTime.dwLowDateTime;
    const std::int64_t depuis1970 =
        static_cast<std::int64_t>(ecrit) - static_cast<std::int64_t>(depuis1601);
    Empreinte e;
    e.existe = true;
    e.appareil = infos.dwVolumeSerialNumber;
    e.inode = (std::uint64_t{infos.nFileIndexHigh} << 32) | infos.nFileIndexLow;
    e.taille = (std::uint64_t{infos.nFileSizeHigh} << 32) | infos.nFileSizeLow;
    e.secondes = depuis1970 / 10000000;
    e.nanosecondes = (depuis1970 % 10000000) * 100;
    return e;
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
    HANDLE h = CreateFileW(plateforme::large(chemin).c_str(), GENERIC_READ, FILE_SHARE_READ,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        pourquoiFerme = plateforme::systeme::pourquoi(static_cast<long>(GetLastError()));
        return;
    }
    BY_HANDLE_FILE_INFORMATION infos{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &infos) ||
        (infos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        pourquoiFerme = "ce n'est pas un fichier ordinaire";
        CloseHandle(h);
        return;
    }
    const int ouvert = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (ouvert < 0) {
        pourquoiFerme = "trop de fichiers ouverts";
        CloseHandle(h);
        return;
    }
    fd = ouvert;
    octets = (std::uint64_t{infos.nFileSizeHigh} << 32) | infos.nFileSizeLow;
    vue = empreinteDe(infos);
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

Empreinte empreinteDe(const std::string& chemin) {
    // Asking for no access at all: a file another program holds is still looked at.
    HANDLE h = CreateFileW(plateforme::large(chemin).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return {};
    }
    BY_HANDLE_FILE_INFORMATION infos{};
    const bool lu = GetFileInformationByHandle(h, &infos);
    CloseHandle(h);
    return lu ? empreinteDe(infos) : Empreinte{};
}

// What went wrong, in the player's language.
std::string plateforme::systeme::causePropre(const std::error_code& code) {
    if (code.category() != std::system_category()) {
        return "";
    }
    switch (code.value()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "plus de place sur le disque";
    case ERROR_ACCESS_DENIED:
        return "permission refusée";
    case ERROR_WRITE_PROTECT:
        return "support protégé en écriture";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return "fichier ouvert par un autre programme";
    case ERROR_FILENAME_EXCED_RANGE:
        return "nom trop long";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "fichier ou dossier introuvable";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "boucle de liens symboliques";
    case ERROR_DIRECTORY:
        return "un élément du chemin n'est pas un dossier";
    case ERROR_INVALID_NAME:
        return "nom invalide";
    default:
        // Not an errno: the library's mapping of these codes is not to be trusted everywhere.
        return "erreur système n° " + std::to_string(code.value());
    }
}

namespace {

using plateforme::systeme::pourquoi;

// Wide characters as UTF-8, which large() reads back as they were.
std::string utf8(const std::wstring& texte) {
    const int taille = static_cast<int>(texte.size());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, texte.data(), taille, nullptr, 0, nullptr, nullptr);
    std::string resultat(static_cast<std::size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), taille, resultat.data(), n, nullptr, nullptr);
    return resultat;
}

std::string raisonDe(const std::string& quoi, DWORD code = GetLastError()) {
    return quoi + " : " + pourquoi(code);
}

// Temporary files are named after their file, as on Linux: ".NAME.tarvelin-XXXXXX".
std::wstring prefixeTemporaire(const fs::path& cible) {
    return L"." + cible.filename().wstring() + L".tarvelin-";
}

// A new temporary file beside `cible`, open sharing nothing.
HANDLE ouvrirTemporaire(const fs::path& cible, fs::path& temporaire) {
    static const wchar_t chiffres[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t graine = GetTickCount64() ^ (std::uint64_t{GetCurrentProcessId()} << 32);
    for (unsigned essai = 0; essai < 100; ++essai) {
        std::wstring suffixe;
        for (int i = 0; i < 6; ++i) {
            graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
            suffixe += chiffres[(graine >> 33) % 36];
        }
        temporaire = cible.parent_path() / (prefixeTemporaire(cible) + suffixe);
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

std::string plateforme::systeme::dossierDe(const std::string& chemin) {
    const std::size_t fin = chemin.find_last_of("/\\");
    if (fin == std::string::npos) {
        return ".";
    }
    // "C:\" stays the root of its drive.
    return chemin.substr(0, fin == 0 || (fin == 2 && chemin[1] == ':') ? fin + 1 : fin);
}

std::string plateforme::systeme::creerDossiers(const std::string& dossier) {
    std::error_code erreur;
    fs::create_directories(fs::path(large(dossier)), erreur);
    return erreur ? dossier + " : " + pourquoi(erreur.value()) : "";
}

std::string plateforme::systeme::interdit(const std::string& chemin) {
    const DWORD attributs = GetFileAttributesW(large(chemin).c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        return "";
    }
    // ReplaceFileW would move a folder aside as the backup.
    if ((attributs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return chemin + " n'est pas un fichier ordinaire";
    }
    if ((attributs & FILE_ATTRIBUTE_READONLY) != 0) {
        return chemin + " est en lecture seule";
    }
    return "";
}

// A writer holds its temporary file open sharing nothing until it is done, so deleting one that
// is in use fails.
void plateforme::systeme::nettoyer(const std::string& chemin) {
    const fs::path cible(large(chemin));
    const std::wstring prefixe = prefixeTemporaire(cible);
    std::error_code erreur;
    const fs::path dossier = cible.parent_path().empty() ? fs::path(".") : cible.parent_path();
    for (fs::directory_iterator i(dossier, erreur), fin; !erreur && i != fin; i.increment(erreur)) {
        const fs::directory_entry& entree = *i;
        const std::wstring nom = entree.path().filename().wstring();
        if (nom.size() == prefixe.size() + 6 && nom.starts_with(prefixe)) {
            DeleteFileW(entree.path().c_str());
        }
    }
}

std::string plateforme::systeme::creerTemporaire(const std::string& chemin,
                                                 Temporaire& temporaire) {
    fs::path nom;
    HANDLE h = ouvrirTemporaire(fs::path(large(chemin)), nom);
    if (h == INVALID_HANDLE_VALUE) {
        return raisonDe(dossierDe(chemin));
    }
    temporaire.chemin = utf8(nom.wstring());
    temporaire.cible = chemin;
    temporaire.poignee = reinterpret_cast<long long>(h);
    return "";
}

std::string plateforme::systeme::ecrire(Temporaire& temporaire, const std::string& octets,
                                        Empreinte& ecrit) {
    HANDLE h = reinterpret_cast<HANDLE>(temporaire.poignee);
    // The bytes as they are: no line end is translated, so Linux reads the same file.
    BY_HANDLE_FILE_INFORMATION infos{};
    const bool fait =
        toutEcrire(h, octets) && FlushFileBuffers(h) && GetFileInformationByHandle(h, &infos);
    const DWORD code = GetLastError();
    // Closed before it is moved: a file open without sharing cannot be renamed.
    CloseHandle(h);
    temporaire.poignee = -1;
    if (!fait) {
        return raisonDe(temporaire.cible, code);
    }
    ecrit = empreinteDe(infos);
    return "";
}

std::string plateforme::systeme::remplacer(Temporaire& temporaire, const std::string& chemin,
                                           bool copie) {
    const fs::path cible(large(chemin));
    const fs::path nom(large(temporaire.chemin));
    bool place = false;
    DWORD echec = 0;
    if (GetFileAttributesW(cible.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // No old file: the new one takes the name, written through before this returns.
        place = MoveFileExW(nom.c_str(), cible.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        echec = GetLastError();
    } else {
        // In one call the new file takes the old one's name, attributes and permissions, and
        // the old one becomes FICHIER~ when asked for.
        const fs::path second = fs::path(cible) += L"~";
        place = ReplaceFileW(cible.c_str(), nom.c_str(), copie ? second.c_str() : nullptr,
                             REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
        echec = GetLastError();
        if (!place && echec == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && copie) {
            // The old file was already renamed to the backup: it gets its name back.
            MoveFileExW(second.c_str(), cible.c_str(), MOVEFILE_WRITE_THROUGH);
        }
    }
    return place ? "" : raisonDe(chemin, echec);
}

void plateforme::systeme::abandonner(Temporaire& temporaire) {
    if (temporaire.poignee != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(temporaire.poignee));
        temporaire.poignee = -1;
    }
    if (!temporaire.chemin.empty()) {
        DeleteFileW(plateforme::large(temporaire.chemin).c_str());
    }
}

fs::path dossierTemporaire(std::string& raison) {
    std::error_code erreur;
    const fs::path dossier = fs::temp_directory_path(erreur);
    if (erreur) {
        raison = "pas de dossier temporaire : " + plateforme::enFrancais(erreur);
    }
    return dossier;
}
