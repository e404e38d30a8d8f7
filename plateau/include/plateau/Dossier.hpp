// What a game's folder holds, relative to it: the library the game reads, and what the game
// shares with the installation, which the launcher links and the editor's try copies there.
#pragma once

#include <array>

namespace plateau {

constexpr const char* cheminBibliotheque = "asset/data/map.tvl";
// The pictures, the font and the window icon.
constexpr std::array<const char*, 3> partagesDossierJeu{"asset/img", "asset/font/police.ttf",
                                                        "icone.png"};

} // namespace plateau
