// What each system's side of the files gives the code they share, and the reading buffer both
// build on it.
#pragma once

#include "Fichiers.hpp"

#include <cstddef>
#include <string>

namespace plateforme::systeme {

// Reads up to `taille` bytes of a file FichierLu opened, from where it stands: how many were
// read, 0 at its end, -1 on an error.
long long lireSuite(int fd, void* bloc, std::size_t taille);
// Closes a file FichierLu opened.
void fermer(int fd);
// What a system error code (errno, or GetLastError()) means, in French.
std::string pourquoi(long code);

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
