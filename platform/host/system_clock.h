// The device clock.
#pragma once

#include <chrono>

#include "engine/host.h"

namespace platform::host {

// Takes a fresh wall-clock reading on each call, so times can jump backwards when the clock is
// adjusted.
class SystemClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point now() override { return std::chrono::system_clock::now(); }
};

}  // namespace platform::host
