// The device clock of a test: it stands still until the test moves it.
#pragma once

#include <chrono>

#include "engine/host.h"

namespace testsupport {

class TestClock : public engine::Clock {
public:
    explicit TestClock(double startSeconds = 1'800'000'000) : seconds(startSeconds) {}
    std::chrono::system_clock::time_point now() override {
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
    }
    void advance(double s) { seconds += s; }

    double seconds;  // since 1970-01-01 UTC
};

}  // namespace testsupport
