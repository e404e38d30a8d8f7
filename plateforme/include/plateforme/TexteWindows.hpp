// Paths and texts handed to Windows' wide-character calls, on the Windows side only.
#pragma once

#include <string>

namespace plateforme {

// A narrow string as Windows' wide characters: UTF-8 when it is valid UTF-8 (the game's own
// names, what the tools write), else the ANSI code page a program's arguments arrive in.
std::wstring large(const std::string& texte);

} // namespace plateforme
