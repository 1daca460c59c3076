// An animator: named states, boolean parameters and transitions between states on them.
//
// Each state runs for `length` seconds (looping or holding its last pose) and may drive simple
// property tracks of its object or of a child found by path; a state with no tracks is just
// observable (its name and normalised time). When the object is shown again the animator
// starts over in its entry state. Switched off (setEnabled(false)) it stops advancing and
// leaves the object as it is.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/backend.h"
#include "platform/scene/component.h"

namespace platform {

enum class AnimProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Alpha, Shown, Sprite };

struct Keyframe {
    float time = 0.f;    // seconds from the state's start
    float value = 0.f;   // Shown: 0 or 1; Sprite: unused
    std::string sprite;  // Sprite frames

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, std::string frame) : time(t), sprite(std::move(frame)) {}
};

struct AnimTrack {
    std::string target;  // path below the animator's object; empty = the object itself
    AnimProperty property = AnimProperty::Alpha;
    std::vector<Keyframe> keys;  // in time order; values between keys are interpolated
};

struct AnimState {
    std::string name;
    float length = 1.f;  // seconds for normalised time 0 -> 1
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimTrack> tracks;
};

struct AnimCondition {
    std::string parameter;
    bool value = true;
};

struct AnimTransition {
    std::string from;  // empty = from any state
    std::string to;
    std::vector<AnimCondition> conditions;  // all must hold
    bool afterExitTime = false;  // also wait until the state has run through once
};

class Animator : public CloneableComponent<Animator> {
public:
    Animator& addState(AnimState s);  // the first added is the entry state
    Animator& addTransition(AnimTransition t);
    void setEntryState(std::string name) { entry_ = std::move(name); }

    void setBool(const std::string& parameter, bool value) { bools_[parameter] = value; }
    bool getBool(const std::string& parameter) const;

    // Jumps to a state by name from its start; false (and nothing changes) when unknown.
    bool play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Time in the current state divided by its length: 0 at entry, 1 once run through (it
    // keeps growing past 1, a looping state included).
    float normalizedTime() const;
    bool hasState(const std::string& name) const;

    void start() override;
    void update() override;
    void onShown() override;

    // Advances by `dt` seconds: transitions, then the current state's tracks. The frame loop
    // calls this through update(); tests may call it too.
    void advance(float dt);

private:
    const AnimState* state(const std::string& name) const;
    void enter(const std::string& name);
    void applyTracks();
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::unordered_map<std::string, bool> bools_;
    std::string entry_;
    std::string current_;
    float time_ = 0.f;
};

}  // namespace platform
