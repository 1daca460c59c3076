/*
 * Cuts a label's text to the device's language: the base translator overwrites the label with the
 * part it chose, while TranslatePrompt cuts from a kept source and so can change language later.
 */
#include "widgets/translate.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace widgets {

void LabelTranslator::SetLanguage() {
    systemLanguage = widgets::languageForDevice(app().device().language());
}

void LabelTranslator::Refresh() {
    texto = object().get<platform::Label>();
    if (texto && !serves(*texto)) texto = nullptr;  // a plain translator does not touch a rich label
    TranslateText(texto);
}

void LabelTranslator::TranslateText(platform::Label* label) const {
    if (!label) return;
    std::string part = widgets::translateText(label->text(), systemLanguage);
    if (part != label->text()) label->setText(std::move(part));
}

void TranslatePrompt::Refresh() {
    SetLanguage();
    texto = object().get<platform::Label>();
    if (!texto) return;
    if (widgets::carriesLanguages(texto->text())) source_ = texto->text();
    // Until a text with several languages has been given, the label stays as it is.
    if (source_.empty()) return;
    texto->setText(widgets::translateText(source_, systemLanguage));
}

}  // namespace widgets
