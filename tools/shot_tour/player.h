// What the screenshot tour does to the running game, the way a test drives it on the headless
// backend (platform/headless/driver.h): it finds objects by their names, taps controls where a
// player's tap would land and reads what the screen shows (waiting for it with
// platform::waitUntil). A tap is handed out at
// once (App::pressAt), in the frame and at the moment the tour makes it, so a tour always takes
// the same pictures.
#pragma once

#include <optional>
#include <string>

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"

namespace tour {

// A tap at the centre of the object at `path` (from a top-level object of the open screen or of
// the surviving ones): whatever is topmost there takes it, as in the window. False, logged, when
// the object is not shown or something else took the tap.
bool tap(platform::App& app, const std::string& path);
// The same for an object in hand, such as one found by name below a screen's root.
bool tap(platform::App& app, platform::GameObject& object);

// Whether the object at `path` is shown; and whether it is a control a tap would work now (shown,
// its Button interactable).
bool shown(platform::App& app, const std::string& path);
bool tappable(platform::App& app, const std::string& path);
// The three-language text last given to the prompt at `path` (a bonus screen's "Hint").
std::optional<std::string> promptSource(platform::App& app, const std::string& path);

}  // namespace tour
