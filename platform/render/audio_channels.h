// The channel numbers of the backend's audio output, handed out to the sounds that play on
// them: a released number is used again before a new one is taken.
#pragma once

#include <vector>

namespace platform {

class AudioChannels {
public:
    int acquire() {
        ++inUse_;
        if (!free_.empty()) {
            const int c = free_.back();
            free_.pop_back();
            return c;
        }
        return next_++;
    }
    void release(int channel) {
        if (channel < 0) return;
        --inUse_;
        free_.push_back(channel);
    }
    int inUse() const { return inUse_; }

private:
    int next_ = 0;
    int inUse_ = 0;
    std::vector<int> free_;
};

}  // namespace platform
