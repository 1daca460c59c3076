// Audio clips and sources over the backend's AudioOutput.
#pragma once

#include <string>
#include <vector>

#include "platform/render/backend.h"
#include "platform/scene/component.h"

namespace platform {

// A sound known to the audio output by name.
class AudioClip {
public:
    AudioClip() = default;
    const std::string& name() const { return name_; }
    double seconds() const { return seconds_; }
    bool valid() const { return !name_.empty(); }

    // Registers the clip with `out`; an invalid clip (logged) when it cannot.
    static AudioClip fromPcm(AudioOutput& out, std::string name, const PcmClip& pcm);
    // A file path relative to the asset root (or absolute); WAV, OGG as the output supports.
    static AudioClip fromFile(AudioOutput& out, std::string name, const std::string& path);

private:
    std::string name_;
    double seconds_ = 0.0;
};

// Plays its clip (once or looping) on a channel of its own. One-off clips get voices of their
// own, so a cue does not cut off the one before it: a reel stop and a win fanfare overlap. What a
// source stops fades out over kFadeSeconds, so a loop never ends mid-wave with a click.
class AudioSource : public CloneableComponent<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClip clip, bool loop = false) : clip_(std::move(clip)), loop_(loop) {}
    AudioSource(const AudioSource& o);  // a copy gets its own channel
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    void setClip(AudioClip c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    // The gain of the source's own clip (1 = as the clip is), from its next play on.
    void setGain(float gain) { gain_ = gain; }
    float gain() const { return gain_; }

    void play();                          // the clip, looping when loop() is on
    // A one-off clip on this source, beside what plays, at `gain`.
    void playOnce(const AudioClip& clip, float gain = 1.0f);
    void playLooping(const AudioClip& clip);
    void stop();                          // the clip and every one-off clip, fading out
    static constexpr double kFadeSeconds = 0.03;
    bool isPlaying() const;               // the clip or any one-off clip
    // A muted source is silent: muting stops what it plays, one-off clips are dropped while it
    // is muted, and a looping clip that plays (or is started) while muted sounds again when the
    // source is unmuted, unless it was stopped in between.
    void setMuted(bool on);
    bool muted() const { return muted_; }
    // One-off clips playing together at most; a further one replaces the oldest.
    static constexpr int kOneShotVoices = 4;
    int channel() const { return channel_; }

    void onDestroy() override;  // a destroyed source stops

private:
    AudioOutput* output() const;
    AudioClip clip_;
    bool loop_ = false;
    float gain_ = 1.0f;
    int channel_ = -1;
    bool muted_ = false;
    bool loopWaiting_ = false;  // a looping clip to start when unmuted
    std::vector<int> voices_;  // channels of the one-off clips, oldest use first
};

// Seconds of a RIFF/WAVE file's samples; negative when the file is not one.
double wavDurationSeconds(const std::string& path);

}  // namespace platform
