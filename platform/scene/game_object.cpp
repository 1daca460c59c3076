/*
 * Implements the tree of screen objects: a parent owns its children through unique_ptr, and
 * `parent_` points back up without owning. Positions, sizes and world matrices are not stored but
 * worked out on each call by walking up the parents. The topmost object with a Canvas, where there
 * is one, ends that walk, taking its size from the window and its placement from the window and
 * camera. New objects and destroy requests go through the scene, sequences through the world's
 * scheduler.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/base/toolkit_log.h"
#include "platform/scene/canvas.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/sequence.h"
#include "platform/scene/world.h"

namespace platform {

GameObject* ObjectHandle::get() const {
    Scene* scene = Scene::current();
    return scene ? scene->resolve(*this) : nullptr;
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

World& GameObject::app() const { return scene_->app(); }

// --- tree ------------------------------------------------------------------------------------

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty steps are skipped, so "/a//b" finds the same object as "a/b". An empty path, or one of
// slashes only, finds nothing because `at` never leaves this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        at = at->findChild(step);
        if (!at) return nullptr;
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Goes depth first: a match far down under the first child wins over a second child of that name.
GameObject* GameObject::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* f = c->findDeep(name)) return f;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

std::string GameObject::path() const {
    std::string out;
    // Stops at the object without a parent, so the root's name is left out and the root's own path
    // is empty.
    for (const GameObject* o = this; o && o->parent_; o = o->parent_) out = out.empty() ? o->name_ : o->name_ + "/" + out;
    return out;
}

GameObject& GameObject::addChild(std::string name) {
    auto obj = scene_->makeObject(std::move(name));
    obj->parent_ = this;
    children_.push_back(std::move(obj));
    return *children_.back();
}

GameObject& GameObject::addUiChild(std::string name, Vec2 size) {
    GameObject& c = addChild(std::move(name));
    c.rect().sizeDelta = size;
    return c;
}

void GameObject::setParent(GameObject* newParent) {
    if (!newParent) newParent = &scene_->screenRoot();
    // An object without a parent is left where it is: no child list holds it, so there is no
    // ownership to move.
    if (newParent == parent_ || !parent_) return;
    // Climbing from the new parent meets this object if the move would put it under itself or a
    // descendant. Such a loop would cut the branch off from its root and make every upward walk
    // endless.
    for (const GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            toolkitLog("setParent: \"" + name_ + "\" cannot move under its own child");
            return;
        }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // `self` keeps the object alive between the two lists; erasing the slot while it still owned
    // the object would delete it. The local position is not adjusted, so the object may jump in
    // the world.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    // The index is the final place, counted with the object already taken out: in a b c d, moving
    // a to 2 gives b c a d.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == from) return;
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::destroy() { scene_->requestDestroy(*this); }

void GameObject::keepAcrossScreens() {
    // Climbs to the ancestor just below the root, so the whole branch moves and not this object
    // alone. A branch that is not under the screen root is left as it is.
    GameObject* top = this;
    while (top->parent_ && top->parent_->parent_) top = top->parent_;
    if (top->parent_ == &scene_->screenRoot()) top->setParent(&scene_->persistentRoot());
}

bool GameObject::survivesScreens() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top == &scene_->persistentRoot();
}

GameObject& GameObject::clone(GameObject* parent) const {
    if (!parent) parent = &scene_->screenRoot();
    GameObject& copy = parent->addChild(name_);
    // These are copied before any component, because attach() runs awake() at once and it may read
    // them. The children are cloned last, so awake() does not find them yet.
    copy.shownSelf_ = shownSelf_;
    copy.position_ = position_;
    copy.rotation_ = rotation_;
    copy.scale_ = scale_;
    copy.rect_ = rect_;
    for (auto& c : components_) {
        if (auto cc = c->clone()) {
            // The copy goes through its own lifecycle, even when the original has already started.
            cc->started_ = false;
            cc->shownSeen_ = false;
            copy.attach(std::move(cc));
        } else {
            toolkitLog("clone of \"" + name_ + "\": a component that cannot be copied was left out");
        }
    }
    for (auto& ch : children_) ch->clone(&copy);
    return copy;
}

// --- shown -------------------------------------------------------------------------------------

bool GameObject::isShown() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->shownSelf_) return false;
    return true;
}

// --- transform ---------------------------------------------------------------------------------

GameObject* GameObject::canvasAncestor() const {
    GameObject* found = nullptr;
    // Does not stop at the first hit: the topmost canvas counts, and one nested below it is laid
    // out like any other interface object.
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->get<Canvas>()) found = const_cast<GameObject*>(o);
    return found;
}

static bool isRootCanvas(const GameObject& o, const GameObject* rootCanvas) { return rootCanvas == &o; }

Vec2 GameObject::parentRectSize() const { return parent_ ? parent_->rectSize() : Vec2{}; }

Vec2 GameObject::parentPivot() const {
    const RectTransform* pr = parent_ ? parent_->rectOrNull() : nullptr;
    return pr ? pr->pivot : Vec2{0.5f, 0.5f};
}

Vec2 GameObject::localPosition() const {
    if (!rect_) return position_;
    if (isRootCanvas(*this, canvasAncestor())) return {};
    return rect_->pivotInParent(parentRectSize(), parentPivot());
}

void GameObject::setLocalPosition(Vec2 p) {
    if (!rect_) {
        position_ = p;
        return;
    }
    // Adds only the difference, so the share that comes from anchors and pivots need not be solved
    // for. This relies on the local position following anchoredPosition one for one.
    rect_->anchoredPosition = rect_->anchoredPosition + (p - localPosition());
}

Affine2 GameObject::worldMatrix() const {
    // The root canvas's placement replaces the whole chain: neither its parents' matrices nor its
    // own rotation and scale take part.
    if (get<Canvas>() && isRootCanvas(*this, canvasAncestor()))
        return get<Canvas>()->placement(app().screenSize(), app().mainCamera());
    const Affine2 local = Affine2::trs(localPosition(), rotation_, scale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

void GameObject::setWorldPosition(Vec2 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    setLocalPosition(parent_->worldMatrix().inverse().apply(p));
}

Vec2 GameObject::lossyScale() const {
    if (const Canvas* c = get<Canvas>(); c && isRootCanvas(*this, canvasAncestor())) {
        const Affine2 m = c->placement(app().screenSize(), app().mainCamera());
        return {m.a, m.d};
    }
    const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1.f, 1.f};
    // Rotation is left out, so below a turned object with unequal scales this only approximates
    // the true scale.
    return mul(ps, scale_);
}

// --- interface rectangle -----------------------------------------------------------------------

RectTransform& GameObject::rect() {
    // The first call makes this an interface object; from then on localPosition() works from the
    // rectangle and no longer reads `position_`.
    if (!rect_) rect_.emplace();
    return *rect_;
}

Vec2 GameObject::rectSize() const {
    if (!rect_) return {};
    if (get<Canvas>() && isRootCanvas(*this, canvasAncestor())) return rootRectSize(app().screenSize());
    return rect_->size(parentRectSize());
}

Rect GameObject::localRect() const {
    if (!rect_) return {};
    const Vec2 s = rectSize();
    // The pivot is the origin: 200 x 100 with pivot (0.5, 0) gives x -100, y 0.
    return {-rect_->pivot.x * s.x, -rect_->pivot.y * s.y, s.x, s.y};
}

void GameObject::setAnchors(Vec2 min, Vec2 max) {
    rect().anchorMin = min;
    rect().anchorMax = max;
}
void GameObject::setPivot(Vec2 pivot) { rect().pivot = pivot; }
void GameObject::setSize(Vec2 size) {
    // A size along a stretched axis is what the rectangle adds to its anchors' span.
    RectTransform& r = rect();
    const Vec2 parent = parentRectSize();
    // With anchors 0 to 1 in a parent 1000 wide, a size of 300 is stored as -700; with equal
    // anchors it is stored unchanged. The result fits the parent's present size and is not redone
    // when that changes.
    r.sizeDelta = {size.x - (r.anchorMax.x - r.anchorMin.x) * parent.x, size.y - (r.anchorMax.y - r.anchorMin.y) * parent.y};
}
void GameObject::setAnchoredPosition(Vec2 p) { rect().anchoredPosition = p; }
void GameObject::stretchToParent() { rect().stretch(); }

// --- components and sequences --------------------------------------------------------------------

void GameObject::attach(std::unique_ptr<Component> c) {
    // Must come before awake(), which may call object(). `ref` names the component and not its
    // slot in the list, so it stays valid if awake() attaches another and the vector grows.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    ref.awake();
}

// The owner is passed as a handle, the same one by which stopAllSequences() picks out what to
// stop.
SequenceId GameObject::startSequence(Sequence seq) { return app().scheduler().start(handle_, std::move(seq)); }
void GameObject::stopSequence(SequenceId id) { app().scheduler().stop(id); }
void GameObject::stopAllSequences() { app().scheduler().stopOwnedBy(handle_); }

}  // namespace platform
