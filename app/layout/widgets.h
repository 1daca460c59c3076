// The building blocks the screens' layouts are made of: a canvas, boxes, pictures, labels,
// buttons and panels in the game's look. Geometry comes from geometry.h; every block is an
// interface object placed by a Place (anchor point in its parent, offset of its centre, size).
#pragma once

#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/game_object.h"

namespace app::ui {

struct Place {
    platform::Vec2 anchor{0.5f, 0.5f};  // point of the parent, as fractions (0,0 bottom left)
    platform::Vec2 pos{0.f, 0.f};       // the object's centre from that point, layout units
    platform::Vec2 size{100.f, 100.f};
};
inline Place centred(platform::Vec2 pos, platform::Vec2 size) { return {{0.5f, 0.5f}, pos, size}; }

enum class Font { Display, Body, BodyBold };
const char* fontAsset(Font f);

struct TextStyle {
    float size = 40.f;
    platform::Color color{1.f, 1.f, 1.f, 1.f};
    Font font = Font::BodyBold;
    platform::TextAlign align = platform::TextAlign::Center;
};

// Pumpkin, violet and teal buttons with a caption (4:1 pictures), and the square glyph buttons.
enum class ButtonStyle { Primary, Secondary, Accent, Back, Close };

// The screen's drawing surface: a canvas object filling the window.
platform::GameObject& canvas(platform::GameObject& screenRoot, const std::string& name = "Canvas", int order = 0);
// An empty interface object that fills its parent.
platform::GameObject& fill(platform::GameObject& parent, const std::string& name);
// An empty interface object at a place.
platform::GameObject& box(platform::GameObject& parent, const std::string& name, const Place& p);
platform::GameObject& picture(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                              const Place& p, bool preserveAspect = true);
// A label; a text with bars ("English|Portuguese|Spanish") gets a translator.
platform::GameObject& label(platform::GameObject& parent, const std::string& name, const std::string& text,
                            const Place& p, const TextStyle& style);
// A button with a caption child "Text" (a three-language caption gets a translator).
platform::GameObject& button(platform::GameObject& parent, const std::string& name, const std::string& caption,
                             const Place& p, ButtonStyle style, std::function<void()> onPress,
                             float captionSize = 44.f);
// A framed panel (press-blocking) to put content on: the dialog frame nearest its shape.
platform::GameObject& panel(platform::GameObject& parent, const std::string& name, const Place& p);
// A veil over the whole parent that takes every press (behind a dialog).
platform::GameObject& veil(platform::GameObject& parent, const std::string& name);
// The credit plate: a coin and a label "Value" inside a framed plate. Answers the plate.
platform::GameObject& creditPlate(platform::GameObject& parent, const std::string& name, const Place& p);
// The night scene behind a screen, drawn through the camera and stretched to fill its view.
platform::GameObject& nightBackground(platform::GameObject& screenRoot, bool plain);

// What every screen starts with: the night behind it (the full scene or the plain sky), its
// canvas, and the safe area on the canvas that the screen's content goes on.
enum class Backdrop { Scene, Plain };
struct ScreenFrame {
    platform::GameObject& canvas;
    platform::GameObject& safe;
};
ScreenFrame screenFrame(platform::GameObject& screenRoot, Backdrop backdrop, const std::string& canvasName = "Canvas");

}  // namespace app::ui
