/*
 * Plays made-up clips through a headless driver whose backend records each start, with its
 * channel, time and loop flag, instead of making sound. Time moves only when a test runs frames or
 * seconds, so the end of a clip can be checked exactly. The tests follow a channel from the play
 * that takes it to the destruction of its source, which gives it back. Clips come from samples in
 * memory or from a WAV file, and bad input has to give an invalid clip.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/headless/driver.h"

using namespace platform;

namespace {
PcmClip tone(double seconds) {
    PcmClip c;
    c.sampleRate = 8000;
    // Only the number of samples matters, as it sets the duration: 0.25 s at 8000 a second is 2000
    // samples. Zero seconds would give an empty clip, which is not valid.
    c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), 1000);
    return c;
}
}  // namespace

TEST(AudioTest, SourcesPlayOnceLoopAndStopOnTheVirtualClock) {
    HeadlessDriver d;
    AudioOutput& out = d.backend().audio();
    const AudioClip coin = AudioClip::fromPcm(out, "coin", tone(0.25));
    const AudioClip music = AudioClip::fromPcm(out, "music", tone(1.0));
    ASSERT_TRUE(coin.valid());
    EXPECT_DOUBLE_EQ(coin.seconds(), 0.25);
    GameObject& o = d.scene().create("Sound");
    AudioSource& fx = o.add<AudioSource>(coin);
    AudioSource& bg = o.add<AudioSource>();
    d.frames(1);
    fx.play();
    bg.playLooping(music);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_NE(fx.channel(), bg.channel());
    d.seconds(0.3);
    EXPECT_FALSE(fx.isPlaying()) << "a clip played once ends with its duration";
    // By now 2.3 s have passed, more than two lengths of the 1 s clip, so only looping can keep it
    // playing.
    d.seconds(2.0);
    EXPECT_TRUE(bg.isPlaying());
    bg.stop();
    EXPECT_FALSE(bg.isPlaying());
    EXPECT_EQ(d.playedClips(), (std::vector<std::string>{"coin", "music"}));
    const AudioEvent& first = d.audioEvents().front();
    EXPECT_EQ(first.channel, fx.channel());
    EXPECT_DOUBLE_EQ(first.time, 0.0);  // the time of the frame it was played in
    EXPECT_FALSE(first.loop);
    EXPECT_TRUE(d.audioEvents()[1].loop);
}

TEST(AudioTest, DestroyedSourceStopsAndFreesItsChannel) {
    HeadlessDriver d;
    const AudioClip music = AudioClip::fromPcm(d.backend().audio(), "music", tone(1.0));
    GameObject& o = d.scene().create("Music");
    AudioSource& src = o.add<AudioSource>(music, true);
    src.play();
    // The channel number is read first, because the source is gone once its object has been
    // destroyed and a frame has run.
    const int channel = src.channel();
    o.destroy();
    d.frames(1);
    EXPECT_FALSE(d.backend().audio().isPlaying(channel));
    EXPECT_EQ(d.app().audioChannels().inUse(), 0);
}

TEST(AudioTest, OneOffClipsOverlapUpToTheVoiceLimitAndStopWithTheSource) {
    HeadlessDriver d;
    AudioOutput& out = d.backend().audio();
    const AudioClip stopClip = AudioClip::fromPcm(out, "reel_stop", tone(1.0));
    const AudioClip fanfare = AudioClip::fromPcm(out, "fanfare", tone(1.0));
    GameObject& o = d.scene().create("Effects");
    AudioSource& aud = o.add<AudioSource>();
    d.frames(1);

    aud.playOnce(stopClip);
    aud.playOnce(fanfare);
    ASSERT_EQ(d.audioEvents().size(), 2u);
    const int firstVoice = d.audioEvents()[0].channel;
    EXPECT_NE(firstVoice, d.audioEvents()[1].channel) << "a second cue must not cut off the first";
    EXPECT_TRUE(out.isPlaying(firstVoice));

    // Past the limit the oldest voice is taken over; no more channels are used.
    for (int i = 0; i < AudioSource::kOneShotVoices; ++i) aud.playOnce(stopClip);
    // Two voices were already playing and kOneShotVoices more were started, so the limit was
    // passed by two and yet no channel was added.
    EXPECT_EQ(d.app().audioChannels().inUse(), AudioSource::kOneShotVoices);

    // A finished voice is used again rather than a new channel.
    d.seconds(1.5);
    EXPECT_FALSE(aud.isPlaying());
    aud.playOnce(fanfare);
    EXPECT_EQ(d.app().audioChannels().inUse(), AudioSource::kOneShotVoices);
    EXPECT_TRUE(aud.isPlaying());

    aud.stop();
    EXPECT_FALSE(aud.isPlaying()) << "stop ends the one-off clips too";
    o.destroy();
    d.frames(1);
    // The voices keep their channels while the source lives, even when silent; the count drops to
    // zero with the source.
    EXPECT_EQ(d.app().audioChannels().inUse(), 0);
}

TEST(AudioTest, ClipsFromFilesAndFailures) {
    HeadlessDriver d;
    // The process id in the name keeps test runs going on at the same time from writing to one
    // file.
    const std::string path = testing::TempDir() + "/vm_tone-" + std::to_string(::getpid()) + ".wav";
    {
        // 0.5 s of 16-bit mono at 8000 Hz.
        const std::uint32_t rate = 8000, bytes = 8000;
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of
        // the data chunk's head make 36, plus the samples.
        f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
        // In order: chunk size 16, PCM, one channel, sample rate, bytes a second, bytes a frame,
        // bits a sample.
        f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
        f.write("data", 4); u32(bytes);
        std::string zeros(bytes, '\0');
        f.write(zeros.data(), bytes);
    }
    // The stream went out of scope above, which closed the file and wrote it out in full. Its 8000
    // bytes at 16000 a second last 0.5 s.
    const AudioClip c = AudioClip::fromFile(d.backend().audio(), "tone", path);
    ASSERT_TRUE(c.valid());
    EXPECT_DOUBLE_EQ(c.seconds(), 0.5);
    EXPECT_FALSE(AudioClip::fromFile(d.backend().audio(), "gone", "/nonexistent/x.wav").valid());
    EXPECT_FALSE(AudioClip::fromPcm(d.backend().audio(), "empty", PcmClip{}).valid());
    std::remove(path.c_str());
}
