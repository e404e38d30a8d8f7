#include "Enregistrement.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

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
