// The blocks every screen is built from, in the game's look: interface objects placed by a Place
// (anchor point in the parent, offset of the centre, size), pictures, labels in the game's fonts
// with their translators, the veil behind a dialog and the credit plate. The menus
// (widgets/screen_blocks.h) and the bonus panels (bonus/panel_kit.h) add their own pieces on top.
#pragma once

#include <string>

#include "platform/render/backend.h"
#include "platform/scene/game_object.h"

namespace platform {
class Label;
}

namespace widgets {

struct Place {
    platform::Vec2 anchor{0.5f, 0.5f};  // point of the parent, as fractions (0,0 bottom left)
    platform::Vec2 pos{0.f, 0.f};       // the object's centre from that point, layout units
    platform::Vec2 size{100.f, 100.f};
};
inline Place centred(platform::Vec2 pos, platform::Vec2 size) { return {{0.5f, 0.5f}, pos, size}; }

// The parent's points that places are anchored at most.
inline constexpr platform::Vec2 kTopLeft{0.f, 1.f};
inline constexpr platform::Vec2 kTop{0.5f, 1.f};
inline constexpr platform::Vec2 kTopRight{1.f, 1.f};
inline constexpr platform::Vec2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vec2 kBottom{0.5f, 0.f};

enum class Font { Display, Body, BodyBold };
const char* fontAsset(Font f);

struct TextStyle {
    float size = 40.f;
    platform::Color color{1.f, 1.f, 1.f, 1.f};
    Font font = Font::BodyBold;
    platform::TextAlign align = platform::TextAlign::Center;
    bool wrap = true;
    // A one-line label (wrap false) that is too wide for its box is drawn smaller, down to this
    // share of its size, and then cut with "…": a number never spills out of its plate.
    float fitFloor = kFitFloor;
    static constexpr float kFitFloor = 0.55f;
};

// An empty interface object that fills its parent.
platform::GameObject& fill(platform::GameObject& parent, const std::string& name);
// An empty interface object at a place.
platform::GameObject& box(platform::GameObject& parent, const std::string& name, const Place& p);
platform::GameObject& picture(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                              const Place& p, bool preserveAspect = true);
// Which translator (widgets/translate.h) a label gets. Plain: a Translate when its text carries
// languages ("English|Portuguese|Spanish"), none otherwise. Prompt: a TranslatePrompt whatever
// its first text, for a prompt the screen writes again.
enum class Translator { Plain, Prompt };
// Puts the translator that a label showing `text` needs on the label's object.
void addTranslator(platform::GameObject& labelObject, const std::string& text, Translator kind = Translator::Plain);

// A label, with its translator: the one label block of every screen.
platform::GameObject& label(platform::GameObject& parent, const std::string& name, const std::string& text,
                            const Place& p, const TextStyle& style, Translator translator = Translator::Plain);
// The label a label() block carries.
platform::Label& labelOf(platform::GameObject& labelObject);
// A dim veil over the whole parent that takes every press (behind a dialog or an award).
platform::GameObject& veil(platform::GameObject& parent, const std::string& name);
// The credit plate: a coin and the credit's label `valueName` inside a framed plate. Answers
// the plate.
platform::GameObject& creditPlate(platform::GameObject& parent, const std::string& name, const Place& p,
                                  const std::string& valueName = "Value");

}  // namespace widgets
