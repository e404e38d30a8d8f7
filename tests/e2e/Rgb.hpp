// A screen colour, as read back from the X server or written into a test picture.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace e2e {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::string toString(Rgb colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

// True when every channel is within `tolerance` of the expected one.
inline bool near(Rgb seen, Rgb expected, int tolerance) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(seen.r, expected.r) && close(seen.g, expected.g) && close(seen.b, expected.b);
}

} // namespace e2e
