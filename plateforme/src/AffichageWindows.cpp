// The display on Windows: the window station the program runs in, if anyone sees it. A service
// or a task run without a session has a station of its own where no window would ever show.
#include "plateforme/Affichage.hpp"

#include <windows.h>

namespace plateforme {

Affichage::Affichage() {
    HWINSTA station = GetProcessWindowStation();
    USEROBJECTFLAGS drapeaux{};
    if (station != nullptr &&
        GetUserObjectInformationW(station, UOI_FLAGS, &drapeaux, sizeof drapeaux, nullptr) &&
        (drapeaux.dwFlags & WSF_VISIBLE) != 0) {
        connexion = station;
    }
}

// The process's own station belongs to the system: it is never closed here.
Affichage::~Affichage() = default;

Affichage::Zone Affichage::zoneUtile() const {
    RECT zone{};
    if (connexion == nullptr || !SystemParametersInfoW(SPI_GETWORKAREA, 0, &zone, 0)) {
        return {};
    }
    return {static_cast<int>(zone.right - zone.left), static_cast<int>(zone.bottom - zone.top)};
}

} // namespace plateforme
