/*
 * Runs a state machine that poses a game object and its children from keyframes. Each update()
 * goes through advance(), which moves the state's clock, takes the first transition that is due
 * and otherwise applies the tracks at the new time. Every change of state passes through enter(),
 * which resets the clock and applies the first pose at once. States are looked up by name, and a
 * state's tracks touch only their own properties, so anything else keeps what earlier states left
 * there.
 */
#include "platform/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/base/toolkit_log.h"

namespace platform {

Animator& Animator::addState(AnimState s) {
    if (entry_.empty()) entry_ = s.name;
    states_.push_back(std::move(s));
    return *this;
}

Animator& Animator::addTransition(AnimTransition t) {
    transitions_.push_back(std::move(t));
    return *this;
}

bool Animator::getBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    // A parameter that was never set reads as false, so a condition waiting for false holds from
    // the beginning.
    return it != bools_.end() && it->second;
}

const AnimState* Animator::state(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(const std::string& name) const { return state(name) != nullptr; }

bool Animator::play(const std::string& name) {
    if (!state(name)) {
        toolkitLog("animator of \"" + object().name() + "\": no state \"" + name + "\"");
        return false;
    }
    enter(name);
    return true;
}

void Animator::enter(const std::string& name) {
    current_ = name;
    time_ = 0.f;
    applyTracks();
}

float Animator::normalizedTime() const {
    const AnimState* s = state(current_);
    if (!s) return 0.f;
    return s->length > 0.f ? time_ / s->length : 1.f;
}

void Animator::start() {
    // A state already chosen with play() is kept.
    if (current_.empty() && !entry_.empty()) enter(entry_);
}

// The boolean parameters keep their values, so a transition out of the entry state may fire again
// on the next advance.
void Animator::onShown() {
    // Shown again: the animation starts over, the way an object's animator restarts.
    if (!entry_.empty()) enter(entry_);
}

void Animator::update() { advance(app().deltaTime()); }

void Animator::advance(float dt) {
    if (current_.empty()) {
        if (entry_.empty()) return;
        enter(entry_);
    }
    const AnimState* s = state(current_);
    if (!s) return;
    time_ += dt * s->speed;
    for (const auto& t : transitions_) {
        // A transition from any state skips its own target; otherwise it would enter it again on
        // every advance and hold it at time 0. One that names the same state in from and to does
        // restart it.
        const bool fromHere = t.from.empty() ? t.to != current_ : t.from == current_;
        if (!fromHere || !state(t.to)) continue;
        if (t.afterExitTime && normalizedTime() < 1.f) continue;
        // An empty condition list counts as true, so such a transition fires at once, or as soon
        // as the exit time is reached.
        const bool hold = std::all_of(t.conditions.begin(), t.conditions.end(),
                                      [&](const AnimCondition& c) { return getBool(c.parameter) == c.value; });
        if (hold) {
            enter(t.to);
            return;
        }
    }
    applyTracks();
}

namespace {

// The value of a track at time t: linear between keys, held outside them.
float sample(const std::vector<Keyframe>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            // Keys (0.5, 1) and (1, 0) at t = 0.6 give f = 0.2 and the value 0.8. The keys must be
            // in time order, and the list must not be empty, which applyTracks() checks.
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float f = span > 0.f ? (t - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}

// The key in force at time t, for properties that step (sprites, shown).
const Keyframe& stepKey(const std::vector<Keyframe>& keys, float t) {
    const Keyframe* k = &keys.front();
    for (auto& key : keys)
        if (key.time <= t) k = &key;
    return *k;
}

}  // namespace

void Animator::applyTracks() {
    const AnimState* s = state(current_);
    if (!s || s->tracks.empty()) return;
    float t = time_;
    // Only the pose wraps; time_ keeps growing so that exit times still work. With length 0.5 and
    // time_ 1.2 the pose is taken at 0.2 while normalizedTime() is 2.4.
    if (s->loop && s->length > 0.f) t = std::fmod(time_, s->length);
    for (const auto& track : s->tracks) {
        if (track.keys.empty()) continue;
        GameObject* target = track.target.empty() ? &object() : object().find(track.target);
        if (!target) continue;
        switch (track.property) {
        case AnimProperty::PositionX: {
            // The other coordinate is read back first, so X and Y tracks can run side by side.
            Vec2 p = target->localPosition();
            p.x = sample(track.keys, t);
            target->setLocalPosition(p);
            break;
        }
        case AnimProperty::PositionY: {
            Vec2 p = target->localPosition();
            p.y = sample(track.keys, t);
            target->setLocalPosition(p);
            break;
        }
        case AnimProperty::Rotation: target->setLocalRotation(sample(track.keys, t)); break;
        case AnimProperty::ScaleX: target->setLocalScale({sample(track.keys, t), target->localScale().y}); break;
        case AnimProperty::ScaleY: target->setLocalScale({target->localScale().x, sample(track.keys, t)}); break;
        case AnimProperty::Alpha: {
            const float a = sample(track.keys, t);
            if (auto* i = target->get<Image>()) i->setAlpha(a);
            if (auto* r = target->get<SpriteRenderer>()) r->setAlpha(a);
            if (auto* l = target->get<Label>()) l->setAlpha(a);
            break;
        }
        case AnimProperty::Shown: target->setShown(stepKey(track.keys, t).value > 0.5f); break;
        case AnimProperty::Sprite: {
            const std::string& sp = stepKey(track.keys, t).sprite;
            // This runs on every advance, and Image::setSprite drops a runtime picture, so a
            // picture set meanwhile is soon replaced.
            if (auto* i = target->get<Image>()) i->setSprite(sp);
            if (auto* r = target->get<SpriteRenderer>()) r->setSprite(sp);
            break;
        }
        }
    }
}

}  // namespace platform
