#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/loop/app.h"

namespace platform {

Scene::Scene(App& app) : app_(app) {
    screenRoot_ = makeObject("<screen>");
    persistentRoot_ = makeObject("<persistent>");
}

Scene::~Scene() {
    // Children first, so their onDestroy still finds the roots.
    clearAll();
    unregister(*screenRoot_);
    unregister(*persistentRoot_);
}

std::unique_ptr<GameObject> Scene::makeObject(std::string name) {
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
    if (++s.generation == 0) s.generation = 1;
    ++liveCount_;
    return {index, s.generation};
}

void Scene::unregister(GameObject& obj) {
    const ObjectHandle h = obj.handle_;
    if (h.index < slots_.size() && slots_[h.index].generation == h.generation && slots_[h.index].object) {
        slots_[h.index].object = nullptr;
        freeSlots_.push_back(h.index);
        --liveCount_;
    }
}

GameObject* Scene::resolve(ObjectHandle h) const {
    if (!h || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

GameObject& Scene::create(std::string name) { return screenRoot_->addChild(std::move(name)); }

GameObject& Scene::createUi(std::string name, Vec2 size) { return screenRoot_->addUiChild(std::move(name), size); }

GameObject* Scene::find(std::string_view path) const {
    if (auto* o = screenRoot_->find(path)) return o;
    return persistentRoot_->find(path);
}

void Scene::requestDestroy(GameObject& obj) {
    if (obj.destroyPending_ || &obj == screenRoot_.get() || &obj == persistentRoot_.get()) return;
    obj.destroyPending_ = true;
    destroyQueue_.push_back(obj.handle_);
}

void Scene::endSubtree(GameObject& obj) {
    // onDestroy may request more destroys or start nothing that outlives the object: its
    // sequences are stopped right after.
    for (size_t i = 0; i < obj.components_.size(); ++i) obj.components_[i]->onDestroy();
    for (size_t i = 0; i < obj.children_.size(); ++i) endSubtree(*obj.children_[i]);
    app_.scheduler().stopOwnedBy(obj.handle_);
    unregister(obj);
}

void Scene::flushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(destroyQueue_);
        for (ObjectHandle h : batch) {
            GameObject* obj = resolve(h);
            if (!obj || !obj->parent_) continue;
            endSubtree(*obj);
            auto& siblings = obj->parent_->children_;
            auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == obj; });
            if (it != siblings.end()) {
                std::unique_ptr<GameObject> dying = std::move(*it);
                siblings.erase(it);
            }
        }
    }
}

void Scene::clearScreen() {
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
    if (build_) build_(root);
    return root;
}

}  // namespace platform
