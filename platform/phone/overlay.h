// What the phone's own sheets and ads are drawn on: a canvas over everything the game draws,
// kept across screen changes, made on first use. Each stand-in opens its panel on it, and the
// panel goes when the stand-in is done with it.
#pragma once

#include <functional>
#include <string>

#include "platform/render/backend.h"
#include "platform/scene/game_object.h"

namespace platform {
class App;
}

namespace phone::overlay {

inline constexpr const char* kLayerName = "PhoneOverlay";
inline constexpr int kSortingOrder = 32000;  // above every canvas of the game

// The layer of `app`, made when missing (a top-level object kept across screens).
platform::GameObject& layer(platform::App& app);

// A panel filling the layer, with a dimmed backdrop that takes every press (so nothing of the
// game under it can be pressed). `dim` is the backdrop's alpha.
platform::GameObject& openPanel(platform::App& app, const std::string& name, float dim = 0.6f);

// Interface children laid out inside a parent (anchors and pivot centred; y up, layout units).
platform::GameObject& addBox(platform::GameObject& parent, const std::string& name, platform::Vec2 size,
                             platform::Vec2 pos, platform::Color color, float cornerRadius = 0.f);
platform::GameObject& addPicture(platform::GameObject& parent, const std::string& name, const std::string& sprite,
                                 platform::Vec2 size, platform::Vec2 pos, bool preserveAspect = true);
platform::GameObject& addText(platform::GameObject& parent, const std::string& name, const std::string& text,
                              platform::Vec2 size, platform::Vec2 pos, float fontSize,
                              platform::Color color = {1.f, 1.f, 1.f, 1.f}, bool bold = false);
// A pressable box with a text on it; `onPress` runs on the main thread when it is pressed.
platform::GameObject& addButton(platform::GameObject& parent, const std::string& name, const std::string& text,
                                platform::Vec2 size, platform::Vec2 pos, platform::Color color,
                                std::function<void()> onPress, float fontSize = 40.f);

// The size of the layer's rectangle in layout units (the window's root interface rectangle).
platform::Vec2 layerSize(platform::App& app);

}  // namespace phone::overlay
