/*
 * Folds SDL events, one per call, into the caller's InputFrame. Mouse and touch both update last_,
 * while the first press in a frame fixes frame->pointer, so later motion in that frame moves last_
 * alone. The finger state outlives the frame, which lets a touch be followed across frames.
 * Nothing here clears a flag, so each frame needs a fresh InputFrame.
 */
#include "platform/sdl/sdl_input.h"

namespace platform::sdl {
namespace {

// With a 1280x720 window of 2560x1440 pixels, (100, 50) becomes (200, 100). A window size of zero
// leaves the coordinate unscaled instead of dividing by zero.
Vec2 scaled(int x, int y, SizeI windowSize, SizeI pixelSize) {
    float sx = windowSize.w > 0 ? float(pixelSize.w) / float(windowSize.w) : 1.f;
    float sy = windowSize.h > 0 ? float(pixelSize.h) / float(windowSize.h) : 1.f;
    return {float(x) * sx, float(y) * sy};
}

}  // namespace

void InputTranslator::handle(const SDL_Event& e, SizeI windowSize, SizeI pixelSize, InputFrame* frame) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as emulated mouse events; the finger events speak for them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            last_ = scaled(e.button.x, e.button.y, windowSize, pixelSize);
            if (!frame->pointerDown) {
                frame->pointerDown = true;
                frame->pointer = last_;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            last_ = scaled(e.motion.x, e.motion.y, windowSize, pixelSize);
            if (!frame->pointerDown) frame->pointer = last_;
            break;
        case SDL_FINGERDOWN:
            // Tested before the insert below, so only a finger landing when no other is down
            // becomes primary. If it lifts while another stays, none is primary until all are up.
            if (fingers_.empty()) {
                primary_ = e.tfinger.fingerId;
                primaryDown_ = true;
                // SDL gives finger positions as fractions of the window, so 0.5 across 2560 pixels
                // is 1280.
                last_ = {e.tfinger.x * float(pixelSize.w), e.tfinger.y * float(pixelSize.h)};
                if (!frame->pointerDown) {
                    frame->pointerDown = true;
                    frame->pointer = last_;
                }
            }
            fingers_.insert(e.tfinger.fingerId);
            break;
        case SDL_FINGERMOTION:
            if (primaryDown_ && e.tfinger.fingerId == primary_) {
                last_ = {e.tfinger.x * float(pixelSize.w), e.tfinger.y * float(pixelSize.h)};
                if (!frame->pointerDown) frame->pointer = last_;
            }
            break;
        case SDL_FINGERUP:
            fingers_.erase(e.tfinger.fingerId);
            // primary_ keeps the old id, so this flag is what ends the tracking.
            if (e.tfinger.fingerId == primary_) primaryDown_ = false;
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press.
            if (!e.key.repeat) frame->keysPressed.emplace_back(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            frame->quitRequested = true;
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            frame->focusLost = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            frame->focusGained = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) frame->focusLost = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) frame->focusGained = true;
            break;
        default:
            break;
    }
}

}  // namespace platform::sdl
