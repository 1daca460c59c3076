// The auto-spin panel over the play screen: how many spins (10, 25, 50, 100 or until stopped)
// and what stops them (any bonus game, a jackpot or Sena prize, a win of at least N, the credit
// falling below N). Start hands the choice to the play screen; the close control and Escape
// leave without spinning. The panel keeps the choice while it is open and opens on the last one.
#pragma once

#include <array>
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "play/auto_spin.h"

namespace play {

struct AutoSpinPanelView {
    platform::GameObject* veil = nullptr;  // the panel and the veil behind it, hidden when closed
    std::array<platform::Button*, kAutoSpinCounts.size()> counts{};
    platform::Button* stopOnBonus = nullptr;
    platform::Button* stopOnJackpotOrSena = nullptr;
    platform::Label* winLimit = nullptr;
    platform::Label* lossLimit = nullptr;
    platform::Button* start = nullptr;
    platform::Button* close = nullptr;
};

class AutoSpinPanel : public platform::Component {
public:
    using OnStart = std::function<void(const AutoSpinChoice&)>;
    AutoSpinPanel(AutoSpinPanelView view, OnStart onStart) : view_(view), onStart_(std::move(onStart)) {}

    void open(const AutoSpinChoice& last);
    void close();
    bool isOpen() const;
    const AutoSpinChoice& choice() const { return choice_; }

    // The panel's controls.
    void chooseCount(std::size_t index);
    void toggleStopOnBonus();
    void toggleStopOnJackpotOrSena();
    void stepWinLimit(int by);
    void stepLossLimit(int by);
    void startSpins();
    // The controls' click cue.
    void click();

private:
    void showChoice();

    AutoSpinPanelView view_;
    OnStart onStart_;
    AutoSpinChoice choice_;
};

// Builds the panel, hidden, on the play screen's canvas.
AutoSpinPanel& buildAutoSpinPanel(platform::GameObject& canvas, AutoSpinPanel::OnStart onStart);

}  // namespace play
