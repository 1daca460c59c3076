// The bonus switcher, the play screen's second component on "Manager": it makes the engine call
// of a spin and copies the grid into the controller's display arrays, holds the templates of the
// award and bonus panels and the one panel that is open, and closes a panel when it reports its
// end. The panels reach it as their bonus::PanelHost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bonus/panel_host.h"
#include "engine/slot.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace play {

class gManager;
class PlayHost;

// A panel template: fills a fresh top-level object of the open screen (named after the template,
// "Bonus1" ... "senaBonus") with the panel, its own canvas included, and answers it.
using PanelBuilder = std::function<platform::GameObject&(platform::GameObject& root)>;

class Manager : public platform::Component, public bonus::PanelHost {
public:
    explicit Manager(platform::GameObject* betObjects) : BetObjects(betObjects) {}

    engine::Slot* slot = nullptr;
    gManager* gm = nullptr;
    PlayHost* gmm = nullptr;
    PanelBuilder Bonus1;
    PanelBuilder Bonus2;  // plays BONUS3 as well
    PanelBuilder Bonus4;
    PanelBuilder Bonus5;
    PanelBuilder Bonus6;
    platform::GameObject* BetObjects = nullptr;
    PanelBuilder JackpotBonus;
    PanelBuilder senaBonus;
    platform::ObjectHandle currentBonus;

    void start() override { bind(); }
    // Takes the engine, the controller and the host; the controller calls it too, as the two
    // first shows run in either order.
    void bind();

    // 0 played, -3 not enough credit, -1 any other refusal.
    std::int32_t performOneSpin();
    void printSlot();
    std::int32_t onClickButton() { return performOneSpin(); }

    // Opens a fresh panel from the template named `name`; false (logged) when there is none.
    bool openPanel(const PanelBuilder& panelTemplate, const std::string& name);
    // Whether the panel opened last is still there (and not ending).
    bool panelOpen() const;
    // The frame in which EndBonus last ran: a press in that frame went to the panel that ended,
    // not to a control shown again beneath it.
    bool endedThisFrame() const;

    // --- bonus::PanelHost --------------------------------------------------------------------------
    engine::Slot& panelSlot() override { return *slot; }
    engine::DebugLog& panelLog() override;
    sounds::CuePlayer& cues() override;
    std::array<std::int32_t, 12>& bonusValues() override;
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
