// Behaviour attached to a screen object. The frame loop calls the hooks; a component never
// outlives its object.
#pragma once

#include <memory>

namespace platform {

class GameObject;
class Sequence;
class World;
struct SequenceId;

class Component {
public:
    virtual ~Component() = default;

    GameObject& object() const { return *object_; }
    // The world its object lives in (see world.h).
    World& app() const;

    // A switched-off component gets no hooks and, for the drawing kinds, draws nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool started() const { return started_; }

    // Starts a timed sequence owned by this component's object (see sequence.h).
    SequenceId startSequence(Sequence seq);

    // Called once, right after the component is attached to its object ("when the object is
    // created"): look-ups that must happen before the object is ever shown go here.
    virtual void awake() {}
    // Called once, in the first frame in which the object is shown (and this component enabled).
    virtual void start() {}
    // Called every frame while the object is shown, after start().
    virtual void update() {}
    // Called each time the object goes from hidden to shown, before start() on the first time.
    virtual void onShown() {}
    virtual void onHidden() {}
    // Called when the object is destroyed (at the end of the frame of the destroy request).
    virtual void onDestroy() {}

    // A copy for a cloned object, or nullptr when this kind cannot be copied (the clone then
    // goes without it). The toolkit's own kinds copy themselves.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool shownSeen_ = false;  // last shown state the lifecycle pass saw
};

// Gives a copyable component kind its clone() for free.
template <class Derived>
class CloneableComponent : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
