// The won lines of a spin, shown one at a time after the flash of all the winning cells: the
// line's overlay, its marker lit over a glow, its cells alone enlarged, and its caption with what
// it won ("LINE 3 — 12"). The first round is part of the presentation; afterwards the lines go on
// taking turns while the screen is at rest, until the next spin or a change of lines.
#include <algorithm>

#include "play/g_manager.h"
#include "play/play_geometry.h"
#include "play/play_text.h"
#include "widgets/translate.h"

namespace play {

void gManager::collectWonLines() {
    wonLines_.clear();
    const engine::Slot& s = slot();
    for (int k = 0; k < 25 && k < spin_.lines; ++k) {
        const engine::Slot::LineWin w = s.lineWin(k);
        if (w.won) wonLines_.push_back({k, w.value, w.credits, w.cells});
    }
}

void gManager::showWonLine(const WonLine& line) {
    for (int k = 0; k < 25; ++k) view_.lines[k]->setShown(k == line.k);
    for (int k = 0; k < 25; ++k)
        if (view_.markers[k]) {
            const float s = k == line.k ? geometry::kLitMarkerScale : 1.f;
            view_.markers[k]->object().setLocalScale({s, s});
        }
    if (view_.markerGlow && view_.markers[line.k]) {
        view_.markerGlow->setAnchoredPosition(view_.markers[line.k]->object().rect().anchoredPosition);
        view_.markerGlow->show();
    }
    flashFocus_ = line.cells;
    for (std::size_t i = 0; i < WinSpr.size() && i < spNormal.size(); ++i)
        if (!((flashFocus_ >> cellPosition(WinSpr[i])) & 1u)) WinSpr[i]->setSprite(spNormal[i]);
    if (view_.lineWinText) {
        view_.lineWinText->setText(lineWinCaption(line.k + 1, line.value, line.credits));
        if (auto* t = view_.lineWinText->object().get<widgets::TranslatePrompt>()) t->Refresh();
    }
    if (view_.lineWinPlate) view_.lineWinPlate->show();
}

void gManager::prepareWonLine(const WonLine& line) {
    for (platform::GameObject* o : {view_.lines[std::size_t(line.k)], view_.lineWinPlate})
        if (platform::Image* image = o ? o->get<platform::Image>() : nullptr) image->prepareSprites({image->sprite()});
}

void gManager::stopWonLines() {
    if (lineCycle_) object().stopSequence(lineCycle_);
    lineCycle_ = {};
    wonLinesShown_ = false;
    flashFocus_ = 0;
    for (platform::Image* marker : view_.markers)
        if (marker) marker->object().setLocalScale({1.f, 1.f});
    if (view_.markerGlow) view_.markerGlow->hide();
    if (view_.lineWinPlate) view_.lineWinPlate->hide();
}

platform::Sequence gManager::CycleWonLines() {
    // A single line stays shown; several take turns, the first round while the presentation waits.
    const std::size_t count = wonLines_.size();
    for (std::size_t i = 0; count > 0; i = (i + 1) % count) {
        showWonLine(wonLines_[i]);
        if (count == 1) break;
        prepareWonLine(wonLines_[(i + 1) % count]);  // made while this one is shown
        co_await platform::wait(paced(geometry::kLineSeconds));
        if (i + 1 == count) wonLinesShown_ = true;
    }
    wonLinesShown_ = true;
}

platform::Sequence gManager::ShowWonLines(bool wanted) {
    collectWonLines();
    if (wonLines_.empty()) co_return;
    wonLinesShown_ = false;
    lineCycle_ = startSequence(CycleWonLines());
    if (!wanted) co_return;
    // A single line is looked at as long as one of several.
    if (wonLines_.size() == 1) {
        co_await SkippableWait(paced(geometry::kLineSeconds), true);
        co_return;
    }
    auto seenOrSkipped = [this] { return wonLinesShown_ || fastForward_ == FastForward::SkipRequested; };
    co_await platform::waitUntil(seenOrSkipped, double(wonLines_.size() + 1) * paced(geometry::kLineSeconds));
}

}  // namespace play
