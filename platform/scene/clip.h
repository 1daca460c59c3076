// Cuts what an interface object's children draw to the object's own rectangle: a reel's window
// shows the turning icons only inside it. The cut is the rectangle's axis-aligned box in window
// pixels (a turned object cuts to the box round it); clips nest, each inside the one above.
// A press outside the cut does not reach a control inside it.
#pragma once

#include "platform/scene/component.h"

namespace platform {

class ClipChildren : public CloneableComponent<ClipChildren> {};

}  // namespace platform
