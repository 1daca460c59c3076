/*
 * Measures the window and sizes an interface object to cover it.
 */
#include "widgets/window_fit.h"

#include <algorithm>

#include "platform/loop/app.h"
#include "platform/scene/canvas.h"
#include "platform/scene/game_object.h"
#include "platform/ui/screen_space.h"

namespace widgets {

platform::SizeI windowOf(const platform::GameObject& o) {
    platform::World& app = o.app();
    const platform::SizeI s = app.screenSize();
    return s.w > 0 && s.h > 0 ? s : app.device().screenSize();
}

void CoverWindow::fit() {
    if (!object().hasRect()) return;
    const platform::Vec2 area = platform::rootRectSize(windowOf(object()));
    // The larger ratio covers both sides: for a 1600 x 900 design and a 2000 x 900 area, k is 1.25
    // and the object becomes 2000 x 1125.
    const float k = std::max(area.x / platform::kDesignWidth, area.y / platform::kDesignHeight);
    object().setSize({platform::kDesignWidth * k, platform::kDesignHeight * k});
}

}  // namespace widgets
