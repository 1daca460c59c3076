// Screen objects: the scene tree.
//
// An object owns its children and its components. It is shown when its own flag and every
// parent's flag are on. Interface objects carry a RectTransform (layout units, see
// rect_transform.h); their local position then comes from their anchors. Objects are destroyed
// at the end of the frame in which destroy() was called, so references stay valid until then;
// code that keeps a reference across frames keeps an ObjectHandle and resolves it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/rect_transform.h"

namespace platform {

class Scene;
class World;
class Sequence;
struct SequenceId;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // --- identity -------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    ObjectHandle handle() const { return handle_; }
    Scene& scene() const { return *scene_; }
    // The world the object lives in (see world.h): the running app as the scene sees it.
    World& app() const;

    // --- tree -------------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;  // nullptr when out of range
    // The first direct child of that name.
    GameObject* findChild(std::string_view name) const;
    // A path of names below this object, such as "Panel/Kettle/3"; nullptr when any step is
    // missing. Hidden objects are found too.
    GameObject* find(std::string_view path) const;
    // The first object of that name anywhere below (depth first).
    GameObject* findDeep(std::string_view name) const;
    int siblingIndex() const;
    // Path of names from the top-level object down to this one ("Panel/Kettle/3").
    std::string path() const;

    // A new empty child, last among the children.
    GameObject& addChild(std::string name);
    // A new interface child with a rectangle (anchors and pivot centred, the given size).
    GameObject& addUiChild(std::string name, Vec2 size = {100.f, 100.f});
    // Moves this object under `newParent` (nullptr = the open screen's root), keeping its local
    // transform.
    void setParent(GameObject* newParent);
    void setSiblingIndex(int index);

    // Destroyed at the end of this frame, with its children, components and sequences.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // Moves the object's top-level ancestor under the persistent root: it survives screen
    // changes from now on.
    void keepAcrossScreens();
    bool survivesScreens() const;

    // A deep copy of this subtree (components that can clone themselves, see Component::clone)
    // placed under `parent` (nullptr = the open screen's root). Button handlers are copied as
    // they are; templates built by a function (see Template in scene.h) avoid that question.
    GameObject& clone(GameObject* parent = nullptr) const;

    // --- shown --------------------------------------------------------------------------------
    void show() { setShown(true); }
    void hide() { setShown(false); }
    void setShown(bool shown) { shownSelf_ = shown; }
    bool shownSelf() const { return shownSelf_; }
    // Shown on screen: this object's flag and every parent's.
    bool isShown() const;

    // --- transform ----------------------------------------------------------------------------
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 p);
    float localRotation() const { return rotation_; }  // degrees, counter-clockwise
    void setLocalRotation(float degrees) { rotation_ = degrees; }
    Vec2 localScale() const { return scale_; }
    void setLocalScale(Vec2 s) { scale_ = s; }

    // From this object's space to world space (window pixels for an interface object under a
    // canvas drawn over the display, scene units otherwise).
    Affine2 worldMatrix() const;
    Vec2 worldPosition() const { return worldMatrix().apply({0.f, 0.f}); }
    void setWorldPosition(Vec2 p);
    float worldRotation() const { return worldMatrix().rotationDegrees(); }
    // The product of the scales from the canvas (or the scene) down to this object.
    Vec2 lossyScale() const;

    // --- interface rectangle -----------------------------------------------------------------
    bool hasRect() const { return rect_.has_value(); }
    // Makes this an interface object when it was not one.
    RectTransform& rect();
    const RectTransform* rectOrNull() const { return rect_ ? &*rect_ : nullptr; }
    // Size of the rectangle in layout units (zero for an object without one).
    Vec2 rectSize() const;
    // The rectangle in the object's own space (pivot at the origin).
    Rect localRect() const;
    // Convenience setters of the common cases.
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setSize(Vec2 size);
    void setAnchoredPosition(Vec2 p);
    void stretchToParent();

    // --- components ---------------------------------------------------------------------------
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object or the first below it (depth first) that carries a T.
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- sequences ----------------------------------------------------------------------------
    // Starts a timed sequence owned by this object; it ends when the object ends.
    SequenceId startSequence(Sequence seq);
    void stopSequence(SequenceId id);
    void stopAllSequences();

private:
    friend class Scene;  // the frame's passes walk the tree directly
    GameObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> c);
    GameObject* canvasAncestor() const;  // the root canvas this object is drawn on
    Vec2 parentRectSize() const;
    Vec2 parentPivot() const;

    Scene* scene_;
    std::string name_;
    ObjectHandle handle_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool shownSelf_ = true;
    bool destroyPending_ = false;
    Vec2 position_{0.f, 0.f};  // used when there is no rectangle
    float rotation_ = 0.f;
    Vec2 scale_{1.f, 1.f};
    std::optional<RectTransform> rect_;
};

// A typed reference to a component that may have died with its object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : ptr_(component), handle_(component ? component->object().handle() : ObjectHandle{}) {}
    T* get() const { return ptr_ && handle_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace platform
