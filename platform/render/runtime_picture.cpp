#include "platform/render/runtime_picture.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/base/toolkit_log.h"

namespace platform {
namespace {

constexpr const char* kPrefix = "runtime:";

struct Registry {
    std::map<std::string, const Picture*> pictures;
    std::vector<Backend*> backends;
    std::uint64_t nextSlot = 1;
    std::uint64_t nextGeneration = 1;
};
Registry& registry() {
    // Never destroyed: a picture held by a static may be let go after the registry's turn.
    static Registry* r = new Registry;
    return *r;
}

void tellBackends(const std::string& sprite, const Picture* picture) {
    // A copy: a backend may not attach or detach while it is told, but be safe if one does.
    const std::vector<Backend*> backends = registry().backends;
    for (Backend* b : backends) b->updateRuntimePicture(sprite, picture);
}

}  // namespace

std::uint64_t newRuntimePictureSlot() { return registry().nextSlot++; }

std::shared_ptr<const RuntimePicture> RuntimePicture::make(std::shared_ptr<const Picture> picture,
                                                           std::uint64_t slot) {
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgb.size() != static_cast<std::size_t>(picture->width) * picture->height * 3) {
        toolkitLog("Runtime picture refused: empty, or its pixels do not match its size");
        return nullptr;
    }
    // The generation counts across all slots, so two holders of one slot (an image and its
    // copy) never make the same name.
    std::string sprite = kPrefix + std::to_string(slot) + ":" + std::to_string(registry().nextGeneration++);
    return std::make_shared<const RuntimePicture>(Token{}, std::move(sprite), std::move(picture));
}

RuntimePicture::RuntimePicture(Token, std::string sprite, std::shared_ptr<const Picture> picture)
    : sprite_(std::move(sprite)), picture_(std::move(picture)) {
    registry().pictures[sprite_] = picture_.get();
    tellBackends(sprite_, picture_.get());
}

RuntimePicture::~RuntimePicture() {
    registry().pictures.erase(sprite_);
    tellBackends(sprite_, nullptr);
}

bool isRuntimePictureName(const std::string& sprite) { return sprite.rfind(kPrefix, 0) == 0; }

const Picture* findRuntimePicture(const std::string& sprite) {
    auto& pictures = registry().pictures;
    auto it = pictures.find(sprite);
    return it == pictures.end() ? nullptr : it->second;
}

std::size_t runtimePictureCount() { return registry().pictures.size(); }

void attachRuntimePictures(Backend& backend) {
    auto& r = registry();
    if (std::find(r.backends.begin(), r.backends.end(), &backend) != r.backends.end()) return;
    r.backends.push_back(&backend);
    for (const auto& [sprite, picture] : r.pictures) backend.updateRuntimePicture(sprite, picture);
}

void detachRuntimePictures(Backend& backend) {
    auto& b = registry().backends;
    b.erase(std::remove(b.begin(), b.end(), &backend), b.end());
}

}  // namespace platform
