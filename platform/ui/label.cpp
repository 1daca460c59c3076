#include "platform/ui/label.h"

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
    }
    return runs_;
}

}  // namespace platform

namespace platform {

Vec2 Label::preferredSize() const {
    // Measured at the label's size in layout units: the backend's answer scales with it.
    return app().backend().measureText(runs(), font_, fontSize_);
}

}  // namespace platform
