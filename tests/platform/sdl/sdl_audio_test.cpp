// SDL_mixer output on the dummy audio driver: clips from samples and from files, played once or
// looping on numbered channels, and stopped.
#include "sdl_fixture.h"

#include "platform/sdl/sdl_audio.h"

#include <cmath>
#include <fstream>

namespace platform::sdl::test {
namespace {

PcmClip tone(double seconds, int rate = 22050) {
    PcmClip clip;
    clip.sampleRate = rate;
    clip.samples.resize(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = std::int16_t(8000 * std::sin(2 * 3.14159265 * 440.0 * double(i) / rate));
    return clip;
}

// The device plays in real time, so a clip's end is waited for; bounded so a fault fails.
bool stopsWithin(const SdlAudioOutput& out, int channel, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (!out.isPlaying(channel)) return true;
        SDL_Delay(10);
    }
    return !out.isPlaying(channel);
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudio, PlaysOnceLoopsAndStops) {
    SdlAudioOutput out(testAssets().string());
    ASSERT_TRUE(out.loadClip("click", tone(0.08)));
    ASSERT_TRUE(out.loadClip("music", tone(0.05)));
    EXPECT_TRUE(out.audible());

    out.play(1, "click", false);
    out.play(2, "music", true);
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_TRUE(out.isPlaying(2));
    EXPECT_FALSE(out.isPlaying(3));
    EXPECT_TRUE(stopsWithin(out, 1, 3000));
    EXPECT_TRUE(out.isPlaying(2));  // the loop goes on well past its 50 ms
    out.stop(2);
    EXPECT_FALSE(out.isPlaying(2));
}

TEST_F(SdlAudio, ClipFilesAndHighChannels) {
    std::string wav = wavBytes(tone(2.0, 44100));
    std::ofstream((testAssets() / "cue.wav"), std::ios::binary).write(wav.data(), std::streamsize(wav.size()));
    SdlAudioOutput out(testAssets().string());
    ASSERT_TRUE(out.loadClipFile("cue", "cue.wav"));
    out.play(40, "cue", false);  // channels beyond the first sixteen are opened on demand
    EXPECT_TRUE(out.isPlaying(40));
    out.stop(40);
    EXPECT_FALSE(out.isPlaying(40));
}

TEST_F(SdlAudio, BadRequestsAreRefusedAndChangeNothing) {
    SdlAudioOutput out(testAssets().string());
    ASSERT_TRUE(out.loadClip("click", tone(1.0)));
    EXPECT_FALSE(out.loadClipFile("nothing", "sounds/none.wav"));
    EXPECT_FALSE(out.loadClipFile("outside", "../x.wav"));
    out.play(1, "nothing", false);
    out.play(-1, "click", false);
    out.play(SdlAudioOutput::kMaxChannels, "click", false);
    EXPECT_FALSE(out.isPlaying(1));
    EXPECT_FALSE(out.isPlaying(-1));
    out.stop(-3);  // no crash
    // A clip replaced under the same name plays the new one.
    ASSERT_TRUE(out.loadClip("click", tone(1.0)));
    out.play(1, "click", false);
    EXPECT_TRUE(out.isPlaying(1));
}

TEST_F(SdlAudio, WithoutADeviceItStaysSilentButKeepsTime) {
    // A driver that does not exist: the output logs and goes on silently.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudioOutput out(testAssets().string());
        EXPECT_TRUE(out.loadClip("hum", tone(0.03)));
        EXPECT_FALSE(out.audible());
        out.play(0, "hum", false);
        out.play(1, "hum", true);
        EXPECT_TRUE(out.isPlaying(0));
        EXPECT_TRUE(stopsWithin(out, 0, 2000));
        EXPECT_TRUE(out.isPlaying(1));
        out.stop(1);
        EXPECT_FALSE(out.isPlaying(1));
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace platform::sdl::test
