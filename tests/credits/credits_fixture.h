// A small app for the credits tests: the headless driver, an engine with its state in memory,
// a game manager stand-in on "m", a clock the test moves, and the debug log kept in memory.
#pragma once

#include <chrono>

#include "credits/credits_host.h"
#include "engine/slot.h"
#include "platform/headless/driver.h"
#include "platform/host/device_host.h"
#include "platform/host/logs.h"
#include "platform/phone/phone_log.h"

namespace credits_test {

class ManualClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point t = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    std::chrono::system_clock::time_point now() override { return t; }
    void advance(double seconds) {
        t += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
};

// What the store needs of the game manager.
class FakeGameManager final : public platform::Component, public CreditsHost {
public:
    explicit FakeGameManager(engine::Slot& slot) : slot_(slot) {}
    engine::Slot& creditsSlot() override {
        if (onCredit) onCredit();
        return slot_;
    }
    engine::DebugLog& creditsLog() override { return log_; }
    void PlayButtonClick() override { ++clicks; }
    void PlayDailyRewardCollect() override { ++dailyCues; }
    void HideBanner() override { ++bannerHides; }
    int clicks = 0;
    int dailyCues = 0;
    int bannerHides = 0;
    std::function<void()> onCredit;  // runs when a credit is about to be added

private:
    engine::Slot& slot_;
    platform::host::MemoryLog log_;
};

}  // namespace credits_test
