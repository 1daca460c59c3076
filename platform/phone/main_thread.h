// How the stand-ins answer later: work handed to the running app's main-thread queue, either for
// the next frame or after some seconds of frame time (virtual in tests).
#pragma once

#include <functional>

namespace phone {

// False (and logged) when no app is running, so the answer can never come.
bool postToMain(std::function<void()> task, double afterSeconds = 0.0);

}  // namespace phone
