#include "platform/ui/label.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/world.h"
#include "platform/render/rich_text.h"

namespace platform {

Label::Serial::Serial() {
    static std::atomic<std::uint64_t> next{1};
    value = next.fetch_add(1, std::memory_order_relaxed);
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsDirty_ = true;
}

void Label::setRich(bool on) {
    rich_ = on;
    runsDirty_ = true;
}

void Label::setColor(Color c) {
    color_ = c;
    runsDirty_ = true;
}

void Label::setBold(bool on) {
    bold_ = on;
    runsDirty_ = true;
}

std::string Label::plainText() const { return rich_ ? stripRichText(text_) : text_; }

const std::vector<TextRun>& Label::runs() const {
    if (runsDirty_) {
        if (rich_) {
            runs_ = parseRichText(text_, color_, bold_);
        } else {
            runs_.clear();
            if (!text_.empty()) runs_.push_back(TextRun{text_, color_, bold_});
        }
        runsDirty_ = false;
        fitDirty_ = true;
    }
    return runs_;
}

}  // namespace platform

namespace platform {

Vec2 Label::preferredSize() const {
    // Measured at the label's size in layout units: the backend's answer scales with it.
    return app().backend().measureText(runs(), font_, fontSize_);
}

void Label::setFitFloor(float floor) {
    fitFloor_ = std::clamp(floor, 0.f, 1.f);
    fitDirty_ = true;
}

namespace {

// Drops the last character (a whole UTF-8 sequence) of the last run that has one.
bool dropLastCharacter(std::vector<TextRun>& runs) {
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        std::string& t = run->text;
        if (t.empty()) continue;
        std::size_t end = t.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
        t.erase(end);
        return true;
    }
    return false;
}

}  // namespace

Label::Fitted Label::fitted(float boxWidth) const {
    const std::vector<TextRun>& full = runs();
    if (fitFloor_ <= 0.f || wrap_ || full.empty() || boxWidth <= 0.f) return {&full, fontSize_};
    if (!fitDirty_ && fittedFor_ == boxWidth) return {fittedElided_ ? &fittedRuns_ : &full, fittedSize_};
    fitDirty_ = false;
    fittedFor_ = boxWidth;
    fittedElided_ = false;
    Backend& backend = app().backend();
    auto width = [&](const std::vector<TextRun>& r, float size) { return backend.measureText(r, font_, size).x; };
    float size = fontSize_;
    const float floor = fontSize_ * fitFloor_;
    float w = width(full, size);
    // The measure grows about in step with the size; the steps after the first take up what a
    // font's rounding leaves over.
    for (int i = 0; i < 8 && w > boxWidth && size > floor; ++i) {
        size = std::max(floor, std::min(size * 0.97f, size * boxWidth / w));
        w = width(full, size);
    }
    fittedSize_ = size;
    if (w <= boxWidth) return {&full, size};
    // Still too wide at the smallest size: as many characters as fit, then "…".
    fittedRuns_ = full;
    fittedElided_ = true;
    while (dropLastCharacter(fittedRuns_)) {
        std::vector<TextRun> shown = fittedRuns_;
        shown.back().text += "…";
        if (width(shown, size) <= boxWidth) break;
    }
    if (fittedRuns_.empty()) fittedRuns_.push_back(TextRun{"", color_, bold_});
    fittedRuns_.back().text += "…";
    return {&fittedRuns_, size};
}

}  // namespace platform
