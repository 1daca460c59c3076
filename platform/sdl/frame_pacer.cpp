#include "platform/sdl/frame_pacer.h"

namespace platform::sdl {

FramePacer::FramePacer(double fps, bool vsync)
    : period_(fps > 0.0 ? 1.0 / fps : 1.0 / 60.0),
      // Under vsync a frame a little early is the display's doing; waiting for it would miss a
      // refresh and halve the rate.
      minInterval_(vsync ? period_ * 0.9 : period_),
      vsync_(vsync) {}

double FramePacer::delayFor(double now) {
    if (due_ < 0.0) {
        due_ = now + minInterval_;
        return 0.0;
    }
    double wait = due_ - now;
    if (vsync_ && probed_ < kProbeFrames) {
        if (wait > 0.001) ++early_;
        if (++probed_ == kProbeFrames && early_ > kProbeFrames / 2) {
            vsync_ = false;
            minInterval_ = period_;
        }
    }
    // Advancing from the due time (not from when we woke) keeps the average rate exact; after a
    // long frame the cadence starts afresh instead of rushing to catch up.
    if (wait > 0.0) {
        due_ += minInterval_;
        return wait;
    }
    due_ = (now - due_ > period_) ? now + minInterval_ : due_ + minInterval_;
    return 0.0;
}

}  // namespace platform::sdl
