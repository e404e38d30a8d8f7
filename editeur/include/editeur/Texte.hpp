// The editor's texts are French, written in UTF-8 in the sources: SFML gets them decoded, so
// that accents and the ellipsis show as such.
#pragma once

#include <SFML/System/String.hpp>

#include <string>

// "0 clef disputée", "1 clef disputée", "2 clefs disputées": French counts none and one alike.
inline std::string nombreDe(long n, const char* un, const char* plusieurs) {
    return std::to_string(n) + " " + (n > 1 ? plusieurs : un);
}

inline sf::String texteUtf8(const std::string& utf8) {
    return sf::String::fromUtf8(utf8.begin(), utf8.end());
}
