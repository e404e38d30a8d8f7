// A virtual X display (Xvfb) of one test process's own, so that tests which open windows, press
// keys and read the screen back run side by side without sharing a keyboard focus or a pointer.
#pragma once

#include <string>
#include <sys/types.h>

class EcranVirtuel {
public:
    // Starts Xvfb at 1920 x 1080 on a display number it picks itself, waits for it to take
    // connections and exports DISPLAY. Throws std::runtime_error when it does not start.
    EcranVirtuel();
    // Stops the server and waits for it. A server whose object is never destroyed stops when the
    // process ends.
    ~EcranVirtuel();
    EcranVirtuel(const EcranVirtuel&) = delete;
    EcranVirtuel& operator=(const EcranVirtuel&) = delete;

    // ":N", as DISPLAY holds it.
    const std::string& nom() const { return affichage; }

private:
    pid_t serveur = -1;
    std::string affichage;
};
