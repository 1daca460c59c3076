/*
 * Seeds the generator, maps its output onto integer and float ranges, and jumps it ahead for
 * separate streams. Integer draws go through below(), which uses up more words when it rejects
 * one; real() takes a whole new output and leaves a pending half word for the next integer draw.
 */
#include "platform/host/prng.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace platform::host {

namespace {

// Each call steps x and mixes it one-to-one, so the four words of a seeding differ and the state
// is never all zero, which the generator could not leave.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Prng::Prng() : Prng(entropySeed()) {}

Prng::Prng(std::uint64_t seed) { reseed(seed); }

void Prng::reseed(std::uint64_t seed) {
    seed_ = seed;
    // A half word left from the old sequence would otherwise be the first draw of the new one.
    hasHalf_ = false;
    std::uint64_t x = seed;
    for (auto& word : s_) word = splitmix64(x);
}

std::int32_t Prng::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    // Widened first: from -2^31 to 2^31-1 the difference is 2^32-1, which fits 32 unsigned bits
    // but overflows a signed int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + below(span));
}

// Gives the same values as calling range() once per element; an empty range draws nothing.
void Prng::fillRange(std::int32_t min, std::int32_t max, std::span<std::int32_t> out) {
    if (max <= min) {
        for (auto& v : out) v = min;
        return;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    for (auto& v : out) v = static_cast<std::int32_t>(static_cast<std::int64_t>(min) + below(span));
}

float Prng::real(float min, float max) {
    constexpr std::uint32_t STEPS = (1u << 24) - 1;  // 24 bits: every step is exact in a float
    // k runs from 0 to 16777215, and the last value makes t exactly 1, so the upper end can be
    // reached.
    const auto k = static_cast<std::uint32_t>(next() >> 40);
    const float t = static_cast<float>(k) / static_cast<float>(STEPS);
    return min + (max - min) * t;
}

void Prng::jump() {
    static constexpr std::uint64_t JUMP[] = {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL,
                                             0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL};
    // The state update is linear over XOR, so combining the states met at JUMP's set bits gives
    // the far state after only 256 steps.
    std::array<std::uint64_t, 4> t{};
    for (const std::uint64_t word : JUMP) {
        for (int b = 0; b < 64; ++b) {
            if (word & (std::uint64_t{1} << b)) {
                for (int i = 0; i < 4; ++i) t[i] ^= s_[i];
            }
            next();
        }
    }
    s_ = t;
    // The pending half belongs to the position before the jump.
    hasHalf_ = false;
}

std::uint64_t Prng::entropySeed() {
    std::uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock and an address below still differ from run to run.
    }
    seed ^= reinterpret_cast<std::uintptr_t>(&seed);
    // Mixed with the clock in case the device is a fixed sequence on some standard library.
    seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t x = seed;
    return splitmix64(x);
}

}  // namespace platform::host
