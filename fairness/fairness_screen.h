// The fairness screen: for the lines x bet being played, the machine's exact return with its
// sources, the hit frequency and the chance of each bonus game, from the table the slot
// simulator's PAR sheet computed; beside it the player's own return over the spin history,
// with the interval that chance gives for that many spins, drawn as a small plot.
#pragma once

#include <array>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "widgets/language.h"

namespace fairness {

class RecordsHost;

// What the builder made, for the screen's controller: the labels it fills when first shown.
struct FairnessView {
    platform::Label* setting = nullptr;
    platform::Label* exact = nullptr;
    std::array<platform::Label*, 11> sourceNames{}, sourceValues{};
    std::array<platform::Label*, 7> chanceNames{}, chanceValues{};
    platform::Label* player = nullptr;
    platform::Label* playerCaption = nullptr;
    platform::GameObject* plot = nullptr;  // the plot's area; the controller draws into it
};

class FairnessScreen : public platform::Component {
public:
    explicit FairnessScreen(FairnessView view) : view_(view) {}

    void start() override;
    void update() override;  // the keyboard: Escape goes back
    void OnBackClick();

    // What the plot shows, for tests: how many points of the player's return it drew.
    int plottedPoints() const { return plotted_; }

private:
    void drawPlot(widgets::Language language);
    FairnessView view_;
    RecordsHost* host_ = nullptr;
    int plotted_ = 0;
};

void buildFairness(platform::GameObject& root);

}  // namespace fairness
