#include "widgets/translate.h"

#include "platform/loop/app.h"
#include "platform/scene/game_object.h"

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

}  // namespace widgets
