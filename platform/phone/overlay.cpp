/*
 * Builds the phone sheets' interface out of scene objects: openPanel finds or makes the shared
 * layer and puts a panel on it, and the add functions hang pieces under the parent they are given.
 * Those functions return the object they made, so pieces can be nested. No pointer to the layer is
 * kept between calls; it is looked up by name each time.
 */
#include "platform/phone/overlay.h"

#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace phone::overlay {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

GameObject& layer(platform::App& app) {
    platform::Scene& scene = app.scene();
    // The search is in the persistent root, so the layer must be kept across screens for a later
    // call to find it instead of making a second one.
    if (GameObject* existing = scene.persistentRoot().findChild(kLayerName)) return *existing;
    GameObject& obj = scene.createUi(kLayerName);
    auto& canvas = obj.add<platform::Canvas>(platform::CanvasMode::Overlay);
    canvas.setSortingOrder(kSortingOrder);
    obj.keepAcrossScreens();
    return obj;
}

Vec2 layerSize(platform::App& app) { return platform::rootRectSize(app.screenSize()); }

GameObject& openPanel(platform::App& app, const std::string& name, float dim) {
    GameObject& panel = layer(app).addUiChild(name);
    panel.stretchToParent();
    auto& backdrop = panel.add<platform::Image>("", Color{0.f, 0.f, 0.f, dim});
    // Set whatever `dim` is, so a faint backdrop shields the game as well as a dark one.
    backdrop.setBlocksPresses(true);
    return panel;
}

GameObject& addBox(GameObject& parent, const std::string& name, Vec2 size, Vec2 pos, Color color, float cornerRadius) {
    GameObject& box = parent.addUiChild(name, size);
    box.setAnchoredPosition(pos);
    auto& img = box.add<platform::Image>("", color);
    img.setCornerRadius(cornerRadius);
    img.setBlocksPresses(true);
    return box;
}

GameObject& addPicture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pos,
                       bool preserveAspect) {
    GameObject& pic = parent.addUiChild(name, size);
    pic.setAnchoredPosition(pos);
    auto& img = pic.add<platform::Image>(sprite);
    img.setPreserveAspect(preserveAspect);
    return pic;
}

GameObject& addText(GameObject& parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                    float fontSize, Color color, bool bold) {
    GameObject& obj = parent.addUiChild(name, size);
    obj.setAnchoredPosition(pos);
    auto& label = obj.add<platform::Label>(text, fontSize);
    label.setColor(color);
    label.setBold(bold);
    return obj;
}

GameObject& addButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                      Color color, std::function<void()> onPress, float fontSize) {
    GameObject& obj = parent.addUiChild(name, size);
    obj.setAnchoredPosition(pos);
    auto& img = obj.add<platform::Image>("", color);
    // A quarter of the height: a button 80 units high gets corners of radius 20.
    img.setCornerRadius(size.y * 0.25f);
    auto& button = obj.add<platform::Button>();
    button.setTintLook(Color{1.f, 1.f, 1.f, 1.f}, Color{0.8f, 0.8f, 0.8f, 1.f}, Color{0.6f, 0.6f, 0.6f, 0.5f});
    button.onClick(std::move(onPress));
    // With an empty text the button is a bare coloured box and has no "Text" child, so callers
    // must not count on finding one.
    if (!text.empty()) {
        GameObject& caption = obj.addUiChild("Text", size);
        caption.stretchToParent();
        auto& label = caption.add<platform::Label>(text, fontSize);
        label.setBold(true);
    }
    return obj;
}

}  // namespace phone::overlay
