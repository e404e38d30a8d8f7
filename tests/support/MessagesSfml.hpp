// What SFML writes on its error stream during one test: kept out of the runner's report, shown
// with a failed test's report, and readable by the tests that check what SFML said.
#pragma once

#include <gtest/gtest.h>

#include <string>

class MessagesSfml : public testing::EmptyTestEventListener {
public:
    // Everything SFML has written since the current test started.
    static std::string lus();

private:
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;
};
