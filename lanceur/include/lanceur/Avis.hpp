// A notice in a window of its own, for a player who started the game from a desktop menu and
// would never see a line on standard error.
#pragma once

#include <string>

namespace lanceur {

// Shows `texte` in the game's font until the player presses a key, clicks or closes the window.
// False, with nothing shown, when there is no display or no font.
bool montrerAvis(const std::string& police, const std::string& texte);

} // namespace lanceur
