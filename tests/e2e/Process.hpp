// One run of a program in a given working folder, its standard output and error captured.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace e2e {

class Process {
public:
    // Starts `binary` with `workDir` as working directory and the test's environment. The child
    // is killed if the test process dies, so a crashed or timed-out test leaves no game behind.
    Process(const std::string& binary, const std::filesystem::path& workDir,
            const std::vector<std::string>& arguments = {});
    // Kills the program if it is still running and reaps it.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return enfant; }

    // Polls for the end of the program up to `timeout`. Returns its exit code, 128 + the signal
    // number if a signal ended it, or nothing if it is still running. Once it has ended, the
    // output it wrote is all in out() and err().
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    bool running();
    // Polls until the standard output holds `part`, the program has ended, or `timeout` has
    // passed; whether the output holds it.
    bool waitOutput(const std::string& part, std::chrono::milliseconds timeout);

    void kill();
    // Stops the program where it is (SIGSTOP) and lets it go on (SIGCONT): what reaches it
    // meanwhile, it finds all at once.
    void suspend();
    void resume();

    // Everything written so far.
    std::string out() const;
    std::string err() const;

    // "running" or "exited with code N", plus the captured output, for failure messages.
    std::string describe();

private:
    void lire(int fdOut, int fdErr);
    void finirLecture();

    std::string programme;
    pid_t enfant = -1;
    std::optional<int> statut;
    mutable std::mutex verrou;
    std::string sortie;
    std::string erreurs;
    bool lectureFinie = false;
    bool arreterLecture = false;
    std::thread lecteur;
};

} // namespace e2e
