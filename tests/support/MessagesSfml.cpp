/*
 * Points SFML's error stream at an in-memory buffer, emptied as each test starts, and puts the
 * previous buffer back when the test ends.
 */
#include "MessagesSfml.hpp"

#include <SFML/System/Err.hpp>

#include <iostream>
#include <sstream>

namespace {

std::stringbuf tampon;
std::streambuf* precedent = nullptr;

} // namespace

std::string MessagesSfml::lus() {
    return tampon.str();
}

void MessagesSfml::OnTestStart(const testing::TestInfo&) {
    tampon.str("");
    precedent = sf::err().rdbuf(&tampon);
}

void MessagesSfml::OnTestEnd(const testing::TestInfo& test) {
    sf::err().rdbuf(precedent);
    const std::string texte = tampon.str();
    // A passing test's messages are dropped without being shown.
    if (test.result()->Failed() && !texte.empty()) {
        std::cerr << "SFML wrote during this test:\n" << texte;
    }
}
