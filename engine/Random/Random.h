#pragma once

#include <cstdint>

namespace Engine {

// xoshiro256** with our own range mapping, so a seed gives the same draws on
// every platform and standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x5EED5EEDULL);

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max] (either order).
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    // Double in [0, 1).
    double NextDouble();

private:
    std::uint64_t _s[4];
};

// The engine's shared generator (main thread only).
class Random {
public:
    static RandomGenerator& Shared();
    static void InitState(std::uint64_t seed) { Shared().Seed(seed); }
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
};

}  // namespace Engine
