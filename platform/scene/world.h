// The world a scene lives in, as its objects and components reach it through app(): the
// frame's clock and input, the window and the camera it is seen through, the screens and the
// timed sequences, the device, and the backend that draws and sounds. The frame loop
// (platform/loop/app.h) is the world of the running game; the scene and the components never
// reach further up than this.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/render/audio_channels.h"
#include "platform/render/backend.h"
#include "platform/scene/camera.h"
#include "platform/scene/device.h"
#include "platform/scene/input.h"
#include "platform/scene/screen_registry.h"

namespace platform {

class GameObject;
class Scene;      // scene.h
class Scheduler;  // scheduler.h

class World {
public:
    virtual ~World() = default;

    // --- the frame ------------------------------------------------------------------------------
    virtual double time() const = 0;       // seconds at the start of this frame
    virtual float deltaTime() const = 0;   // seconds since the previous frame
    virtual std::uint64_t frameCount() const = 0;
    virtual const InputState& input() const = 0;
    bool pointerDown() const { return input().pointerDown; }
    // The control that the last press selected (valid during its handlers and after, until the
    // next press or its destruction).
    virtual GameObject* selectedObject() const = 0;
    // Whether a tap on the middle of this control would reach it now: it is shown, nothing that
    // takes presses lies over it there, and it accepts presses. A key that stands for a control
    // (Space for the spin button) acts only then, so keys obey the same rules as taps.
    virtual bool tapWouldReach(const GameObject& control) = 0;

    // --- where it is seen -----------------------------------------------------------------------
    virtual SizeI screenSize() const = 0;  // the window's size at the start of this frame
    virtual Camera& mainCamera() = 0;
    virtual const Camera& mainCamera() const = 0;
    // A sprite's natural size in pixels, asked of the backend once per sprite.
    virtual SizeI spriteSize(const std::string& sprite) = 0;

    // --- screens --------------------------------------------------------------------------------
    virtual ScreenRegistry& screens() = 0;
    // Replaces the open screen at the end of this frame (or at the start of the next frame when
    // called between frames). An unknown name is logged and changes nothing.
    virtual void openScreen(const std::string& name) = 0;
    virtual const std::string& currentScreen() const = 0;
    // Lets the backend make ready, while frames go on, the pictures screen `name` draws when it
    // opens: the screen is built aside, fitted to the window by `fit` (its components get no
    // hook but awake), looked at as a frame would draw it and taken apart again at once. A world
    // that draws nothing ignores it.
    virtual void prepareScreen(const std::string& name, const std::function<void(GameObject&)>& fit) {
        (void)name;
        (void)fit;
    }

    // --- what it runs on ------------------------------------------------------------------------
    virtual Scene& scene() = 0;
    virtual Scheduler& scheduler() = 0;
    virtual Device& device() = 0;
    virtual Backend& backend() = 0;
    virtual AudioChannels& audioChannels() = 0;
};

}  // namespace platform
