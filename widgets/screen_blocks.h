// The building blocks the menu screens' layouts are made of: the shared blocks of
// widgets/blocks.h (labels with their translators among them), buttons, dialog panels and the
// night behind a screen. Geometry comes from geometry.h; every block is an
// interface object placed by a Place (anchor point in its parent, offset of its centre, size).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/backend.h"
#include "platform/scene/game_object.h"
#include "widgets/blocks.h"
#include "widgets/window_fit.h"

namespace widgets::ui {

// The shared blocks, under the names the menus' layouts use.
using widgets::box;
using widgets::centred;
using widgets::creditPlate;
using widgets::fill;
using widgets::Font;
using widgets::fontAsset;
using widgets::label;
using widgets::picture;
using widgets::Place;
using widgets::TextStyle;
using widgets::veil;

// Pumpkin, violet and teal buttons with a caption (4:1 pictures), and the square glyph buttons.
enum class ButtonStyle { Primary, Secondary, Accent, Back, Close };

// The screen's drawing surface: a canvas object filling the window.
platform::GameObject& canvas(platform::GameObject& screenRoot, const std::string& name = "Canvas", int order = 0);
// A button with a caption child "Text" (a three-language caption gets a translator).
platform::GameObject& button(platform::GameObject& parent, const std::string& name, const std::string& caption,
                             const Place& p, ButtonStyle style, std::function<void()> onPress,
                             float captionSize = 44.f);
// Marks a button as what the Back key (Escape, a phone's back key) presses while it is the
// topmost shown back action: a screen's back or close button, a panel's "No" or "Stay".
platform::GameObject& backAction(platform::GameObject& button);
// A framed panel (press-blocking) to put content on: the dialog frame nearest its shape.
platform::GameObject& panel(platform::GameObject& parent, const std::string& name, const Place& p);
// The night scene behind a screen, drawn through the camera and stretched to fill its view: the
// scene picture for the screen's shape with the plain sky beside it where the screen is wider
// than the picture, or the plain sky alone. A screen that changes shape gets both chosen again.
platform::GameObject& nightBackground(platform::GameObject& screenRoot, bool plain);

// Shows the night picture for the screen's shape on its object's sprite, at the scale that makes
// its height the camera's view. On the scene (not `plain`) it also shows the sky "Sky" beside it,
// a sibling it adds when first needed, and hides that sky where the scene is wide enough alone.
class NightPicture : public widgets::WindowFit {
public:
    NightPicture() = default;
    explicit NightPicture(bool plainSky) : plain(plainSky) {}
    bool plain = false;

    void fit() override;
    std::unique_ptr<platform::Component> clone() const override { return std::make_unique<NightPicture>(*this); }
};

// What every screen starts with: the night behind it (the full scene or the plain sky), its
// canvas, and the safe area on the canvas that the screen's content goes on.
enum class Backdrop { Scene, Plain };
struct ScreenFrame {
    platform::GameObject& canvas;
    platform::GameObject& safe;
};
ScreenFrame screenFrame(platform::GameObject& screenRoot, Backdrop backdrop, const std::string& canvasName = "Canvas");

}  // namespace widgets::ui
