// What a press can reach. The frame loop hands a press to the topmost shown pressable component
// under the pointer (see platform/loop/app.h); the ui's Button is one.
#pragma once

namespace platform {

class Pressable {
public:
    virtual ~Pressable() = default;
    // Whether it acts on a press now. One that does not still keeps the press from what lies
    // beneath it, and the press selects nothing.
    virtual bool acceptsPress() const = 0;
    // Acts on the press.
    virtual void press() = 0;
};

}  // namespace platform
