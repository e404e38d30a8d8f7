// The unit tests' entry point: a green run shows only the runner's report, and SFML's own
// messages (a picture missing on purpose, no vertical sync on a virtual display) come with the
// report of a test that failed.
#include "MessagesSfml.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new MessagesSfml);
    return RUN_ALL_TESTS();
}
