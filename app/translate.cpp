/*
 * Swaps a label's text for its part in the device's language; SetLanguage has to come before
 * Refresh, which translates with the systemLanguage already stored.
 */
#include "app/translate.h"

#include "platform/app.h"
#include "platform/game_object.h"

namespace app {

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
    // Skips setText when translation changes nothing, as on a repeated Refresh.
    if (part != label->text()) label->setText(std::move(part));
}

}  // namespace app
