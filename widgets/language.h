// The three languages a label can carry, and how the device's language picks one of them
// (platform/base/language.h, which the phone stand-ins' sheets read too). The menus' translators
// and the bonus panels' prompts both read their texts through these.
#pragma once

#include "platform/base/language.h"

namespace widgets {

using platform::carriesLanguages;
using platform::Language;
using platform::languageForDevice;
using platform::translateText;

}  // namespace widgets
