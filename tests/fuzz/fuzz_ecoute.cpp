// The bytes a peer sends, over a real loopback connection, to the listener that applies them to
// player 2's pawn: the peer writes the input and closes, and the listener must return with the
// pawn still on the board and the shared int holding no value a command cannot put there.
#include "Carte.hpp"
#include "DossierFuzz.hpp"
#include "Fenetre.hpp"
#include "Joueur.hpp"
#include "enums.hpp"

#include <SFML/Network.hpp>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

// Player 2 starts in the bottom-right corner, a mine above it and a key, a mine and a diamond in
// a row to its left: a few moves reach every rule. Open floor leads along every edge.
constexpr const char* plateau = "50000000000009"
                                "03000300040000"
                                "00000000000000"
                                "10003000000300"
                                "00000005000000"
                                "04000000004000"
                                "00030000300000"
                                "00000000000003"
                                "00900000050404"
                                "00000000009452";

// A value the peer cannot make the listener store.
constexpr int valeurInitiale = -7;

void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Banc {
    sf::TcpListener ecoute;
    Carte* carte;
    Joueur* joueur;
};

// libFuzzer's hang detector ticks with a SIGALRM handler installed without SA_RESTART: a tick
// during a blocking connect, accept or receive fails it with EINTR, aborting the run or ending the
// listener early. The game installs no handler and never meets EINTR, so the calls restart here.
void redemarrerApresAlarme() {
    struct sigaction alarme {};
    verifier(::sigaction(SIGALRM, nullptr, &alarme) == 0);
    if ((alarme.sa_flags & SA_SIGINFO) != 0 || alarme.sa_handler != SIG_DFL) {
        alarme.sa_flags |= SA_RESTART;
        verifier(::sigaction(SIGALRM, &alarme, nullptr) == 0);
    }
}

// Built once: the listener, and the board and pawn that each input starts from afresh.
Banc& banc() {
    static Banc* b = [] {
        entrerDossierJetable();
        redemarrerApresAlarme();
        std::ofstream("asset/data/map.tvl", std::ios::binary) << plateau << '\n';
        auto* nouveau = new Banc;
        verifier(nouveau->ecoute.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost) ==
                 sf::Socket::Done);
        nouveau->carte = new Carte;
        nouveau->joueur = new Joueur(0, 0, 2);
        return nouveau;
    }();
    return *b;
}

int connecter(unsigned short port) {
    const int pair = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    verifier(pair >= 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(pair, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        std::perror("connect"); // the harness failing, not the game
        std::abort();
    }
    return pair;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    Banc& b = banc();
    verifier(b.carte->chargerCarte(0) == 0);
    b.joueur->resetPosition(*b.carte);
    b.joueur->resetNbreCle();
    b.joueur->setScore(0);
    int nouvellePartie = valeurInitiale;

    const int pair = connecter(b.ecoute.getLocalPort());
    // A fresh socket per input: a frame left half-read must not carry over to the next one.
    sf::TcpSocket socket;
    verifier(b.ecoute.accept(socket) == sf::Socket::Done);

    // The peer writes what the socket buffers take at once, then closes its sending side: the
    // listener sees the connection closed. Only an input larger than the buffers hold needs a
    // thread of its own to write the rest while the listener reads.
    std::size_t envoye = 0;
    const auto ecrire = [pair, donnees, taille, &envoye](int options) {
        while (envoye < taille) {
            const ssize_t n =
                ::send(pair, donnees + envoye, taille - envoye, MSG_NOSIGNAL | options);
            if (n <= 0) {
                break;
            }
            envoye += static_cast<std::size_t>(n);
        }
    };
    ecrire(MSG_DONTWAIT);
    std::thread ecrivain;
    if (envoye < taille) {
        ecrivain = std::thread([pair, &ecrire] {
            ecrire(0);
            ::shutdown(pair, SHUT_WR);
        });
    } else {
        ::shutdown(pair, SHUT_WR);
    }
    ecouter(ParamEcoute{&socket, b.joueur, b.carte, &nouvellePartie, nullptr});
    if (ecrivain.joinable()) {
        // Should the listener have given up early, closing its end frees a writer still blocked.
        socket.disconnect();
        ecrivain.join();
    }
    // The peer's end goes with a reset rather than into TIME_WAIT: a long run opens more
    // connections than there are local ports, wherever the kernel does not reuse those.
    const linger abrupt{1, 0};
    ::setsockopt(pair, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    ::close(pair);

    const int x = b.joueur->getX(0);
    const int y = b.joueur->getY(0);
    verifier(x >= 0 && x < Carte::nbLignes && y >= 0 && y < Carte::nbColonnes);
    verifier(b.joueur->getNbreCle() >= 0);
    verifier(nouvellePartie == valeurInitiale || nouvellePartie == NOUVELLE_PARTIE ||
             nouvellePartie == ARRETER);
    return 0;
}
