/*
 * Plays named clips on numbered channels by feeding a software mixer's output to the SDL audio
 * device. The first clip load tries to open the device and settles whether this output is open or
 * silent for the rest of its life. While open, calls go to the mixer under mixMutex_, which the
 * audio thread's callback takes too; while silent, plays are remembered with their start time so
 * that isPlaying can still answer. SDL_mixer's device is global to the process, so one shared
 * record makes an opener wait for an earlier background close.
 */
#include "platform/sdl/sdl_audio.h"

#include "platform/sdl/asset_files.h"
#include "platform/sdl/sdl_log.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::sdl {
namespace {

// Low byte first, as WAV wants it whatever the machine's own order: 44 becomes the bytes 2C 00 00
// 00.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

// Closing the device waits for SDL's audio thread to let the last buffers drain (two buffers'
// time and the one being played: some 60 ms), which a closing game need not wait for. The device
// is closed on a thread of its own; a device opened later waits for that close first.
struct DeviceClosing {
    std::mutex mutex;
    std::condition_variable done;
    bool busy = false;
    bool subsystemToQuit = false;  // the audio subsystem, left to the thread that opens next
};
DeviceClosing& deviceClosing() {
    static auto* closing = new DeviceClosing;  // never destroyed: a close may outlast main()
    return *closing;
}

void closeDevice() {
    Mix_CloseAudio();
    Mix_Quit();
}

void closeDeviceInBackground() {
    DeviceClosing& c = deviceClosing();
    {
        std::lock_guard lock(c.mutex);
        // Set before the thread starts, so an opener that comes right after sees the close as
        // pending even if the thread has not run yet.
        c.busy = true;
    }
    // Called on both paths below, so busy is cleared even when no thread could be started;
    // otherwise the next opener would wait for ever.
    const auto finish = [&c] {
        std::lock_guard lock(c.mutex);
        c.busy = false;
        c.subsystemToQuit = true;
        c.done.notify_all();
    };
    try {
        std::thread([finish] {
            closeDevice();
            finish();
        }).detach();
    } catch (const std::system_error&) {
        closeDevice();  // no thread to be had: closed here
        finish();
    }
}

// Waits for a close still under way, and ends the audio subsystem it left open.
void awaitDeviceClosed() {
    DeviceClosing& c = deviceClosing();
    std::unique_lock lock(c.mutex);
    c.done.wait(lock, [&c] { return !c.busy; });
    if (c.subsystemToQuit) {
        // Cleared under the lock, so one close is answered by one SDL_QuitSubSystem, which
        // balances the closed output's SDL_InitSubSystem.
        c.subsystemToQuit = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace

// The header is 44 bytes and the RIFF size leaves out the first 8, hence 36 plus the data: three
// samples give 6 data bytes, a RIFF size of 42 and 50 bytes in all. A rate of zero or less is
// written as 44100.
std::string wavBytes(const PcmClip& clip) {
    const std::uint32_t rate = clip.sampleRate > 0 ? std::uint32_t(clip.sampleRate) : 44100u;
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // integer PCM
    put16(s, 1);  // mono
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (std::int16_t v : clip.samples) put16(s, std::uint16_t(v));
    return s;
}

SdlAudioOutput::SdlAudioOutput(std::string assetRoot) : root_(std::move(assetRoot)) {}

// The hook holds a pointer to this object and the device may still be closing after the object is
// gone, so unhooking has to come first. An output that never opened has nothing to close.
SdlAudioOutput::~SdlAudioOutput() {
    if (state_ != State::Open) return;
    Mix_HookMusic(nullptr, nullptr);  // the audio thread no longer reaches the mixer
    closeDeviceInBackground();
}

// Tries once: any outcome but Unopened is final, and later calls just repeat it. A step that fails
// undoes the ones before it, so a silent output holds no device.
bool SdlAudioOutput::ensureDevice() {
    if (state_ != State::Unopened) return state_ == State::Open;
    // Must precede the opening below, or the pending Mix_CloseAudio on the other thread could
    // close the new device.
    awaitDeviceClosed();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("Audio unavailable (") + SDL_GetError() + "); sounds are silent");
        state_ = State::Silent;
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(std::string("Audio device could not be opened (") + Mix_GetError() + "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::Silent;
        return false;
    }
    int freq = 0, channels = 0;
    Mix_QuerySpec(&freq, &format_, &channels);
    // mixInto and loadClipFile handle only these two sample formats, so the rest of the code may
    // take anything that is not float as 16-bit.
    if (format_ != AUDIO_S16SYS && format_ != AUDIO_F32SYS) {
        logLine("Audio device format not supported (" + std::to_string(format_) + "); sounds are silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::Silent;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; a missing OGG decoder shows when a file loads
    {
        std::lock_guard lock(mixMutex_);
        // Built from the rate and channels the device reports, and before the hook is set, so that
        // the first callback finds it.
        mixer_ = std::make_unique<SoftMixer>(freq, channels);
    }
    // The whole mix comes through the hook; SDL_mixer's own channels stay unused.
    Mix_HookMusic(&SdlAudioOutput::mixInto, this);
    state_ = State::Open;
    return true;
}

// The length comes in bytes and is divided by the size of one frame: 4096 bytes of 16-bit stereo
// are 4096 / (2 * 2) = 1024 frames.
void SdlAudioOutput::mixInto(void* self, Uint8* stream, int len) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    std::lock_guard lock(out->mixMutex_);
    if (!out->mixer_) return;
    const std::size_t channels = std::size_t(out->mixer_->outputChannels());
    if (out->format_ == AUDIO_F32SYS)
        out->mixer_->render(reinterpret_cast<float*>(stream), std::size_t(len) / (4 * channels));
    else
        out->mixer_->render(reinterpret_cast<std::int16_t*>(stream), std::size_t(len) / (2 * channels));
}

bool SdlAudioOutput::channelOk(int channel) const {
    if (channel < 0 || channel >= kMaxChannels) {
        logOnce("audio-channel:" + std::to_string(channel), "Audio channel out of range: " + std::to_string(channel));
        return false;
    }
    return true;
}

bool SdlAudioOutput::addClip(const std::string& name, const PcmClip& clip) {
    // Kept in both states: play looks here to tell whether a clip is known, and a silent output
    // times the clip by it.
    clips_[name] = clip.seconds();
    if (state_ == State::Open) {
        std::lock_guard lock(mixMutex_);
        mixer_->loadClip(name, clip);
    }
    return true;
}

bool SdlAudioOutput::loadClip(const std::string& name, const PcmClip& clip) {
    ensureDevice();
    return addClip(name, clip);
}

bool SdlAudioOutput::loadClipFile(const std::string& name, const std::string& path) {
    std::string full = !path.empty() && path.front() == '/' ? path : assetPath(root_, path);
    if (full.empty()) {
        logLine("Clip path refused (outside the asset folder): " + path);
        return false;
    }
    if (!ensureDevice()) {
        // Silent: the file must still exist, so a missing cue shows up in the log.
        std::vector<unsigned char> bytes;
        if (!readFileBytes(full, &bytes)) {
            logLine("Clip could not be loaded: " + full + " (file not found)");
            return false;
        }
        // Nothing is decoded here, so the length is unknown; with zero, isPlaying answers false at
        // once unless the clip loops.
        clips_[name] = 0.0;
        return true;
    }
    // SDL_mixer decodes the file into the device's format; the mixer takes it as mono samples.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(full.c_str()));
    if (!chunk) {
        logLine("Clip could not be loaded: " + full + " (" + Mix_GetError() + ")");
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    PcmClip pcm;
    pcm.sampleRate = freq;
    const std::size_t width = format == AUDIO_F32SYS ? 4 : 2, frame = width * std::size_t(std::max(1, channels));
    // The division drops an incomplete last frame: with 4-byte frames, 4002 bytes give 1000.
    const std::size_t frames = chunk->alen / frame;
    pcm.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const Uint8* at = chunk->abuf + i * frame + std::size_t(c) * width;
            if (width == 4) {
                float v;
                std::memcpy(&v, at, 4);
                sum += v;
            } else {
                std::int16_t v;
                std::memcpy(&v, at, 2);
                sum += v / 32768.0;
            }
        }
        // Channels are averaged, so 0.5 and -0.25 give 0.125, stored as 4096. The upper bound
        // keeps full scale at 32767, since 32768 would not fit.
        pcm.samples[i] = std::int16_t(std::clamp(sum / std::max(1, channels), -1.0, 32767.0 / 32768.0) * 32768.0);
    }
    return addClip(name, pcm);
}

void SdlAudioOutput::play(int channel, const std::string& clip, bool loop) {
    if (!channelOk(channel)) return;
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        logOnce("audio-clip:" + clip, "Clip not loaded: " + clip);
        return;
    }
    if (state_ == State::Open) {
        std::lock_guard lock(mixMutex_);
        if (!mixer_->play(channel, clip, loop)) logOnce("audio-play:" + clip, "Clip could not be played: " + clip);
        return;
    }
    // Replaces whatever the channel was remembered as playing, so a repeated play starts its time
    // afresh.
    silent_[channel] = {std::chrono::steady_clock::now(), it->second, loop};
}

void SdlAudioOutput::stop(int channel) {
    // Out of range is ignored without the log line that play and setGain give.
    if (channel < 0 || channel >= kMaxChannels) return;
    if (state_ == State::Open) {
        std::lock_guard lock(mixMutex_);
        mixer_->stop(channel);
        return;
    }
    silent_.erase(channel);
}

void SdlAudioOutput::fadeOut(int channel, double seconds) {
    if (channel < 0 || channel >= kMaxChannels) return;
    if (state_ == State::Open) {
        std::lock_guard lock(mixMutex_);
        mixer_->fadeOut(channel, seconds);
        return;
    }
    // A silent fade ends at once, whatever its length, so isPlaying turns false straight away.
    silent_.erase(channel);
}

void SdlAudioOutput::setGain(int channel, float gain) {
    // Gains set while no device is open are dropped, not kept for later.
    if (!channelOk(channel) || state_ != State::Open) return;
    std::lock_guard lock(mixMutex_);
    mixer_->setGain(channel, gain);
}

bool SdlAudioOutput::isPlaying(int channel) const {
    if (channel < 0 || channel >= kMaxChannels) return false;
    if (state_ == State::Open) {
        std::lock_guard lock(mixMutex_);
        return mixer_->isPlaying(channel);
    }
    // A finished play keeps its entry until the next play or stop; only the elapsed time tells
    // that it ended. A 2 second clip counts as playing at 1.5 seconds and no longer at 2.
    auto it = silent_.find(channel);
    if (it == silent_.end()) return false;
    if (it->second.loop) return true;
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - it->second.start;
    return elapsed.count() < it->second.seconds;
}

}  // namespace platform::sdl
