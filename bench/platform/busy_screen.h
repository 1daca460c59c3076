// The busy screen both frame benchmarks measure, headless and in the window: 10 panels of 20
// images and 5 rich labels each under one canvas, every tenth image turned by a sequence.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"

namespace benchscreen {

inline platform::Sequence spin(platform::ObjectHandle o) {
    for (;;) {
        co_await platform::nextFrame();
        if (platform::GameObject* g = o.get()) g->setLocalRotation(g->localRotation() + 1.f);
    }
}

// Fills `canvas` with the panels; `sprite(panel, index)` names each image's picture.
inline void fillBusyPanels(platform::GameObject& canvas, const std::function<std::string(int, int)>& sprite) {
    using namespace platform;
    for (int p = 0; p < 10; ++p) {
        GameObject& panel = canvas.addUiChild("Panel" + std::to_string(p), {150.f, 800.f});
        panel.setAnchoredPosition({-700.f + p * 155.f, 0.f});
        for (int i = 0; i < 20; ++i) {
            GameObject& img = panel.addUiChild(std::to_string(i), {60.f, 36.f});
            img.setAnchors({0.5f, 1.f}, {0.5f, 1.f});
            img.setAnchoredPosition({0.f, -20.f - i * 38.f});
            img.add<Image>(sprite(p, i), Color{1.f, 1.f, 1.f, 0.9f}).setPreserveAspect(true);
            if (i == 0) img.add<Button>();
            if (i % 10 == 5) img.startSequence(spin(img.handle()));
        }
        for (int l = 0; l < 5; ++l) {
            GameObject& lab = panel.addUiChild("L" + std::to_string(l), {140.f, 30.f});
            lab.setAnchors({0.5f, 0.f}, {0.5f, 0.f});
            lab.setAnchoredPosition({0.f, 20.f + l * 32.f});
            std::string text = "<b>";
            text.append(std::to_string(p * 100 + l)).append("</b> credits");
            lab.add<Label>(text, 24.f).setRich(true);
        }
    }
}

}  // namespace benchscreen
