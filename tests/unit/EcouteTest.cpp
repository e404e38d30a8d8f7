// The listener over a real TCP connection on the loopback, the peer writing raw bytes so that
// the wire format itself is pinned: a 4-byte big-endian length, then the payload.
#include "Carte.hpp"
#include "DossierJeu.hpp"
#include "Fenetre.hpp"
#include "Joueur.hpp"
#include "enums.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Octets = std::vector<unsigned char>;

Octets trame(const Octets& charge) {
    const auto n = static_cast<std::uint32_t>(charge.size());
    Octets t = {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
    t.insert(t.end(), charge.begin(), charge.end());
    return t;
}

Octets operator+(Octets a, const Octets& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Octets commande(std::int32_t valeur) {
    const auto v = static_cast<std::uint32_t>(valeur);
    return trame({static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                  static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
}

// Row 4: crates at columns 2 and 9; a key at (3, 4) above the start, a mine at (5, 5) below.
const std::string plateau = ligneCarte({{14 * 4 + 3, '1'},
                                        {14 * 4 + 2, '3'},
                                        {14 * 4 + 9, '3'},
                                        {14 * 3 + 4, '5'},
                                        {14 * 5 + 5, '4'},
                                        {139, '2'}});

class EcouteTest : public testing::Test {
protected:
    void SetUp() override {
        dossier.fichier("asset/data/map.tvl", plateau + "\n");
        carte = std::make_unique<Carte>();
        ASSERT_EQ(carte->chargerCarte(0), 0);
        joueur.resetPosition(*carte);

        sf::TcpListener ecoute;
        ASSERT_EQ(ecoute.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost), sf::Socket::Done);
        pair = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_port = htons(ecoute.getLocalPort());
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(pair, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
        ASSERT_EQ(ecoute.accept(socket), sf::Socket::Done);

        fil = std::thread([this] {
            ecouter(ParamEcoute{&socket, &joueur, carte.get(), &nouvellePartie, &octetsLus});
            termine.store(true);
        });
    }

    void TearDown() override {
        if (pair >= 0) {
            ::close(pair);
        }
        if (!fil.joinable()) {
            return;
        }
        if (attendre([this] { return termine.load(); })) {
            fil.join();
        } else {
            ADD_FAILURE() << "the listener did not return after the peer closed";
            fil.detach(); // it still uses this fixture: end the run rather than free it
            std::quick_exit(1);
        }
    }

    void envoyer(const Octets& octets) const { envoyer(octets.data(), octets.size()); }

    void envoyer(const unsigned char* octets, std::size_t taille) const {
        ASSERT_EQ(::send(pair, octets, taille, MSG_NOSIGNAL), static_cast<ssize_t>(taille));
    }

    static bool attendre(const std::function<bool()>& condition) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > fin) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Sends the bytes, then a command that stores `marque` in the shared int: once it shows,
    // every command before it has been applied, and reading the pawn and board is safe.
    void appliquer(const Octets& octets, int marque = NOUVELLE_PARTIE) {
        std::atomic_ref<int>(nouvellePartie).store(0);
        envoyer(octets + commande(marque));
        ASSERT_TRUE(attendre([&] { return std::atomic_ref<int>(nouvellePartie).load() == marque; }))
            << "the listener never got the closing command";
    }

    // Once the listener has read `n` bytes in all, and applied whatever they held.
    testing::AssertionResult attendreLus(std::uint64_t n) const {
        if (attendre([&] { return octetsLus.load() >= n; })) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << octetsLus.load() << " bytes read, not " << n;
    }

    void attendrePion(int x, int y) {
        EXPECT_EQ(joueur.getX(0), x);
        EXPECT_EQ(joueur.getY(0), y);
    }

    // Every picture the board and the pawn load, written before the pawn below is built: a run
    // that passes says nothing.
    static bool ecrireImages(const DossierJeu& d) {
        d.image("asset/img/map.png", sf::Color::Blue, 800, 600);
        for (const char* nom : {"P1", "caisse", "clef", "mine"}) {
            d.image(std::string("asset/img/") + nom + ".png", sf::Color::Green);
        }
        return true;
    }

    DossierJeu dossier;
    const bool imagesEcrites = ecrireImages(dossier);
    std::unique_ptr<Carte> carte; // built once its library is written
    Joueur joueur{0, 0, 1};
    int nouvellePartie = 0;
    std::atomic<std::uint64_t> octetsLus{0};
    sf::TcpSocket socket;
    int pair = -1;
    std::thread fil;
    std::atomic<bool> termine{false};
};

TEST_F(EcouteTest, CommandsMoveThePawnByTheBoardsRules) {
    const struct {
        const char* nom;
        Octets octets;
        int x, y;
    } cas[] = {
        {"right", commande(DROITE), 4, 4},
        {"left, then left again into the crate", commande(GAUCHE) + commande(GAUCHE), 4, 3},
        {"value 6 and -1 ignored", commande(6) + commande(-1), 4, 3},
        {"two-byte payload ignored", trame({0, 1}), 4, 3},
        {"eight-byte payload: only the first command", trame({0, 0, 0, 1, 0, 0, 0, 0}), 5, 3},
        {"little-endian left reads as a huge number", trame({2, 0, 0, 0}), 5, 3},
        {"up twice", commande(HAUT) + commande(HAUT), 3, 3},
        {"down, then right up to the crate at column 9",
         commande(BAS) + commande(DROITE) + commande(DROITE) + commande(DROITE) + commande(DROITE) +
             commande(DROITE) + commande(DROITE) + commande(DROITE),
         4, 8},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        appliquer(c.octets);
        attendrePion(c.x, c.y);
    }
    EXPECT_EQ(joueur.getScore(), 0);
}

TEST_F(EcouteTest, StoredCommandsLeavePawnAndBoardAloneAndDoNotStopTheListener) {
    appliquer({}, NOUVELLE_PARTIE);
    attendrePion(4, 3);
    appliquer({}, ARRETER);
    appliquer(commande(HAUT), NOUVELLE_PARTIE);
    attendrePion(3, 3);
    EXPECT_EQ(carte->get(3, 4), CLEF);
}

TEST_F(EcouteTest, FrameSplitAcrossWritesIsReassembled) {
    const Octets droite = commande(DROITE);
    // Each piece read on its own before the next is sent.
    envoyer(Octets(droite.begin(), droite.begin() + 3));
    ASSERT_TRUE(attendreLus(3));
    envoyer(Octets(droite.begin() + 3, droite.begin() + 6));
    ASSERT_TRUE(attendreLus(6));
    EXPECT_EQ(joueur.getY(0), 3) << "moved before the frame was whole";
    appliquer(Octets(droite.begin() + 6, droite.end()));
    attendrePion(4, 4);
}

TEST_F(EcouteTest, RemoteMovesTakeKeysAndClearMinesOnTheBoard) {
    // Right and up onto the key; then down, right and down onto the mine, cleared with it.
    appliquer(commande(DROITE) + commande(HAUT));
    attendrePion(3, 4);
    EXPECT_EQ(joueur.getNbreCle(), 1);
    EXPECT_EQ(carte->get(3, 4), JOUEUR1);
    EXPECT_EQ(carte->get(4, 4), VIDE);
    appliquer(commande(BAS) + commande(DROITE) + commande(BAS));
    attendrePion(5, 5);
    EXPECT_EQ(joueur.getNbreCle(), 0);
    EXPECT_EQ(carte->get(5, 5), JOUEUR1);
}

TEST_F(EcouteTest, MineWithoutKeySendsThePawnHome) {
    appliquer(commande(DROITE) + commande(DROITE) + commande(BAS));
    attendrePion(4, 3);
    EXPECT_EQ(carte->get(5, 5), MINE);
}

TEST_F(EcouteTest, HugeLengthPrefixWaitsForItsBytesAndCostsNothingUnsent) {
    // Four gigabytes announced, a few sent: the listener holds only what arrived, and the
    // connection closing in TearDown ends it.
    envoyer(Octets{0xff, 0xff, 0xff, 0xff, 0, 0, 0, 3});
    envoyer(Octets(4096, 0xab));
    ASSERT_TRUE(attendreLus(8 + 4096));
    EXPECT_EQ(std::atomic_ref<int>(nouvellePartie).load(), 0);
    attendrePion(4, 3);
}

// Resident memory of this process, from the kernel's count of its pages.
std::size_t memoireResidente() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t residentes = 0;
    statm >> pages >> residentes;
    return residentes * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(EcouteTest, LongPayloadIsReadThroughWithoutBeingHeldAndKeepsItsCommand) {
    // 256 MiB announced and sent but for its last byte: by then the listener has read all but
    // what the socket buffers hold, and a listener that kept the payload would hold it all.
    constexpr std::uint32_t longueur = 0x10000000;
    const Octets bloc(1u << 20, 0xab);
    const std::size_t avant = memoireResidente();
    envoyer(Octets{longueur >> 24, 0, 0, 0, 0, 0, 0, DROITE});
    for (std::uint32_t envoye = 4; envoye < longueur - 1; envoye += bloc.size()) {
        const std::size_t n = std::min<std::size_t>(bloc.size(), longueur - 1 - envoye);
        envoyer(bloc.data(), n); // from one buffer: the test itself allocates nothing meanwhile
    }
    const std::size_t pendant = memoireResidente();
    EXPECT_LT(pendant, avant + (32u << 20)) << "the payload is held as it arrives";
    // Its last byte ends the packet: its command applies, and so does the next packet's.
    appliquer(Octets{0xab} + commande(HAUT));
    attendrePion(3, 4);
}

TEST_F(EcouteTest, ListenerReturnsWhenThePeerClosesMidFrame) {
    const Octets droite = commande(DROITE);
    envoyer(Octets(droite.begin(), droite.begin() + 5));
    // TearDown closes the connection and requires the listener to return.
}

} // namespace
