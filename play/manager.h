// The bonus switcher, the play screen's second component on "Manager": it makes the engine call
// of a spin and copies the grid into the controller's display arrays, holds the builders of the
// award and bonus panels and the one panel that is open, and closes a panel when it reports its
// end. The panels reach it as their bonus::PanelHost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "engine/slot.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace play {

class gManager;
class PlayHost;

// A panel's builder as the play screen holds it: a row's own (bonus::BuildPanel) or a test's
// stand-in, which may carry state of its own.
using PanelBuilder = std::function<platform::GameObject&(platform::GameObject& root)>;

// The builders the play screen opens its panels with, one for each row of the bonus table: the
// row's own, unless a test has put a stand-in in its place.
class PanelBuilders {
public:
    PanelBuilders();
    const PanelBuilder& operator[](const bonus::BonusGame& game) const {
        return builders_[std::size_t(bonus::indexOf(game))];
    }
    // Puts `build` in the place of the panel named `panel`; an empty one leaves the panel out (the
    // spin goes on without it). False when the table has no such panel.
    bool replace(std::string_view panel, PanelBuilder build);

private:
    std::array<PanelBuilder, bonus::kBonusGameCount> builders_;
};

class Manager : public platform::Component, public bonus::PanelHost {
public:
    explicit Manager(platform::GameObject* betObjects) : BetObjects(betObjects) {}

    engine::Slot* slot = nullptr;
    gManager* gm = nullptr;
    PlayHost* gmm = nullptr;
    PanelBuilders panels;
    platform::GameObject* BetObjects = nullptr;
    platform::ObjectHandle currentBonus;

    void start() override { bind(); }
    // Takes the engine, the controller and the host; the controller calls it too, as the two
    // first shows run in either order.
    void bind();

    // 0 played, -3 not enough credit, -1 any other refusal.
    std::int32_t performOneSpin();
    void printSlot();
    std::int32_t onClickButton() { return performOneSpin(); }

    // Opens a fresh panel of `game` from its builder; false (logged) when it has none.
    bool openPanel(const bonus::BonusGame& game);
    // Whether the panel opened last is still there (and not ending).
    bool panelOpen() const;
    // The frame in which EndBonus last ran: a press in that frame went to the panel that ended,
    // not to a control shown again beneath it.
    bool endedThisFrame() const;

    // --- bonus::PanelHost --------------------------------------------------------------------------
    engine::Slot& panelSlot() override { return *slot; }
    engine::DebugLog& panelLog() override;
    sounds::CuePlayer& cues() override;
    platform::Label& creditPlate() override;
    std::uint32_t shownCredit() const override;
    void setShownCredit(std::uint32_t credit) override;
    void EndBonus() override;
    std::int32_t panelRandomRange(std::int32_t min, std::int32_t max) override;

private:
    void log(const std::string& line);
    std::uint64_t endedFrame_ = ~std::uint64_t{0};
};

}  // namespace play
