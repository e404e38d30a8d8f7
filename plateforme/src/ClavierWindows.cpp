// The Windows side: the program's window is the visible top-level window of its process that
// covers the screen; the keys are posted to it as the keyboard's messages.
#include "plateforme/Clavier.hpp"

#include <windows.h>

namespace plateforme {

namespace {

// Looks for the program's window afresh at each send, then posts every key to its message queue as
// a press followed by a release. envoyer hands a Recherche through EnumWindows to examiner, which
// reads the process wanted from it and writes the window found back into it. No window is
// remembered between calls, so a send made too early returns false and can be tried again.
struct Recherche {
    DWORD processus;
    HWND fenetre;
};

BOOL CALLBACK examiner(HWND fenetre, LPARAM donnees) {
    auto* recherche = reinterpret_cast<Recherche*>(donnees);
    DWORD processus = 0;
    GetWindowThreadProcessId(fenetre, &processus);
    RECT cadre{};
    if (processus == recherche->processus && IsWindowVisible(fenetre) &&
        GetWindowRect(fenetre, &cadre) &&
        cadre.right - cadre.left == GetSystemMetrics(SM_CXSCREEN) &&
        cadre.bottom - cadre.top == GetSystemMetrics(SM_CYSCREEN)) {
        recherche->fenetre = fenetre;
        // FALSE stops the walk at the first match. EnumWindows then returns zero as well, so
        // envoyer judges by the handle, not by that result.
        return FALSE;
    }
    return TRUE;
}

} // namespace

Clavier::Clavier(long numeroProgramme, std::string nomProgramme)
    : numero(numeroProgramme), nom(std::move(nomProgramme)) {}

Clavier::~Clavier() = default;

bool Clavier::envoyer(const std::vector<Touche>& touches) {
    Recherche recherche{static_cast<DWORD>(numero), nullptr};
    EnumWindows(examiner, reinterpret_cast<LPARAM>(&recherche));
    if (recherche.fenetre == nullptr) {
        return false;
    }
    SetForegroundWindow(recherche.fenetre);
    for (const Touche touche : touches) {
        const UINT code = touche == Touche::Bas ? VK_DOWN : VK_RETURN;
        // The scan code sits from bit 16 up, above a repeat count of 1. Scan code 0x1C gives
        // 0x1C0001 for the press; the release adds bits 30 and 31, key was down and going up:
        // 0xC01C0001.
        const LPARAM balayage = static_cast<LPARAM>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(recherche.fenetre, WM_KEYDOWN, code, balayage | 1);
        PostMessageW(recherche.fenetre, WM_KEYUP, code,
                     balayage | 1 | (static_cast<LPARAM>(3) << 30));
    }
    return true;
}

} // namespace plateforme
