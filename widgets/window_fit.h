// Pieces fitted to the window's size: once when first shown, and again each time the window
// changes shape (the game's window calls fit() on every WindowFit below the open screen when a
// player resizes it or the phone turns). Each fit sets its result outright, so fitting again
// is the same as having been fitted at this size in the first place.
#pragma once

#include <memory>

#include "platform/render/backend.h"
#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace widgets {

class WindowFit : public platform::Component {
public:
    void start() override { fit(); }
    virtual void fit() = 0;
};

// The window's size in pixels: the drawn screen's, or the device's before the first frame.
platform::SizeI windowOf(const platform::GameObject& o);

// Sizes its interface object to a 16:9 picture scaled until it covers the whole window: it
// keeps its proportions and is cut at the longer side.
class CoverWindow : public WindowFit {
public:
    void fit() override;
    std::unique_ptr<platform::Component> clone() const override { return std::make_unique<CoverWindow>(*this); }
};

}  // namespace widgets
