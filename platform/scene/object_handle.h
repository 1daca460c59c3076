// A reference to a screen object that may since have been destroyed: resolve it through the
// Scene (or `get()`), which answers nullptr for a stale handle.
#pragma once

#include <cstdint>

namespace platform {

class GameObject;

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no object
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
    GameObject* get() const;  // in the current scene (Scene::current())
};

}  // namespace platform
