// What each system's side of the files gives the code they share, and the reading buffer both
// build on it.
#pragma once

#include "plateforme/Fichiers.hpp"

#include <cstddef>
#include <string>
#include <system_error>

namespace plateforme::systeme {

// Reads up to `taille` bytes of a file FichierLu opened, from where it stands: how many were
// read, 0 at its end, -1 on an error.
long long lireSuite(int fd, void* bloc, std::size_t taille);
// Closes a file FichierLu opened.
void fermer(int fd);
// What a system error code (errno, or GetLastError()) means, in French (Raison.cpp).
std::string pourquoi(long code);
// The causes only this system has a name for (a quota, a file another program holds); empty for
// the errno values Raison.cpp names for every system.
std::string causePropre(const std::error_code& code);

// The steps of a save (enregistrer, in Fichiers.cpp), each system's way. Those that can fail
// return an empty string, or the reason in French.

// The folder a file is in, "." for a bare name.
std::string dossierDe(const std::string& chemin);
// The folders on the way to `dossier`, made when missing.
std::string creerDossiers(const std::string& dossier);
// Why the file at `chemin` may not be replaced (read-only, another user's, no regular file);
// no file at all, or a link, may.
std::string interdit(const std::string& chemin);
// Removes the temporary files a writer of this file left when it was killed midway.
void nettoyer(const std::string& chemin);

// A new file beside the one being saved, ".NAME.tarvelin-XXXXXX", held by this writer: a
// descriptor on Linux, a handle on Windows.
struct Temporaire {
    std::string chemin;
    std::string cible; // the file it is to replace
    long long poignee = -1;
};
std::string creerTemporaire(const std::string& chemin, Temporaire& temporaire);
// The bytes into it, on the disk, with the permissions the saved file is to have; `ecrit` says
// which file it is.
std::string ecrire(Temporaire& temporaire, const std::string& octets, Empreinte& ecrit);
// The temporary file takes the file's name, the old file becoming FICHIER~ when `copie`; on
// failure the old file and its old backup are as they were.
std::string remplacer(Temporaire& temporaire, const std::string& chemin, bool copie);
// The temporary file closed and removed, whatever state it is in.
void abandonner(Temporaire& temporaire);

} // namespace plateforme::systeme

// Reads the file in blocks from the very file that was opened and checked: a standard file
// stream would open the path again, and that second open could block on a FIFO put in its place
// or find another file there.
class FichierLu::Tampon : public std::streambuf {
public:
    explicit Tampon(int fd) : fd(fd) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        const long long lus = plateforme::systeme::lireSuite(fd, bloc, sizeof bloc);
        if (lus <= 0) {
            return traits_type::eof();
        }
        setg(bloc, bloc, bloc + lus);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd;
    char bloc[1 << 16];
};
