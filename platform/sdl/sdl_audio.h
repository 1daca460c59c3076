// Clips mixed on numbered channels by our own mixer (platform/audio/mixer.h: gains, fades and a
// limiter on the whole mix), which renders the stream of the device SDL_mixer opens, and decodes
// clip files. The device is opened on first use; with no device (or SDL_AUDIODRIVER=dummy
// failing) the output goes on silently, logging once, and still tells how long a clip would be
// playing, so game code that waits on a cue behaves alike.
#pragma once

#include "platform/audio/mixer.h"
#include "platform/render/backend.h"

#include <SDL_mixer.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::sdl {

class SdlAudioOutput : public AudioOutput {
public:
    // Relative clip file paths are looked up under `assetRoot`.
    explicit SdlAudioOutput(std::string assetRoot);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool loadClip(const std::string& name, const PcmClip& clip) override;
    bool loadClipFile(const std::string& name, const std::string& path) override;
    void play(int channel, const std::string& clip, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setGain(int channel, float gain) override;
    void fadeOut(int channel, double seconds) override;

    // True once the device is open and clips are really heard.
    bool audible() const { return state_ == State::Open; }

    static constexpr int kMaxChannels = 64;

private:
    enum class State { Unopened, Open, Silent };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    // What a silent output remembers of a play, to answer isPlaying.
    struct SilentPlay {
        std::chrono::steady_clock::time_point start;
        double seconds = 0.0;
        bool loop = false;
    };

    bool ensureDevice();
    bool channelOk(int channel) const;
    bool addClip(const std::string& name, const PcmClip& clip);
    // The device's stream, filled by the mixer on SDL's audio thread.
    static void mixInto(void* self, Uint8* stream, int len);

    std::string root_;
    State state_ = State::Unopened;
    Uint16 format_ = 0;
    std::map<std::string, double> clips_;  // name -> seconds
    std::map<int, SilentPlay> silent_;
    std::unique_ptr<SoftMixer> mixer_;     // while open; guarded by mixMutex_
    mutable std::mutex mixMutex_;
};

// A 16-bit mono WAV file image of `clip`, the form SDL_mixer converts to the device's format.
std::string wavBytes(const PcmClip& clip);

}  // namespace platform::sdl
