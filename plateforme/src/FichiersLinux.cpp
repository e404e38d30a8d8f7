// The Linux side of the files: descriptors, flock, fsync and rename, and /proc for a file
// opened.
#include "plateforme/Fichiers.hpp"
#include "plateforme/FichiersSysteme.hpp"
#include "plateforme/Raison.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

Empreinte empreinteDe(const struct stat& etat) {
    Empreinte e;
    e.existe = true;
    e.appareil = static_cast<std::uint64_t>(etat.st_dev);
    e.inode = static_cast<std::uint64_t>(etat.st_ino);
    e.taille = static_cast<std::uint64_t>(etat.st_size);
    e.secondes = etat.st_mtim.tv_sec;
    e.nanosecondes = etat.st_mtim.tv_nsec;
    return e;
}

// Why a call on `chemin` failed. A relative name from a working folder deleted since: the folder
// is what is missing, not the file.
std::string pourquoiPas(int numero, const std::string& chemin) {
    std::string raison;
    if (numero == ENOENT && !chemin.starts_with('/')) {
        plateforme::dossierCourant(raison);
    }
    return raison.empty() ? plateforme::systeme::pourquoi(numero) : raison;
}

} // namespace

Empreinte empreinteDe(const std::string& chemin) {
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 ? empreinteDe(etat) : Empreinte{};
}

long long plateforme::systeme::lireSuite(int fd, void* bloc, std::size_t taille) {
    ssize_t lus;
    do {
        lus = ::read(fd, bloc, taille);
    } while (lus < 0 && errno == EINTR);
    return lus;
}

void plateforme::systeme::fermer(int fd) {
    ::close(fd);
}

FichierLu::FichierLu(const std::string& chemin) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for good.
    const int ouvert = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (ouvert < 0) {
        pourquoiFerme = pourquoiPas(errno, chemin);
        return;
    }
    struct stat etat;
    if (::fstat(ouvert, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        pourquoiFerme = "ce n'est pas un fichier ordinaire";
        ::close(ouvert);
        return;
    }
    // A regular file never blocks; the flag is dropped all the same, so reads mean what they say.
    ::fcntl(ouvert, F_SETFL, ::fcntl(ouvert, F_GETFL) & ~O_NONBLOCK);
    fd = ouvert;
    octets = static_cast<std::uint64_t>(etat.st_size);
    vue = empreinteDe(etat);
}

std::string FichierLu::cheminOuvert() const {
    // Opening the descriptor's link opens the same file again, never what the path names now.
    return "/proc/self/fd/" + std::to_string(fd);
}

bool FichierLu::lireTout(std::uint64_t maximum, std::vector<unsigned char>& contenu) {
    if (!ouvert() || octets > maximum) {
        return false;
    }
    contenu.resize(static_cast<std::size_t>(octets));
    std::size_t total = 0;
    while (total < contenu.size()) {
        const ssize_t lus =
            ::pread(fd, contenu.data() + total, contenu.size() - total, static_cast<off_t>(total));
        if (lus < 0 && errno == EINTR) {
            continue;
        }
        if (lus < 0) {
            // A read error is no shorter file: nothing half-read is handed on.
            contenu.clear();
            return false;
        }
        if (lus == 0) {
            break;
        }
        total += static_cast<std::size_t>(lus);
    }
    // A file cut while it was read is read as it now stands.
    contenu.resize(total);
    return true;
}

fs::path dossierTemporaire(std::string& raison) {
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir == nullptr || tmpdir[0] == '\0') {
        return "/tmp";
    }
    if (tmpdir[0] != '/') {
        raison = std::string("TMPDIR (") + tmpdir + ") n'est pas un chemin absolu";
        return "";
    }
    return tmpdir;
}

// Errors of both categories are errno values here.
std::string plateforme::systeme::causePropre(const std::error_code& code) {
    return code.value() == EDQUOT ? "quota de disque dépassé" : "";
}

namespace {

using plateforme::systeme::pourquoi;

std::string raison(const std::string& quoi) {
    return quoi + " : " + pourquoiPas(errno, quoi);
}

bool toutEcrire(int fd, const std::string& octets) {
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        ecrits += static_cast<std::size_t>(n);
    }
    return true;
}

// The new file gets the old one's permissions, or the usual ones for a new file.
mode_t droits(const std::string& chemin) {
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) == 0) {
        return etat.st_mode & 07777;
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

} // namespace

std::string plateforme::systeme::interdit(const std::string& chemin) {
    struct stat etat {};
    if (::lstat(chemin.c_str(), &etat) != 0) {
        return errno == ENOENT ? "" : raison(chemin);
    }
    if (S_ISLNK(etat.st_mode)) {
        // A link is replaced by the file, but a loop of links is no file anyone meant to name.
        struct stat mene {};
        return ::stat(chemin.c_str(), &mene) != 0 && errno == ELOOP ? raison(chemin) : "";
    }
    if (!S_ISREG(etat.st_mode)) {
        return chemin + " n'est pas un fichier ordinaire";
    }
    // Checked by hand, as root may write anywhere: the rename would succeed where the owner
    // meant the file to stay as it is, or hand another user's file over to this one.
    if (etat.st_uid != ::geteuid()) {
        return chemin + " appartient à un autre utilisateur";
    }
    if ((etat.st_mode & S_IWUSR) == 0) {
        return chemin + " est en lecture seule";
    }
    return "";
}

namespace {

// Temporary files are named after their file, so that each save of a file knows its own.
std::string prefixeTemporaire(const fs::path& cible) {
    // Built by appending: GCC 12 warns wrongly (-Wrestrict) on a literal + a temporary string.
    std::string prefixe(1, '.');
    prefixe += cible.filename().string();
    prefixe += ".tarvelin-";
    return prefixe;
}

// A temporary file (six characters from mkstemp) or a backup on its way (the same, then '~').
bool estTemporaire(const std::string& nom, const std::string& prefixe) {
    if (!nom.starts_with(prefixe)) {
        return false;
    }
    std::string reste = nom.substr(prefixe.size());
    if (reste.ends_with('~')) {
        reste.pop_back();
    }
    return reste.size() == 6 &&
           std::all_of(reste.begin(), reste.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Removes what a writer of this file left when it was killed midway. A writer holds a lock on
// each of its files until it is done, and the kernel drops it when the writer dies: a file no one
// holds, untouched for a while (the moment between creating a file and locking it), is left over.
} // namespace

void plateforme::systeme::nettoyer(const std::string& chemin) {
    const fs::path cible(chemin);
    const fs::path dossier(dossierDe(chemin));
    constexpr std::time_t delai = 10;
    const std::string prefixe = prefixeTemporaire(cible);
    std::error_code erreur;
    // Stepped with an error code: a folder that changes or fails midway ends the sweep, no more.
    for (fs::directory_iterator i(dossier, erreur), fin; !erreur && i != fin; i.increment(erreur)) {
        const fs::directory_entry& entree = *i;
        const std::string nom = entree.path().filename().string();
        if (!estTemporaire(nom, prefixe)) {
            continue;
        }
        const int fd =
            ::open(entree.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat ouvert {};
        struct stat nomme {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &ouvert) == 0 &&
            S_ISREG(ouvert.st_mode) && ouvert.st_uid == ::geteuid() &&
            ouvert.st_mtime + delai < std::time(nullptr) &&
            ::lstat(entree.path().c_str(), &nomme) == 0 && nomme.st_ino == ouvert.st_ino &&
            nomme.st_dev == ouvert.st_dev) {
            ::unlink(entree.path().c_str());
        }
        ::close(fd);
    }
}

namespace {

// A second name for the file about to be replaced, locked until the save is over: the backup to
// be, which takes the name FICHIER~ only once the new file is in place. A copy where names cannot
// be shared (or for a file only readable through a link).
std::string preparerCopie(const std::string& chemin, const std::string& copie, int& verrou) {
    if (::link(chemin.c_str(), copie.c_str()) != 0) {
        std::error_code erreur;
        fs::copy(chemin, copie, fs::copy_options::copy_symlinks, erreur);
        if (erreur) {
            ::unlink(copie.c_str());
            return copie + " : " + pourquoi(erreur.value());
        }
    }
    verrou = ::open(copie.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (verrou >= 0) {
        ::flock(verrou, LOCK_SH);
    }
    return "";
}

void synchroniserDossier(const fs::path& dossier) {
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string plateforme::systeme::dossierDe(const std::string& chemin) {
    const fs::path dossier = fs::path(chemin).parent_path();
    return dossier.empty() ? "." : dossier.string();
}

std::string plateforme::systeme::creerDossiers(const std::string& dossier) {
    std::error_code erreur;
    fs::create_directories(dossier, erreur);
    return erreur ? dossier + " : " + pourquoi(erreur.value()) : "";
}

std::string plateforme::systeme::creerTemporaire(const std::string& chemin,
                                                 Temporaire& temporaire) {
    const std::string dossier = dossierDe(chemin);
    std::string nom = (fs::path(dossier) / (prefixeTemporaire(chemin) + "XXXXXX")).string();
    const int fd = ::mkstemp(nom.data());
    if (fd < 0) {
        return raison(dossier);
    }
    // Held until the save is over: nettoyer() leaves a locked file alone.
    ::flock(fd, LOCK_SH);
    temporaire.chemin = nom;
    temporaire.cible = chemin;
    temporaire.poignee = fd;
    return "";
}

std::string plateforme::systeme::ecrire(Temporaire& temporaire, const std::string& octets,
                                        Empreinte& ecrit) {
    const int fd = static_cast<int>(temporaire.poignee);
    struct stat etat {};
    if (::fchmod(fd, droits(temporaire.cible)) != 0 || !toutEcrire(fd, octets) ||
        ::fsync(fd) != 0 || ::fstat(fd, &etat) != 0) {
        return raison(temporaire.cible);
    }
    ecrit = empreinteDe(etat);
    return "";
}

std::string plateforme::systeme::remplacer(Temporaire& temporaire, const std::string& chemin,
                                           bool copie) {
    const std::string second = temporaire.chemin + "~";
    int verrou = -1;
    if (copie) {
        if (std::string pourquoiPas = preparerCopie(chemin, second, verrou); !pourquoiPas.empty()) {
            return pourquoiPas;
        }
    }
    std::string resultat;
    if (::rename(temporaire.chemin.c_str(), chemin.c_str()) != 0) {
        resultat = raison(chemin);
    } else {
        // The old backup goes only now; where it cannot, it stays, older but whole.
        if (copie && ::rename(second.c_str(), (chemin + "~").c_str()) == 0) {
            copie = false;
        }
        synchroniserDossier(dossierDe(chemin));
        ::close(static_cast<int>(temporaire.poignee));
        temporaire.poignee = -1;
    }
    if (copie) {
        ::unlink(second.c_str());
    }
    if (verrou >= 0) {
        ::close(verrou);
    }
    return resultat;
}

void plateforme::systeme::abandonner(Temporaire& temporaire) {
    if (temporaire.poignee >= 0) {
        ::unlink(temporaire.chemin.c_str());
        ::close(static_cast<int>(temporaire.poignee));
        temporaire.poignee = -1;
    }
}
