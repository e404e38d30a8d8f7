// A fixed sequence of random numbers (SplitMix64): the same boards and the same races from the
// same seed with any compiler and library, where the standard distributions may differ.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace analyse {

class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : etat(graine) {}
    std::uint64_t suivant() {
        std::uint64_t z = (etat += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // From a to b, both included.
    int entre(int a, int b) {
        return a + static_cast<int>(suivant() % static_cast<std::uint64_t>(b - a + 1));
    }
    bool chance(int pourcent) { return entre(0, 99) < pourcent; }
    template <typename T> const T& parmi(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(entre(0, static_cast<int>(v.size()) - 1))];
    }
    // One of the set bits of `bits` (not 0), each as likely: its index.
    int unBit(unsigned bits) {
        int n = entre(0, std::popcount(bits) - 1);
        for (int d = 0;; ++d) {
            if (((bits >> d) & 1u) != 0 && n-- == 0) {
                return d;
            }
        }
    }
    // Uniform in [a, b).
    double reel(double a, double b) {
        return a + (b - a) * (static_cast<double>(suivant() >> 11) * 0x1.0p-53);
    }

private:
    std::uint64_t etat;
};

} // namespace analyse
