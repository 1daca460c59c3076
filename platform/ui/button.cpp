#include "platform/ui/button.h"

#include "platform/scene/world.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace platform {

namespace {
constexpr double kPressedLookSeconds = 0.12;
}

void Button::setTintLook(Color normal, Color pressed, Color disabled) {
    look_ = Look::Tint;
    normalTint_ = normal;
    pressedTint_ = pressed;
    disabledTint_ = disabled;
}

void Button::setSpriteLook(std::string pressed, std::string disabled) {
    look_ = Look::Sprites;
    pressedSprite_ = std::move(pressed);
    disabledSprite_ = std::move(disabled);
}

void Button::press() {
    if (!interactable_ || !enabled()) return;
    pressedUntil_ = app().time() + kPressedLookSeconds;
    applyLook();
    // A handler may add or clear handlers, or destroy the object (that waits for the end of
    // the frame): run the ones there were when the press came.
    const std::vector<Handler> handlers = handlers_;
    for (const auto& h : handlers)
        if (h) h();
}

bool Button::showingPressed() const { return pressedUntil_ >= 0.0 && app().time() < pressedUntil_; }

void Button::start() { applyLook(); }

void Button::update() { applyLook(); }

void Button::applyLook() {
    Image* img = object().get<Image>();
    if (!img || look_ == Look::None) return;
    if (look_ == Look::Tint) {
        img->setTint(!interactable_ ? disabledTint_ : showingPressed() ? pressedTint_ : normalTint_);
        return;
    }
    // The normal sprite is whatever the image shows when it is not showing one of our looks,
    // so game code may still change it.
    const std::string& current = img->sprite();
    if (!normalSpriteTaken_ || (current != pressedSprite_ && current != disabledSprite_)) {
        normalSprite_ = current;
        normalSpriteTaken_ = true;
    }
    const std::string* want = &normalSprite_;
    if (!interactable_ && !disabledSprite_.empty()) want = &disabledSprite_;
    else if (interactable_ && showingPressed() && !pressedSprite_.empty()) want = &pressedSprite_;
    if (current != *want) img->setSprite(*want);
}

}  // namespace platform
