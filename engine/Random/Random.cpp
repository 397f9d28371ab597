/*
 * Expands one 64-bit seed into four words of state and derives the integer and floating-point
 * results from that single stream. Adding, dropping or reordering draws therefore changes the
 * results that follow for the same seed.
 */
#include "engine/Random/Random.h"

namespace Engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) { Seed(seed); }

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix advances x on each pass, so even a zero seed gives mixed words; an all-zero state
    // would yield zeros forever.
    for (auto& s : _s) s = SplitMix(x);
}

std::uint64_t RandomGenerator::NextU64() {
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    // Taken before _s[1] is overwritten below.
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since the distance between two ints can overflow int. For Range(-3, 7) the
    // span is 10, limit ends in 610, and the six draws above it are repeated; a remainder of 4
    // gives 1.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

// The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53.
double RandomGenerator::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float RandomGenerator::Value() {
    // 24 bits over [0, 2^24] so both ends can come out.
    const std::uint64_t r = NextU64() % ((1ULL << 24) + 1);
    return static_cast<float>(static_cast<double>(r) / static_cast<double>(1ULL << 24));
}

float RandomGenerator::Range(float min, float max) {
    if (max < min) {
        const float t = min;
        min = max;
        max = t;
    }
    return min + (max - min) * Value();
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared(0x5EED5EEDULL);
    return shared;
}

}  // namespace Engine
