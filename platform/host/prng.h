// The game's pseudo-random generator: xoshiro256** seeded through splitmix64, with unbiased
// bounded draws (Lemire's multiply-and-reject). Pure integer arithmetic, so a seed gives the
// same sequence on every platform and standard library.
//
// Bounded draws take 32-bit words: each 64-bit output gives two, its high half first, then its
// low half (the ** scrambler leaves no weak low bits).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/host.h"

namespace platform::host {

class Prng final : public engine::Random {
public:
    Prng();                             // seeded from the operating system's entropy
    explicit Prng(std::uint64_t seed);  // a reproducible stream
    // Starts from a raw generator state (not all zero); for checks against reference values.
    explicit Prng(const std::array<std::uint64_t, 4>& state) : s_(state) {}

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // The next 32-bit word.
    std::uint32_t next32() {
        if (hasHalf_) {
            hasHalf_ = false;
            return half_;
        }
        const std::uint64_t x = next();
        half_ = static_cast<std::uint32_t>(x);
        hasHalf_ = true;
        return static_cast<std::uint32_t>(x >> 32);
    }
    // Uniform in [0, bound); 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound) {
        // Lemire: the high half of a 32 x 32 product is uniform once the few low halves that
        // would favour some results are rejected.
        std::uint64_t m = static_cast<std::uint64_t>(next32()) * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) [[unlikely]] {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(next32()) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }
    // Uniform in [min, max); min when max <= min.
    std::int32_t range(std::int32_t min, std::int32_t max) override;
    void fillRange(std::int32_t min, std::int32_t max, std::span<std::int32_t> out) override;
    // The same state, the unused half of the last output included.
    std::unique_ptr<engine::Random> clone() const override { return std::make_unique<Prng>(*this); }
    // Uniform in the closed range [min, max], in 2^24 equal steps.
    float real(float min, float max);

    // Advances the state by 2^128 draws: streams made by successive jumps never overlap in
    // practice, so each thread of a simulation gets its own.
    void jump();

    static std::uint64_t entropySeed();

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> s_{};
    std::uint64_t seed_ = 0;
    std::uint32_t half_ = 0;  // the low half of the last output, not yet used
    bool hasHalf_ = false;
};

}  // namespace platform::host
