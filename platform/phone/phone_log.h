// The stand-ins' diagnostics go to the app's debug log, one line at a time.
#pragma once

#include <string_view>

namespace phone {

void log(std::string_view line);

}  // namespace phone
