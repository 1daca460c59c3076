// Translators of three-language labels ("English|Portuguese|Spanish"): placed on the object of
// the label they serve, they cut out the device language's part when the label is first shown.
// Translate serves plain labels, TranslateRich labels with markup; otherwise they are twins.
#pragma once

#include "widgets/language.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"

namespace widgets {

class LabelTranslator : public platform::Component {
public:
    using Language = widgets::Language;

    platform::Label* texto = nullptr;  // the label on this object, taken by Refresh
    Language systemLanguage = Language::English;

    void start() override {
        SetLanguage();
        Refresh();
    }
    // Chooses systemLanguage from the device's language.
    void SetLanguage();
    // Takes the label on this object and translates its current text. Code that writes a new
    // three-language text after the label was first shown calls this.
    void Refresh();
    void TranslateText(platform::Label* label) const;

protected:
    virtual bool serves(const platform::Label& label) const = 0;
};

class Translate : public LabelTranslator {
protected:
    bool serves(const platform::Label& label) const override { return !label.rich(); }
};

class TranslateRich : public LabelTranslator {
protected:
    bool serves(const platform::Label& label) const override { return label.rich(); }
};

}  // namespace widgets
