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
    void setFontSize(float s) { fontSize_ = s; }
    const std::string& font() const { return font_; }  // empty = the default font
    void setFont(std::string f) { font_ = std::move(f); }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    TextVAlign valign() const { return valign_; }
    void setVAlign(TextVAlign a) { valign_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }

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
    mutable std::vector<TextRun> runs_;
    mutable bool runsDirty_ = true;
};

}  // namespace platform
