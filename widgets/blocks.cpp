/*
 * Builds interface objects under a given parent; the builders return the new object so that
 * callers can hang more on it. Pictures, labels and the credit plate start from a placed box and
 * add their components to it, while the veil starts from an object stretched over its parent. A
 * label's text or the requested kind decides its translator.
 */
#include "widgets/blocks.h"

#include "assets/art_names.h"
#include "assets/palette.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "widgets/language.h"
#include "widgets/translate.h"

namespace widgets {

using platform::GameObject;

const char* fontAsset(Font f) {
    switch (f) {
        case Font::Display: return "fonts/display.ttf";
        case Font::Body: return "fonts/body.ttf";
        case Font::BodyBold: return "fonts/body-bold.ttf";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new Font is left out.
    return "";
}

GameObject& fill(GameObject& parent, const std::string& name) {
    GameObject& o = parent.addUiChild(name);
    o.stretchToParent();
    return o;
}

GameObject& box(GameObject& parent, const std::string& name, const Place& p) {
    GameObject& o = parent.addUiChild(name);
    // Both anchors are the same point, so the size stays p.size rather than following the
    // parent's.
    o.setAnchors(p.anchor, p.anchor);
    o.setPivot({0.5f, 0.5f});
    o.setSize(p.size);
    o.setAnchoredPosition(p.pos);
    return o;
}

GameObject& picture(GameObject& parent, const std::string& name, const std::string& sprite, const Place& p,
                    bool preserveAspect) {
    GameObject& o = box(parent, name, p);
    o.add<platform::Image>(sprite).setPreserveAspect(preserveAspect);
    return o;
}

void addTranslator(GameObject& labelObject, const std::string& text, Translator kind) {
    // Prompt is tested first, so its text is never examined.
    if (kind == Translator::Prompt) labelObject.add<TranslatePrompt>();
    else if (widgets::carriesLanguages(text)) labelObject.add<Translate>();
}

GameObject& label(GameObject& parent, const std::string& name, const std::string& text, const Place& p,
                  const TextStyle& style, Translator translator) {
    GameObject& o = box(parent, name, p);
    auto& l = o.add<platform::Label>(text, style.size);
    l.setColor(style.color);
    l.setFont(fontAsset(style.font));
    l.setAlign(style.align);
    l.setWrap(style.wrap);
    // At size 40 the default floor of 0.55 lets the text shrink to 22.
    if (!style.wrap) l.setFitFloor(style.fitFloor);
    addTranslator(o, text, translator);
    return o;
}

// The object must carry a Label, since the pointer is dereferenced untested.
platform::Label& labelOf(GameObject& labelObject) { return *labelObject.get<platform::Label>(); }

GameObject& veil(GameObject& parent, const std::string& name) {
    GameObject& o = fill(parent, name);
    o.add<platform::Image>("", palette::dim).setBlocksPresses(true);
    return o;
}

GameObject& creditPlate(GameObject& parent, const std::string& name, const Place& p, const std::string& valueName) {
    // The plate's picture is 520 x 110 with its coin at the left; the credit goes from 110 to 500.
    GameObject& plate = box(parent, name, p);
    plate.add<platform::Image>(art::kCreditPlate);
    // Horizontal measures scale with the width alone: a plate 260 wide gives k = 0.5, so the
    // label's centre lies 152.5 from the left edge and its width is 185.
    const float k = p.size.x / 520.f;
    label(plate, valueName, "0", {{0.f, 0.5f}, {(110.f + 500.f) * 0.5f * k, 0.f}, {370.f * k, p.size.y}},
          {.size = p.size.y * 0.5f, .color = palette::textMoney, .align = platform::TextAlign::Right, .wrap = false});
    return plate;
}

}  // namespace widgets
