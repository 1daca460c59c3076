// A bonus game's screen on the headless backend against the fake play screen, at a window size
// of the test's choosing: the engine runs on scripted draws, and a reels-screen control lies
// under the panel to show that no press reaches it.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bonus/panel_host.h"
#include "tests/bonus/fake_panel_host.h"
#include "platform/loop/app.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/component.h"
#include "platform/headless/driver.h"
#include "platform/ui/label.h"
#include "platform/scene/scene.h"
#include "tests/engine/engine_rig.h"

namespace bonustest {

using engine::SlotState;

class BonusScreenTest : public ::testing::Test {
protected:
    using Builder = std::function<platform::GameObject&(platform::GameObject&)>;

    // Starts the headless app with the play screen's stand-in and an engine at 25 lines.
    void boot(platform::SizeI screen = {1600, 900}, double frameSeconds = 1.0 / 60.0) {
        platform::HeadlessDriver::Options options;
        options.screen = screen;
        options.step = frameSeconds;
        driver_ = std::make_unique<platform::HeadlessDriver>(options);
        rig.log.setEnabled(true);
        rig.start(25, 1);
        platform::Scene& scene = d().scene();
        platform::GameObject& manager = scene.create("Manager");
        host_ = &manager.add<FakeHost>(rig.slot, rig.log);
        // A control of the reels screen beneath the panel.
        platform::GameObject& reels = scene.createUi("Reels");
        reels.add<platform::Canvas>(platform::CanvasMode::Overlay);
        platform::GameObject& spin = reels.addUiChild("Spin", {1600.f, 900.f});
        spin.stretchToParent();
        spin.add<platform::Button>().onClick([this] { ++reelsPresses; });
        platform::GameObject& plate = reels.addUiChild("Credit", {300.f, 80.f});
        host_->plate = &plate.add<platform::Label>("0");
        d().frames(1);
    }

    // Puts the engine in `state` as a spin would leave it.
    void enter(SlotState state, int multiplier, int bet, std::uint32_t credit = 5000, std::uint32_t slotPrize = 0) {
        auto& data = rig.slot.data;
        data.state = state;
        data.bonusMultiplier = std::uint16_t(multiplier);
        data.bet = std::uint16_t(bet);
        data.credit = credit;
        data.slotPrize = slotPrize;
        data.bonusPrize = 0;
        data.bonusValues.fill(0);
        if (state == SlotState::BONUS5) data.bonusValues[0] = multiplier * bet * 50;
        if (state == SlotState::BONUS6) data.bonusValues[0] = std::int32_t(slotPrize);
    }

    // Opens the panel as the play screen would, and runs the frame in which it is first shown.
    platform::GameObject& open(const std::string& name, Builder build) {
        platform::Template tpl(name, [build](platform::GameObject& root) { build(root); });
        platform::GameObject& panel = tpl.instantiate(d().scene());
        host_->open = panel.handle();
        d().frames(1);
        return panel;
    }
    bool panelOpen() const { return host_->open.get() != nullptr; }

    // A tap somewhere on the panel where no control of its own is (its top corner).
    void tapEmpty() { d().tapAt({20.f, float(d().app().screenSize().h) - 20.f}); }

    platform::HeadlessDriver& d() { return *driver_; }
    FakeHost& host() { return *host_; }
    const std::vector<Heard>& cues() { return host_->cuesImpl.played; }
    int cueCount(Heard heard) { return int(std::count(cues().begin(), cues().end(), heard)); }

    enginetest::Rig rig;
    int reelsPresses = 0;

private:
    std::unique_ptr<platform::HeadlessDriver> driver_;
    FakeHost* host_ = nullptr;
};

}  // namespace bonustest
