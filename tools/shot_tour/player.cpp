/*
 * Looks objects up by path afresh on each call, so no object pointer is kept between calls and a
 * missing object gives false or an empty optional. The path form of tap does the lookup and hands
 * over to the object form, which presses one pixel and then checks who received the press.
 */
#include "tools/shot_tour/player.h"

#include "widgets/translate.h"
#include "platform/base/toolkit_log.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/button.h"

namespace tour {

bool tap(platform::App& app, platform::GameObject& object) {
    const std::string path = object.path();
    // Empty for a hidden object and also when centerPixel finds no pixel for a shown one; both end
    // in the same log line.
    const auto centre = object.isShown() ? platform::centerPixel(app, object) : std::nullopt;
    if (!centre) {
        platform::toolkitLog("Screenshot tour: " + path + " is not shown, so it was not tapped");
        return false;
    }
    const platform::GameObject* took = app.pressAt(*centre);
    // Compares addresses, so a press taken by a child or a parent of the object also counts as
    // missed.
    if (took != &object) {
        platform::toolkitLog("Screenshot tour: the tap on " + path + " went to " + (took ? took->path() : "nothing"));
        return false;
    }
    return true;
}

bool tap(platform::App& app, const std::string& path) {
    platform::GameObject* object = app.scene().find(path);
    if (!object) {
        platform::toolkitLog("Screenshot tour: there is no " + path + " to tap");
        return false;
    }
    return tap(app, *object);
}

bool shown(platform::App& app, const std::string& path) {
    const platform::GameObject* object = app.scene().find(path);
    return object && object->isShown();
}

bool tappable(platform::App& app, const std::string& path) {
    const platform::GameObject* object = app.scene().find(path);
    const platform::Button* button = object ? object->get<platform::Button>() : nullptr;
    return button && object->isShown() && button->interactable();
}

std::optional<std::string> promptSource(platform::App& app, const std::string& path) {
    const platform::GameObject* object = app.scene().find(path);
    const auto* prompt = object ? object->get<widgets::TranslatePrompt>() : nullptr;
    if (!prompt) return std::nullopt;
    return prompt->source();
}

}  // namespace tour
