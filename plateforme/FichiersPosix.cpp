// The Linux side of the files: POSIX descriptors, fsync and rename.
#include "Fichiers.hpp"
#include "FichiersSysteme.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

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
        return;
    }
    struct stat etat;
    if (::fstat(ouvert, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(ouvert);
        return;
    }
    // A regular file never blocks; the flag is dropped all the same, so reads mean what they say.
    ::fcntl(ouvert, F_SETFL, ::fcntl(ouvert, F_GETFL) & ~O_NONBLOCK);
    fd = ouvert;
    octets = static_cast<std::uint64_t>(etat.st_size);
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
        if (lus <= 0) {
            break;
        }
        total += static_cast<std::size_t>(lus);
    }
    // A file cut while it was read is read as it now stands.
    contenu.resize(total);
    return true;
}

namespace {

std::string raison(const std::string& quoi) {
    return quoi + ": " + std::strerror(errno);
}

bool toutEcrire(int fd, const std::string& octets) {
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = write(fd, octets.data() + ecrits, octets.size() - ecrits);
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
    if (stat(chemin.c_str(), &etat) == 0) {
        return etat.st_mode & 07777;
    }
    const mode_t masque = umask(0);
    umask(masque);
    return 0666 & ~masque;
}

// The old file under its backup name, without a moment where the file itself is missing: a
// second name for it (for a link, for the link itself), or a copy where names cannot be shared.
std::string garder(const std::string& chemin) {
    struct stat etat {};
    if (lstat(chemin.c_str(), &etat) != 0) {
        return errno == ENOENT ? "" : raison(chemin);
    }
    const std::string copie = chemin + "~";
    if (unlink(copie.c_str()) != 0 && errno != ENOENT) {
        return raison(copie);
    }
    if (link(chemin.c_str(), copie.c_str()) == 0) {
        return "";
    }
    std::error_code erreur;
    fs::copy(chemin, copie, fs::copy_options::copy_symlinks, erreur);
    return erreur ? copie + ": " + erreur.message() : "";
}

} // namespace

std::string enregistrer(const std::string& chemin, const std::string& octets) {
    const fs::path cible(chemin);
    const fs::path dossier = cible.parent_path().empty() ? fs::path(".") : cible.parent_path();
    std::error_code erreur;
    fs::create_directories(dossier, erreur);
    if (erreur) {
        return dossier.string() + ": " + erreur.message();
    }

    std::string temporaire = (dossier / ("." + cible.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporaire.data());
    if (fd < 0) {
        return raison(dossier.string());
    }
    const bool ecrit = fchmod(fd, droits(chemin)) == 0 && toutEcrire(fd, octets) && fsync(fd) == 0;
    const std::string pourquoi = ecrit ? "" : raison(temporaire);
    if (close(fd) != 0 || !ecrit) {
        const std::string message = ecrit ? raison(temporaire) : pourquoi;
        unlink(temporaire.c_str());
        return message;
    }
    if (std::string message = garder(chemin); !message.empty()) {
        unlink(temporaire.c_str());
        return message;
    }
    if (rename(temporaire.c_str(), chemin.c_str()) != 0) {
        const std::string message = raison(chemin);
        unlink(temporaire.c_str());
        return message;
    }
    // The new name itself must reach the disk too.
    const int repertoire = open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (repertoire >= 0) {
        fsync(repertoire);
        close(repertoire);
    }
    return "";
}
