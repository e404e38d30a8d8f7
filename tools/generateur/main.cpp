// Makes symmetric, fair boards for the map library, the same ones from the same seed.
#include "Generateur.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return gen::executer(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
