// What the browser build shows its tests, as JSON read from the page:
//   Module.ccall('vm_test_state', 'string')            the open screen, window size, sound
//                                                      setting and the engine's credit counts
//   Module.ccall('vm_center_of', 'string', ['string', 'string'], ['Canvas', 'Play'])
//                                                      where a press on the object of that name
//                                                      under that top-level object lands, in
//                                                      window pixels ({} when it is not shown)
//   Module.ccall('vm_texts_under', 'string', ['string'], ['PhoneOverlay'])
//                                                      the texts of the shown labels under that
//                                                      top-level object, in the tree's order
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/game_manager.h"
#include "platform/loop/app.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_space.h"
#include "play/g_manager.h"

namespace {

const char* answer(const nlohmann::json& value) {
    static std::string text;
    text = value.dump();
    return text.c_str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vm_test_state() {
    nlohmann::json state = nlohmann::json::object();
    if (platform::App* app = platform::App::current()) {
        state["screen"] = app->currentScreen();
        state["frames"] = app->frameCount();
        const platform::SizeI size = app->screenSize();
        state["width"] = size.w;
        state["height"] = size.h;
        const platform::PixelRect safe = app->device().safeArea();
        state["safeArea"] = {safe.x, safe.y, safe.w, safe.h};  // origin bottom left
    }
    if (app::GameManager* gm = app::GameManager::find()) {
        const engine::SlotData& data = gm->slot.data;
        state["soundOff"] = gm->soundOff();
        state["credit"] = data.credit;
        state["bet"] = data.bet;
        state["lines"] = data.lines;
        state["creditIn"] = data.creditIn;    // bet since the page loaded
        state["creditOut"] = data.creditOut;  // paid since the page loaded
        state["lastPrize"] = data.slotPrize;
        state["spins"] = gm->slot.hands;  // since the page loaded
    }
    // The play screen: the credit its plate shows, and whether a spin is being presented.
    if (platform::App* app = platform::App::current()) {
        if (platform::GameObject* manager = app->scene().find("Manager")) {
            if (auto* g = manager->get<play::gManager>()) state["presenting"] = g->presenting();
            if (platform::GameObject* plate = manager->findDeep("CreditPlate"))
                if (auto* label = plate->get<platform::Label>()) state["creditPlate"] = label->text();
        }
    }
    return answer(state);
}

namespace {

void collectTexts(const platform::GameObject& object, nlohmann::json& into) {
    if (!object.isShown()) return;
    if (const auto* label = object.get<platform::Label>(); label && !label->text().empty()) into.push_back(label->text());
    for (int i = 0; i < object.childCount(); ++i) collectTexts(*object.child(i), into);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vm_texts_under(const char* root) {
    nlohmann::json texts = nlohmann::json::array();
    platform::App* app = platform::App::current();
    if (const platform::GameObject* top = app && root ? app->scene().find(root) : nullptr) collectTexts(*top, texts);
    return answer(texts);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vm_center_of(const char* root, const char* name) {
    nlohmann::json at = nlohmann::json::object();
    platform::App* app = platform::App::current();
    const platform::GameObject* top = app && root ? app->scene().find(root) : nullptr;
    const platform::GameObject* object = top && name ? top->findDeep(name) : nullptr;
    if (object && object->isShown()) {
        if (const auto c = platform::centerPixel(*app, *object)) {
            at["x"] = c->x;
            at["y"] = c->y;
        }
    }
    return answer(at);
}
