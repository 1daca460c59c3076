// Audio output of headless runs: nothing is heard; every play and stop is recorded with the
// virtual time, and a channel plays for its clip's duration on that clock.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/render/backend.h"

namespace platform {

struct AudioEvent {
    enum class Kind { Play, Stop } kind = Kind::Play;
    std::string clip;  // empty for a stop
    int channel = 0;
    bool loop = false;
    double time = 0.0;
    float gain = 1.0f;    // of a play: the channel's gain
    double fade = 0.0;    // of a stop: the seconds it fades over (0 = at once)
};

class HeadlessAudio : public AudioOutput {
public:
    explicit HeadlessAudio(std::function<double()> clock) : clock_(std::move(clock)) {}

    bool loadClip(const std::string& name, const PcmClip& clip) override;
    // Reads the duration of a WAV file; other readable files count as one second.
    bool loadClipFile(const std::string& name, const std::string& path) override;
    void play(int channel, const std::string& clip, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setGain(int channel, float gain) override { gains_[channel] = gain; }
    // Recorded as a stop that fades; the channel counts as stopped at once.
    void fadeOut(int channel, double seconds) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    // Names of the clips played, in order.
    std::vector<std::string> played() const;
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // The samples of a clip loaded from memory, or nullptr: a test can mix what was played.
    const PcmClip* pcm(const std::string& name) const {
        auto it = pcm_.find(name);
        return it == pcm_.end() ? nullptr : &it->second;
    }
    void clearEvents() { events_.clear(); }

private:
    struct Playing {
        std::string clip;
        double start = 0.0;
        bool loop = false;
    };
    std::function<double()> clock_;
    std::map<std::string, double> clips_;  // name -> seconds
    std::map<std::string, PcmClip> pcm_;
    std::map<int, Playing> channels_;
    std::map<int, float> gains_;
    std::vector<AudioEvent> events_;
};

}  // namespace platform
