// The editor's texts are French, written in UTF-8 in the sources: SFML gets them decoded, so
// that accents and the ellipsis show as such.
#pragma once

#include <SFML/System/String.hpp>

#include <string>

inline sf::String texteUtf8(const std::string& utf8) {
    return sf::String::fromUtf8(utf8.begin(), utf8.end());
}
