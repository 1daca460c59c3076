// A pressable control. A press is the primary pointer going down over the control's
// rectangle (or, on a world object, its sprite's bounds); the frame loop hands it to the
// topmost shown control there (see pressable.h). A hidden or non-interactable control does
// nothing with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/scene/component.h"
#include "platform/scene/pressable.h"

namespace platform {

class Button : public CloneableComponent<Button>, public Pressable {
public:
    using Handler = std::function<void()>;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    // Handlers run in the order they were added, each once per press.
    void onClick(Handler h) { handlers_.push_back(std::move(h)); }
    void clearHandlers() { handlers_.clear(); }
    std::size_t handlerCount() const { return handlers_.size(); }

    // How the control looks. With tints the control's Image is multiplied by the colour of its
    // state; with sprites the Image's sprite is swapped (empty = keep the normal sprite).
    enum class Look { None, Tint, Sprites };
    void setTintLook(Color normal, Color pressed, Color disabled);
    void setSpriteLook(std::string pressed, std::string disabled);
    Look look() const { return look_; }

    // The control the Back key presses: a screen's back or close button, a panel's "No" or
    // "Stay". The frame loop presses the topmost shown one that accepts presses (see app.h), so
    // a panel on top answers Back before the screen under it.
    bool backAction() const { return backAction_; }
    void setBackAction(bool on) { backAction_ = on; }

    // Runs the handlers as a press would (the frame loop calls this).
    void press() override;
    bool acceptsPress() const override { return interactable_; }
    // True for a short moment after a press (the pressed look shows then).
    bool showingPressed() const;

    void update() override;
    void start() override;

private:
    void applyLook();
    std::vector<Handler> handlers_;
    bool interactable_ = true;
    bool backAction_ = false;
    Look look_ = Look::None;
    Color normalTint_{}, pressedTint_{0.78f, 0.78f, 0.78f, 1.f}, disabledTint_{0.6f, 0.6f, 0.6f, 0.5f};
    std::string normalSprite_, pressedSprite_, disabledSprite_;
    bool normalSpriteTaken_ = false;
    double pressedUntil_ = -1.0;
};

}  // namespace platform
