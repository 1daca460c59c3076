// The big-win screen: it lies over the reels when a spin pays at least 20 spin prices, and offers
// to go on or to share a picture of the win. Its controls are hidden for the first 1.5 seconds
// each time it shows, and while the picture is taken, so they are not in the shared picture.
#pragma once

#include "platform/scene/canvas.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sequence.h"

namespace bonus {

class BigWinScreen : public platform::Component {
public:
    // `canvas` is the drawing surface the screen is on; `cleanScreen` the piece that is shared;
    // `objectsToHide` what must not be in the picture.
    BigWinScreen(platform::Canvas* canvas, platform::GameObject* cleanScreen, platform::GameObject* objectsToHide)
        : canvas(canvas), goCleanScreen(cleanScreen), goObjectsToHide(objectsToHide) {}

    platform::Canvas* canvas;
    platform::GameObject* goCleanScreen;
    platform::GameObject* goObjectsToHide;

    static constexpr double kControlsHiddenSeconds = 1.5;
    static constexpr double kCaptureSeconds = 0.3;

    void awake() override { startSequence(WaitAnimation()); }
    void onShown() override { startSequence(WaitAnimation()); }

    platform::Sequence WaitAnimation();
    void onContinueClick();
    void onShareClick();
    platform::Sequence TakeScreenShot();
};

}  // namespace bonus
