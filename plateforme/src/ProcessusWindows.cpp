// The game run beside the editor on Windows: a process of its own, in a job that ends it with
// the editor.
#include "plateforme/FichiersSysteme.hpp"
#include "plateforme/Processus.hpp"
#include "plateforme/TexteWindows.hpp"

#include <windows.h>

#include <system_error>
#include <vector>

namespace plateforme {

namespace {

HANDLE poignee(std::intptr_t identifiant) {
    return reinterpret_cast<HANDLE>(identifiant);
}

// An editor that ends, even killed, takes the game with it: a full-screen game left over would
// cover the desktop with nobody to come back to.
HANDLE travail() {
    static HANDLE job = [] {
        HANDLE h = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
        limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (h != nullptr) {
            SetInformationJobObject(h, JobObjectExtendedLimitInformation, &limites, sizeof limites);
        }
        return h;
    }();
    return job;
}

} // namespace

void Processus::arreter() {
    if (enCours()) {
        TerminateProcess(poignee(identifiant), 1);
        WaitForSingleObject(poignee(identifiant), INFINITE);
        CloseHandle(poignee(identifiant));
        identifiant = -1;
    }
}

bool Processus::lancer(const std::string& programme, const std::string& dossier,
                       std::string& erreur) {
    const std::wstring chemin = large(programme);
    std::vector<wchar_t> ligne;
    const std::wstring cite = L"\"" + chemin + L"\"";
    ligne.assign(cite.begin(), cite.end());
    ligne.push_back(L'\0');
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    const std::wstring dossierLarge = large(dossier);
    if (!CreateProcessW(chemin.c_str(), ligne.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, dossierLarge.c_str(), &demarrage, &processus)) {
        const DWORD code = GetLastError();
        erreur = "impossible de lancer " + programme + " : " + systeme::pourquoi(code);
        return false;
    }
    // In the job before its first instruction, so nothing it starts escapes it.
    if (travail() != nullptr) {
        AssignProcessToJobObject(travail(), processus.hProcess);
    }
    ResumeThread(processus.hThread);
    CloseHandle(processus.hThread);
    identifiant = reinterpret_cast<std::intptr_t>(processus.hProcess);
    return true;
}

bool Processus::enCours() {
    if (identifiant < 0) {
        return false;
    }
    if (WaitForSingleObject(poignee(identifiant), 0) == WAIT_TIMEOUT) {
        return true;
    }
    DWORD sortie = 0;
    code = GetExitCodeProcess(poignee(identifiant), &sortie) ? static_cast<int>(sortie) : -1;
    CloseHandle(poignee(identifiant));
    identifiant = -1;
    return false;
}

std::string Processus::executableCourant() {
    std::vector<wchar_t> chemin(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
        if (n == 0) {
            return {};
        }
        if (n < chemin.size()) {
            chemin.resize(n);
            break;
        }
        chemin.resize(chemin.size() * 2);
    }
    const int taille = static_cast<int>(chemin.size());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, chemin.data(), taille, nullptr, 0, nullptr, nullptr);
    std::string resultat(static_cast<std::size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, chemin.data(), taille, resultat.data(), n, nullptr, nullptr);
    return resultat;
}

long Processus::numero() const {
    return identifiant == -1 ? -1 : static_cast<long>(GetProcessId(poignee(identifiant)));
}

long Processus::numeroCourant() {
    return static_cast<long>(GetCurrentProcessId());
}

bool Processus::existe(long numero) {
    if (numero <= 0) {
        return false;
    }
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(numero));
    if (h == nullptr) {
        // Denied: it runs, under another user; otherwise there is no such process.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    const bool vivant = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return vivant;
}

// A logout on Windows closes the window, which the editor already handles.
void Processus::intercepterFin() {}

bool Processus::finDemandee() {
    return false;
}

} // namespace plateforme
