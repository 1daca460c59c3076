// The scene: every live object, the open screen's root and the persistent root, handles, the
// passes of a frame over the tree, and the deferred destruction at the end of a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/current_instance.h"
#include "platform/scene/game_object.h"

namespace platform {

class World;

class Scene : public CurrentInstance<Scene> {
public:
    // The world this scene lives in (see world.h). The scene made last is the current one until
    // it goes, and then the one made before it is again.
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& app() const { return world_; }
    // Scene::current(): the scene that handles resolve in (ObjectHandle::get); nullptr once it
    // has begun to go.
    using CurrentInstance<Scene>::current;

    // The invisible roots: objects of the open screen live under screenRoot(), objects that
    // survive screen changes under persistentRoot().
    GameObject& screenRoot() { return *screenRoot_; }
    GameObject& persistentRoot() { return *persistentRoot_; }

    // A new top-level object of the open screen.
    GameObject& create(std::string name);
    GameObject& createUi(std::string name, Vec2 size = {100.f, 100.f});

    // A path from a top-level object ("m", "Manager/ImageParent/3"); the open screen is searched
    // first, then the surviving objects. Hidden objects are found too.
    GameObject* find(std::string_view path) const;

    // nullptr when the object has been destroyed.
    GameObject* resolve(ObjectHandle h) const;

    // --- the frame loop's passes ---------------------------------------------------------------
    // onShown/onHidden of components whose shown state changed, then start() of those shown for
    // the first time.
    void lifecyclePass();
    // update() of the started components of shown objects.
    void updatePass();
    // Runs the destruction requested during this frame.
    void flushDestroyed();
    // Ends every object of the open screen at once (screen change).
    void clearScreen();
    // Ends and frees one object and everything below it at once (an object built aside and
    // looked at within one call, which nothing else may see).
    void removeNow(GameObject& obj);
    // Ends every object, surviving ones included (shutdown).
    void clearAll();

    // Every object currently registered, for the frame loop's passes.
    std::size_t liveCount() const { return liveCount_; }

private:
    friend class GameObject;
    std::unique_ptr<GameObject> makeObject(std::string name);
    ObjectHandle registerObject(GameObject* obj);
    void unregister(GameObject& obj);       // the subtree's objects become stale
    void endSubtree(GameObject& obj);       // onDestroy, sequences, handles
    void requestDestroy(GameObject& obj);

    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 0;
    };
    World& world_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::vector<ObjectHandle> destroyQueue_;
    std::unique_ptr<GameObject> screenRoot_;
    std::unique_ptr<GameObject> persistentRoot_;
};

// A panel template made by a builder: each instantiate() gives a fresh subtree. The builder
// receives the new top-level object (already named and placed) and fills it.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& name() const { return name_; }
    // A new instance under `parent` (nullptr = the open screen's root), at the parent's origin
    // without rotation.
    GameObject& instantiate(Scene& scene, GameObject* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

}  // namespace platform
