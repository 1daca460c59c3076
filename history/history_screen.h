// The history screen: the last spins, newest first, a page at a time, with the session's
// summary (spins, spent, won, return); it leads back to the play screen and on to the fairness
// screen.
#pragma once

#include <array>

#include "history/history_geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace fairness {
class RecordsHost;
}

namespace history {

// What the builder made: the summary, the page's cells [row][column], the paging controls.
struct HistoryView {
    platform::Label* summary = nullptr;
    std::array<std::array<platform::Label*, layout::kColumns>, layout::kRows> cells{};
    platform::Label* empty = nullptr;
    platform::Label* page = nullptr;
    platform::Button* newer = nullptr;
    platform::Button* older = nullptr;
};

class HistoryScreen : public platform::Component {
public:
    explicit HistoryScreen(HistoryView view) : view_(view) {}

    void start() override;
    void update() override;  // the keyboard: Up and Down page, Escape goes back
    void OnBackClick();
    void OnNewerClick();
    void OnOlderClick();
    void OnFairnessClick();

    // The first spin shown, counted from the newest (0).
    int firstShown() const { return first_; }

    HistoryView& view() { return view_; }

private:
    void showPage();
    HistoryView view_;
    fairness::RecordsHost* host_ = nullptr;
    int first_ = 0;
};

void buildHistory(platform::GameObject& root);

}  // namespace history
