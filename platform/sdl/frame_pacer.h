// Paces the window's frames at a steady rate by sleeping, never by spinning, so an idle menu
// costs little CPU. With vsync the display paces the frames and the pacer only steps in when
// the frames come far too fast (a driver that claims vsync but does not wait).
#pragma once

namespace platform::sdl {

class FramePacer {
public:
    FramePacer(double fps, bool vsync);

    // Given the clock now (seconds), how long to sleep before the next frame starts.
    double delayFor(double now);

    double period() const { return period_; }
    // False once the frames showed that vsync does not hold them back (most of the first
    // kProbeFrames came early); the pacer then keeps the full 60 fps cap itself.
    bool trustsVsync() const { return vsync_; }

    static constexpr int kProbeFrames = 120;

private:
    double period_;
    double minInterval_;
    bool vsync_;
    int probed_ = 0;
    int early_ = 0;
    double due_ = -1.0;  // when the next frame may start; negative before the first
};

}  // namespace platform::sdl
