// The pause before an ad that failed to load is asked for again: 30 s at first, doubling with
// each failure in a row up to 4 minutes, and back to 30 s once a load succeeds. The ads services
// ask apps to wait like this rather than retry at once or give up for the rest of the run.
#pragma once

#include <algorithm>

namespace credits {

class RetryBackoff {
public:
    static constexpr double kFirstSeconds = 30.0;
    static constexpr double kMaxSeconds = 240.0;

    // The pause to wait now; the next one is twice as long.
    double next() {
        const double d = delay_;
        delay_ = std::min(delay_ * 2.0, kMaxSeconds);
        return d;
    }
    void reset() { delay_ = kFirstSeconds; }

private:
    double delay_ = kFirstSeconds;
};

}  // namespace credits
