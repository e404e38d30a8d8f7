// Another program the editor runs beside itself (the game, for a try of a board) and waits for
// without ever blocking its own window; and what the system tells the editor of processes: its
// own file, whether another one still runs, whether it was asked to end. Each system's side lives
// in a file of its own.
#pragma once

#include <cstdint>
#include <string>

namespace plateforme {

class Processus {
public:
    Processus() = default;
    // A program still running is stopped and waited for: the editor leaves nothing behind.
    ~Processus() { arreter(); }
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    // Starts `programme`, with no argument, in the folder `dossier`; its output goes where the
    // editor's goes. False, with why in French in `erreur`, when it cannot be started.
    bool lancer(const std::string& programme, const std::string& dossier, std::string& erreur);
    // Whether it still runs; never waits.
    bool enCours();
    // Stops it if it still runs, and waits for its end.
    void arreter();
    // The system's number of the process started, while it runs.
    long numero() const;
    // Once it has ended: its exit status, or -1 when a signal ended it.
    int statut() const { return code; }

    // The file this program itself was started from, to find the game installed beside it.
    static std::string executableCourant();
    // This process's number, and whether the process with that number still runs.
    static long numeroCourant();
    static bool existe(long numero);

    // From this call on, the system's requests to end (SIGTERM, and SIGHUP at a logout, on
    // Linux) no longer end the program at once: finDemandee() says one came, and the program
    // ends as when its window is closed.
    static void intercepterFin();
    static bool finDemandee();

private:
    // The process id here, its handle on Windows.
    std::intptr_t identifiant = -1;
    int code = -1;
};

} // namespace plateforme
