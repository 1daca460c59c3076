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

    const std::vector<AudioEvent>& events() const { return events_; }
    // Names of the clips played, in order.
    std::vector<std::string> played() const;
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    void clearEvents() { events_.clear(); }

private:
    struct Playing {
        std::string clip;
        double start = 0.0;
        bool loop = false;
    };
    std::function<double()> clock_;
    std::map<std::string, double> clips_;  // name -> seconds
    std::map<int, Playing> channels_;
    std::vector<AudioEvent> events_;
};

}  // namespace platform
