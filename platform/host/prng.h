// The game's pseudo-random generator: xoshiro256** seeded through splitmix64, with unbiased
// bounded draws (Lemire's multiply-and-reject). Pure integer arithmetic, so a seed gives the
// same sequence on every platform and standard library.
#pragma once

#include <array>
#include <cstdint>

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

    std::uint64_t next();
    // Uniform in [0, bound); 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);
    // Uniform in [min, max); min when max <= min.
    std::int32_t range(std::int32_t min, std::int32_t max) override;
    // Uniform in the closed range [min, max], in 2^24 equal steps.
    float real(float min, float max);

    // Advances the state by 2^128 draws: streams made by successive jumps never overlap in
    // practice, so each thread of a simulation gets its own.
    void jump();

    static std::uint64_t entropySeed();

private:
    std::array<std::uint64_t, 4> s_{};
    std::uint64_t seed_ = 0;
};

}  // namespace platform::host
