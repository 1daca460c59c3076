// A text label on an interface object: drawn inside the object's rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/backend.h"
#include "platform/scene/component.h"

namespace platform {

class Label : public CloneableComponent<Label> {
public:
    Label() = default;
    explicit Label(std::string text, float fontSize = 36.f) : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The text as shown, markup removed.
    std::string plainText() const;

    // A rich label reads the markup of rich_text.h; a plain one shows it as it is.
    bool rich() const { return rich_; }
    void setRich(bool on);

    Color color() const { return color_; }
    void setColor(Color c);
    void setAlpha(float a) { Color c = color_; c.a = a; setColor(c); }
    bool bold() const { return bold_; }
    void setBold(bool on);

    // In layout units (scaled with the canvas like everything else).
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) {
        fontSize_ = s;
        fitDirty_ = true;
    }
    const std::string& font() const { return font_; }  // empty = the default font
    void setFont(std::string f) {
        font_ = std::move(f);
        fitDirty_ = true;
    }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    TextVAlign valign() const { return valign_; }
    void setVAlign(TextVAlign a) { valign_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }

    // A one-line label can fit its box: a text wider than the box is drawn at a smaller size, down
    // to `floor` times the label's size, and what is still too wide at that size ends in "…".
    // 0 (the default) draws the text at its size whatever its width.
    float fitFloor() const { return fitFloor_; }
    void setFitFloor(float floor);
    // What is drawn in a box `boxWidth` layout units wide: the runs and the size in layout units.
    struct Fitted {
        const std::vector<TextRun>* runs;
        float fontSize;
    };
    Fitted fitted(float boxWidth) const;

    // Runs as drawn (parsed once per change).
    const std::vector<TextRun>& runs() const;
    // Width and height the text needs unwrapped, in layout units (as the backend measures it).
    Vec2 preferredSize() const;
    // A number no other label has, a copy included; 0 is never used.
    std::uint64_t serial() const { return serial_.value; }

private:
    struct Serial {
        Serial();
        Serial(const Serial&) : Serial() {}
        Serial& operator=(const Serial&) { return *this; }
        std::uint64_t value;
    };
    Serial serial_;
    std::string text_;
    float fontSize_ = 36.f;
    std::string font_;
    Color color_{1.f, 1.f, 1.f, 1.f};
    bool bold_ = false;
    bool rich_ = false;
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Middle;
    bool wrap_ = true;
    float fitFloor_ = 0.f;
    mutable std::vector<TextRun> runs_;
    mutable bool runsDirty_ = true;
    // The fitting last worked out, for the text, size and box it was worked out for.
    mutable std::vector<TextRun> fittedRuns_;
    mutable float fittedSize_ = 0.f;
    mutable float fittedFor_ = -1.f;
    mutable bool fittedElided_ = false;
    mutable bool fitDirty_ = true;
};

}  // namespace platform
