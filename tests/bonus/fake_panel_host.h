// A play screen as a panel sees it, and nothing more: an object "Manager" carrying a PanelHost
// over a real engine, a credit plate kept as a number, the cues recorded as they were asked for, and EndBonus
// that destroys the open panel. Panels under test are opened on the headless backend exactly as
// the play screen opens them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "assets/cues.h"
#include "bonus/panel_host.h"
#include "engine/slot.h"
#include "platform/audio/audio.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/headless/driver.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"
#include "platform/ui/label.h"
#include "platform/scene/scene.h"

namespace sounds {
// A failing check names the cue.
inline void PrintTo(Cue cue, std::ostream* os) { *os << cueInfo(cue).name; }
}  // namespace sounds

namespace bonustest {

using sounds::Cue;

// What a screen asked of the cues, in order: a cue played, or the music stopped (no cue).
using Heard = std::optional<Cue>;
inline constexpr std::nullopt_t kMusicStopped = std::nullopt;

class FakeCues final : public sounds::CuePlayer {
public:
    void play(Cue cue) override { played.push_back(cue); }
    void stopMusic() override { played.push_back(kMusicStopped); }
    platform::AudioSource* coinSource() override { return coins; }

    std::vector<Heard> played;
    platform::AudioSource* coins = nullptr;
};

class FakeHost final : public platform::Component, public bonus::PanelHost {
public:
    explicit FakeHost(engine::Slot& slot, engine::DebugLog& log) : slot_(slot), log_(log) {}

    engine::Slot& panelSlot() override { return slot_; }
    engine::DebugLog& panelLog() override { return log_; }
    sounds::CuePlayer& cues() override { return cuesImpl; }
    platform::Label& creditPlate() override { return *plate; }
    std::uint32_t shownCredit() const override { return shown; }
    void setShownCredit(std::uint32_t credit) override {
        shown = credit;
        plate->setText(std::to_string(credit));
        ++plateWrites;
    }
    // The screen's own draws (the wheel's turns) come from `draws` while it holds any, then from
    // the host's generator.
    std::int32_t panelRandomRange(std::int32_t min, std::int32_t max) override {
        if (draws.empty()) return random.range(min, max);
        const std::int32_t v = draws.front();
        draws.pop_front();
        return v >= min && v < max ? v : min;
    }
    void EndBonus() override {
        ++endBonusCalls;
        if (auto* panel = open.get()) panel->destroy();
    }

    FakeCues cuesImpl;
    platform::Label* plate = nullptr;
    std::uint32_t shown = 0;
    int plateWrites = 0;
    int endBonusCalls = 0;
    platform::ObjectHandle open;
    std::deque<std::int32_t> draws;
    bonus::PanelRandom random;

private:
    engine::Slot& slot_;
    engine::DebugLog& log_;
};

// The headless app with a one-object play screen; open(builder) instantiates a panel template.
class PanelRig {
public:
    PanelRig() {
        slot.init();
        driver.app().screens().add("Gameplay", [this](platform::GameObject& root) {
            platform::GameObject& manager = root.addChild("Manager");
            host = &manager.add<FakeHost>(slot, log);
            platform::PcmClip pcm;
            pcm.samples.assign(4410, 0);
            auto clip = platform::AudioClip::fromPcm(driver.backend().audio(), "collect_coins", pcm);
            host->cuesImpl.coins = &manager.add<platform::AudioSource>(clip, true);
            platform::GameObject& plate = root.addUiChild("CreditPlate");
            host->plate = &plate.add<platform::Label>("0");
        });
        driver.open("Gameplay");
    }

    // Opens a panel as the play screen does: a fresh instance of the template, then one frame
    // (its first show).
    template <class Builder>
    platform::GameObject& open(const std::string& name, Builder build) {
        platform::Template tmpl(name, [build](platform::GameObject& root) { build(root); });
        platform::GameObject& panel = tmpl.instantiate(driver.scene());
        host->open = panel.handle();
        driver.frames(1);
        return panel;
    }
    void setShownCredit(std::uint32_t credit) { host->setShownCredit(credit); }
    bool panelOpen() const { return host->open.get() != nullptr; }

    platform::host::Prng random{3};
    struct StillClock final : engine::Clock {
        std::chrono::system_clock::time_point now() override {
            return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
        }
    } clock;
    platform::host::MemoryPrefs prefs;
    platform::host::MemoryLog log{true};
    engine::Slot slot{engine::Host{random, clock, prefs, log}};
    platform::HeadlessDriver driver;
    FakeHost* host = nullptr;
};

}  // namespace bonustest
