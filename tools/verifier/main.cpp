// Checks a map library: every board well formed and the same race for both players.
#include "Verification.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return verif::executer(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
