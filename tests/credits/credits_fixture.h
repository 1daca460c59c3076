// A small app for the credits tests: the headless driver, an engine with its state in memory,
// a game manager stand-in on "m", a clock the test moves, and the debug log kept in memory.
#pragma once

#include <vector>

#include "credits/credits_host.h"
#include "engine/slot.h"
#include "platform/headless/driver.h"
#include "platform/host/device_host.h"
#include "platform/host/logs.h"
#include "platform/phone/phone_log.h"
#include "tests/support/test_clock.h"

namespace credits_test {

using ManualClock = testsupport::TestClock;

// What the store needs of the game manager.
class FakeGameManager final : public platform::Component, public credits::CreditsHost {
public:
    explicit FakeGameManager(engine::Slot& slot) : slot_(slot) {}
    engine::Slot& creditsSlot() override {
        if (onCredit) onCredit();
        return slot_;
    }
    engine::DebugLog& creditsLog() override { return log_; }
    void play(sounds::Cue cue) override { played.push_back(cue); }
    void HideBanner() override { ++bannerHides; }
    // The Portuguese part.
    std::string inPlayerLanguage(const std::string& text) override {
        const auto a = text.find('|');
        if (a == std::string::npos) return text;
        return text.substr(a + 1, text.find('|', a + 1) - a - 1);
    }
    std::vector<sounds::Cue> played;
    int bannerHides = 0;
    std::function<void()> onCredit;  // runs when a credit is about to be added

private:
    engine::Slot& slot_;
    platform::host::MemoryLog log_;
};

}  // namespace credits_test
