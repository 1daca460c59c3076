// Translators of three-language labels ("English|Portuguese|Spanish"): placed on the object of
// the label they serve, they cut out the device language's part when the label is first shown,
// and again on Refresh after code wrote a new three-language text. One family for every screen:
//   Translate        plain labels; the language is chosen when the label is first shown, so a
//                    Refresh before that reads English (the menus, the store, the play screen,
//                    the bonus panels' captions)
//   TranslateRich    its twin for labels with markup
//   TranslatePrompt  any label; keeps the last three-language text it was given and chooses the
//                    language again on each Refresh, so a prompt a screen rewrites before it is
//                    first shown reads in the player's language too (the bonus panels' prompts)
// widgets::label (blocks.h) puts the right one on each label it makes.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/label.h"
#include "widgets/language.h"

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
    virtual void Refresh();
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

class TranslatePrompt : public LabelTranslator {
public:
    // The device's language now, applied to the text last given with bars: a label already cut
    // to one language keeps its source, new text with bars replaces it.
    void Refresh() override;
    // The text last given, all three languages.
    const std::string& source() const { return source_; }

protected:
    bool serves(const platform::Label&) const override { return true; }

private:
    std::string source_;
};

}  // namespace widgets
