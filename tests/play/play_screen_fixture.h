// The play screen alone on the headless backend: built as the game builds it, over a fake host on
// "m" and an engine on scripted draws, with every bonus game a panel that ends at the first tap.
// Time is the virtual clock; controls are tapped by name.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/headless/driver.h"
#include "platform/ui/label.h"
#include "play/g_manager.h"
#include "play/manager.h"
#include "play/play_layout.h"
#include "tests/engine/engine_rig.h"
#include "tests/play/fake_play_host.h"
#include "tests/play/test_panels.h"

namespace playtest {

class PlayScreen : public ::testing::Test {
protected:
    PlayScreen() : PlayScreen(1.0 / 60.0) {}
    // Frames `step` seconds apart: long stretches of play on the virtual clock in fewer frames.
    explicit PlayScreen(double step) : PlayScreen(platform::HeadlessDriver::Options{.step = step}) {}
    // On a screen of its own size.
    explicit PlayScreen(platform::HeadlessDriver::Options options) : d_(options) {
        rig.log.setEnabled(true);
        rig.start(25, 1);
        platform::GameObject& m = d_.scene().create("m");
        m.keepAcrossScreens();
        host_ = &m.add<FakePlayHost>(rig.slot, rig.log, screenDraws_);
        platform::PcmClip silence;
        silence.samples.assign(4410, 0);
        host_->cues.coins = &m.add<platform::AudioSource>(
            platform::AudioClip::fromPcm(d_.backend().audio(), "collectCoins", silence), true);
        d_.app().screens().add("Gameplay", [this](platform::GameObject& root) {
            play::buildGameplay(root);
            if (!realPanels_) playtest::useTestPanels(*root.findChild("Manager")->get<play::Manager>(), blockingPanels_);
        });
        d_.app().screens().add("MainMenu", [](platform::GameObject&) {});
    }

    // Opens the play screen and lets its first texts appear.
    void openPlay() {
        d_.open("Gameplay");
        seconds(0.3);
        ASSERT_EQ(d_.screen(), "Gameplay");
    }

    platform::HeadlessDriver& d() { return d_; }
    FakePlayHost& host() { return *host_; }
    engine::Slot& slot() { return rig.slot; }
    platform::GameObject& manager() { return *d_.find("Manager"); }
    play::gManager& g() { return *manager().get<play::gManager>(); }
    play::Manager& mgr() { return *manager().get<play::Manager>(); }

    // --- the screen by name ----------------------------------------------------------------------
    // The first object of that name below "Manager"; a missing one fails the test.
    platform::GameObject* find(const std::string& name) {
        platform::GameObject* o = manager().findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    platform::GameObject& named(const std::string& name) { return *find(name); }
    std::string text(const std::string& name) {
        const platform::GameObject* o = find(name);
        return o ? d_.text(o->path()).value_or("") : "";
    }
    // The text at `sub` (a path) below the first object named `name`: text("Panel", "Title/Text").
    std::string text(const std::string& name, const std::string& sub) {
        const platform::GameObject* o = find(name);
        return o ? d_.text(o->path() + "/" + sub).value_or("") : "";
    }
    bool tapNamed(const std::string& name) {
        const platform::GameObject* o = find(name);
        return o && d_.tap(o->path());
    }

    // --- time ----------------------------------------------------------------------------------------
    // Frames until `done` or `seconds` of virtual time; true when `done` held (or none was given).
    bool runFor(double seconds, const std::function<bool()>& done = {}) {
        const int frames = std::max(1, int(seconds / d_.step() + 0.5));
        for (int i = 0; i < frames; ++i) {
            if (done && done()) return true;
            d_.frames(1);
        }
        return done ? done() : true;
    }
    void seconds(double s) { runFor(s); }
    bool presenting() { return g().presenting(); }
    bool finish(double s = 40.0) { return runFor(s, [&] { return !presenting(); }); }

    // --- the engine ----------------------------------------------------------------------------------
    // The next spin shows this grid (three rows of five icon digits, top row first).
    void scriptGrid(const std::array<const char*, 3>& rows) { rig.scriptGrid(rows); }
    void setLinesAndBet(int lines, int bet) {
        slot().data.lines = static_cast<std::uint16_t>(lines);
        slot().data.bet = static_cast<std::uint16_t>(bet);
        g().UpdateTexts();
    }
    bool logged(const std::string& fragment) const { return rig.log.contains(fragment); }

    // Bonus panels that swallow their taps (the default) or let them through to the screen.
    void useTestPanels(bool blocking) {
        blockingPanels_ = blocking;
        playtest::useTestPanels(mgr(), blocking);
    }

    // The credit plate's number at the end of every frame until the presentation ends.
    std::vector<long long> creditFrames() {
        std::vector<long long> shown;
        for (int i = 0; i < 3000 && presenting(); ++i) {
            runFor(d_.step());
            shown.push_back(std::stoll(text("CreditPlate")));
        }
        return shown;
    }

    enginetest::Rig rig;
    // The bonus games open their own screens instead of panels that end at the first tap.
    bool realPanels_ = false;
    // The engine's draws are rig.random's: scripted values first, then a seeded generator.
    testsupport::ScriptedRandom& scripted_ = rig.random;

private:
    platform::host::Prng screenDraws_{11};  // the icons before the first spin
    platform::HeadlessDriver d_;
    FakePlayHost* host_ = nullptr;
    bool blockingPanels_ = true;
};

}  // namespace playtest
