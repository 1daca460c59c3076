// The component that an object of the scene carries under a name the game gives it ("m",
// "Manager"): how a screen reaches the app-wide manager or the play screen when it is first shown.
// The scene tree owns such an instance, so it is looked up where it lives rather than kept in a
// static; platform/base/current_instance.h says which instances are reached which way.
#pragma once

#include <string_view>

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

// The T on the object at `path` (a top-level name, found as Scene::find finds it), or nullptr
// when there is no such object or it carries no T.
template <class T>
T* componentOn(const Scene& scene, std::string_view path) {
    GameObject* o = scene.find(path);
    return o ? o->get<T>() : nullptr;
}

// The same in the running app's scene; nullptr when no app runs.
template <class T>
T* componentOn(std::string_view path) {
    App* app = App::current();
    return app ? componentOn<T>(app->scene(), path) : nullptr;
}

}  // namespace platform
