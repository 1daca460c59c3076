// The small markup of rich labels: <b>..</b>, <color=#rrggbb>..</color> and
// <color=#rrggbbaa>..</color>, nestable. Anything else, a malformed tag included, is text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/backend.h"

namespace platform {

// Runs of the text in order, each with the colour and weight in force; `base` gives them where
// no tag says otherwise. Neighbouring runs of the same look are merged.
std::vector<TextRun> parseRichText(std::string_view text, Color base, bool baseBold = false);

// The text without its markup.
std::string stripRichText(std::string_view text);

// "#rgb", "#rrggbb" or "#rrggbbaa", or one of the few names (red, white, black, yellow, green,
// blue, orange); false when it is none of them.
bool parseColor(std::string_view colorText, Color& out);

}  // namespace platform
