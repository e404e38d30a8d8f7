// The entry point of the unit and end-to-end tests: a green run shows only the runner's report, and
// SFML's own messages (a picture missing on purpose, no vertical sync on a virtual display) come
// with the report of a test that failed. The tests' windows open on a display of the process's own.
#include "EcranVirtuel.hpp"
#include "MessagesSfml.hpp"

#include <gtest/gtest.h>

#include <new>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as ctest does after each build, opens no window. The server outlives
    // main and stops with the process: SFML closes its own connection only at exit, and a server
    // gone before that ends the process with an X I/O error.
    // Made in static storage and never destroyed: neither a destructor nor a leak at exit.
    alignas(EcranVirtuel) static unsigned char place[sizeof(EcranVirtuel)];
    if (!testing::GTEST_FLAG(list_tests)) {
        new (place) EcranVirtuel;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new MessagesSfml);
    return RUN_ALL_TESTS();
}
