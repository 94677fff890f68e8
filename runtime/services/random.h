// The app's source of chance: shuffles, random picks, delays, the parental
// gate's sums. The same seed gives the same numbers on every platform, since
// both the generator (PCG32) and the mapping to ranges are our own; the
// standard library's distributions differ from one library to another.
#pragma once

#include <cstdint>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seedValue) { seed(seedValue); }

    // The instance the app shares, the current runtime's. Each runtime's
    // starts from an unpredictable seed; seed it (tests, the app's --seed)
    // for a repeatable run.
    static Random& shared();

    // Restarts the sequence of `value`.
    void seed(std::uint64_t value);
    std::uint64_t currentSeed() const { return seed_; }

    // An integer in [min, maxExclusive), every value equally likely; `min`
    // when the range is empty.
    int range(int min, int maxExclusive);
    // A float in [min, max] (either order), both ends reachable.
    float range(float min, float max);
    // A float in [0, 1], both ends reachable, in steps of 1 / (2^24 - 1).
    float value01();
    // 32 uniformly distributed bits.
    std::uint32_t bits();

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
};

}  // namespace rt
