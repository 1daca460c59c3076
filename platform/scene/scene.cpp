/*
 * Keeps the tree of screen objects under two roots, hands out slot-and-generation handles, and
 * walks the tree for the frame loop. Objects enter through makeObject, which registers them. They
 * leave through endSubtree, which runs onDestroy, stops their sequences and makes their handles
 * stale before the caller frees the memory. A requested destroy only queues a handle until
 * flushDestroyed, whereas removeNow, clearScreen and clearAll end objects within the call.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/scheduler.h"
#include "platform/scene/world.h"

namespace platform {

Scene::Scene(World& world) : world_(world) {
    screenRoot_ = makeObject("<screen>");
    persistentRoot_ = makeObject("<persistent>");
}

Scene::~Scene() {
    // No longer current: anything resolved from here on answers nullptr instead of reaching a
    // scene half gone.
    stopBeingCurrent();
    // Children first, so their onDestroy still finds the roots.
    clearAll();
    // clearAll empties the roots but leaves them registered, so their own handles are dropped
    // here.
    unregister(*screenRoot_);
    unregister(*persistentRoot_);
}

std::unique_ptr<GameObject> Scene::makeObject(std::string name) {
    // A plain new, because the constructor is private and std::make_unique could not reach it.
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
    obj->handle_ = registerObject(obj.get());
    return obj;
}

ObjectHandle Scene::registerObject(GameObject* obj) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = obj;
    // Taking a slot raises its generation, so handles to the previous occupant stop matching: if
    // slot 3 was freed at generation 1, its next object gets {3, 2} and {3, 1} goes stale. On
    // overflow the count skips 0, which means no object.
    if (++s.generation == 0) s.generation = 1;
    ++liveCount_;
    return {index, s.generation};
}

void Scene::unregister(GameObject& obj) {
    const ObjectHandle h = obj.handle_;
    // A second call for the same object does nothing; otherwise its slot would be listed as free
    // twice and two objects could share it.
    if (h.index < slots_.size() && slots_[h.index].generation == h.generation && slots_[h.index].object) {
        slots_[h.index].object = nullptr;
        freeSlots_.push_back(h.index);
        --liveCount_;
    }
}


GameObject* Scene::resolve(ObjectHandle h) const {
    if (!h || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    // A freed slot keeps its generation until it is reused; in that time the handle still matches,
    // but the stored pointer is null, so the answer is nullptr either way.
    return s.generation == h.generation ? s.object : nullptr;
}

GameObject& Scene::create(std::string name) { return screenRoot_->addChild(std::move(name)); }

GameObject& Scene::createUi(std::string name, Vec2 size) { return screenRoot_->addUiChild(std::move(name), size); }

GameObject* Scene::find(std::string_view path) const {
    if (auto* o = screenRoot_->find(path)) return o;
    return persistentRoot_->find(path);
}

void Scene::requestDestroy(GameObject& obj) {
    // The pending flag keeps an object from being queued twice, and the roots cannot be destroyed
    // this way.
    if (obj.destroyPending_ || &obj == screenRoot_.get() || &obj == persistentRoot_.get()) return;
    obj.destroyPending_ = true;
    destroyQueue_.push_back(obj.handle_);
}

// For A with child B the order is A's onDestroy, B's onDestroy, then B's sequences and handle,
// then A's. A parent's handle thus still resolves in this scene while its children end. Nothing is
// freed here; the caller must take the object out of its parent's list.
void Scene::endSubtree(GameObject& obj) {
    // onDestroy may request more destroys or start nothing that outlives the object: its
    // sequences are stopped right after.
    for (size_t i = 0; i < obj.components_.size(); ++i) obj.components_[i]->onDestroy();
    for (size_t i = 0; i < obj.children_.size(); ++i) endSubtree(*obj.children_[i]);
    world_.scheduler().stopOwnedBy(obj.handle_);
    unregister(obj);
}

// --- the frame loop's passes --------------------------------------------------------------------

void Scene::lifecyclePass() {
    // onShown of all of an object's components before any start(), so a start() that plays an
    // animator state is not undone by that animator's restart on showing.
    struct Walk {
        static void visit(GameObject& o, bool parentShown) {
            const bool shown = parentShown && o.shownSelf_;
            // Indexed with the size read again each time, because a callback may add components
            // and a reallocation would invalidate iterators.
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                const bool active = shown && c.enabled();
                if (active && !c.shownSeen_) {
                    c.shownSeen_ = true;
                    c.onShown();
                } else if (!active && c.shownSeen_) {
                    c.shownSeen_ = false;
                    c.onHidden();
                }
            }
            if (shown)
                for (size_t i = 0; i < o.components_.size(); ++i) {
                    Component& c = *o.components_[i];
                    // `shown` was worked out before the callbacks ran, and one of them may have
                    // hidden this object or a parent. isShown() asks again; a component passed
                    // over keeps started_ false and gets its chance in a later pass.
                    if (c.enabled() && !c.started_ && o.isShown()) {
                        c.started_ = true;
                        c.start();
                    }
                }
            // Children are visited even below a hidden object, since their components still need
            // onHidden. updatePass can stop at a hidden object instead.
            for (size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i], shown);
        }
    };
    Walk::visit(*screenRoot_, true);
    Walk::visit(*persistentRoot_, true);
}

void Scene::updatePass() {
    struct Walk {
        static void visit(GameObject& o) {
            if (!o.shownSelf_) return;
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                // A component hidden by an earlier update this frame is not updated.
                if (c.enabled() && c.started_ && o.shownSelf_) c.update();
            }
            for (size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
        }
    };
    Walk::visit(*screenRoot_);
    Walk::visit(*persistentRoot_);
}

void Scene::flushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        // An onDestroy may queue further objects. Swapping keeps the batch unchanged while it is
        // walked, and the outer loop picks up the new requests in the same flush.
        batch.swap(destroyQueue_);
        for (ObjectHandle h : batch) {
            GameObject* obj = resolve(h);
            // When a parent and its child are both queued, parent first, the child has already
            // ended with it and its handle resolves to nullptr here.
            if (!obj || !obj->parent_) continue;
            endSubtree(*obj);
            auto& siblings = obj->parent_->children_;
            auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == obj; });
            if (it != siblings.end()) {
                // Ownership moves out before the erase, so the object's destructor runs at the end
                // of this block, when the sibling list is whole again.
                std::unique_ptr<GameObject> dying = std::move(*it);
                siblings.erase(it);
            }
        }
    }
}

// References to the object dangle once this returns. A destroy request already queued for it does
// no harm, as its handle is stale by the time of the flush.
void Scene::removeNow(GameObject& obj) {
    if (!obj.parent_) return;
    endSubtree(obj);
    auto& siblings = obj.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &obj; });
    if (it != siblings.end()) {
        std::unique_ptr<GameObject> dying = std::move(*it);
        siblings.erase(it);
    }
}

void Scene::clearScreen() {
    // All top-level objects are ended before any is freed, so one object's onDestroy can still
    // touch the memory of another.
    for (size_t i = 0; i < screenRoot_->children_.size(); ++i) endSubtree(*screenRoot_->children_[i]);
    screenRoot_->children_.clear();
}

void Scene::clearAll() {
    clearScreen();
    for (size_t i = 0; i < persistentRoot_->children_.size(); ++i) endSubtree(*persistentRoot_->children_[i]);
    persistentRoot_->children_.clear();
    destroyQueue_.clear();
}

GameObject& Template::instantiate(Scene& scene, GameObject* parent) const {
    GameObject& root = parent ? parent->addChild(name_) : scene.create(name_);
    // Without a builder the result is just an empty object of that name.
    if (build_) build_(root);
    return root;
}

}  // namespace platform
