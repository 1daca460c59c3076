#include "platform/sdl/sdl_audio.h"

#include "platform/sdl/asset_files.h"
#include "platform/sdl/sdl_log.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::sdl {
namespace {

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
        c.busy = true;
    }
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
        c.subsystemToQuit = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace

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

SdlAudioOutput::~SdlAudioOutput() {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    clips_.clear();  // chunks go before the device
    closeDeviceInBackground();
}

bool SdlAudioOutput::ensureDevice() {
    if (state_ != State::Unopened) return state_ == State::Open;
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
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; a missing OGG decoder shows when a file loads
    channels_ = Mix_AllocateChannels(16);
    state_ = State::Open;
    return true;
}

bool SdlAudioOutput::channelOk(int channel) {
    if (channel < 0 || channel >= kMaxChannels) {
        logOnce("audio-channel:" + std::to_string(channel), "Audio channel out of range: " + std::to_string(channel));
        return false;
    }
    if (state_ == State::Open && channel >= channels_) channels_ = Mix_AllocateChannels(channel + 1);
    return true;
}

bool SdlAudioOutput::loadClip(const std::string& name, const PcmClip& clip) {
    Clip c;
    c.seconds = clip.seconds();
    if (ensureDevice()) {
        std::string wav = wavBytes(clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
        c.chunk.reset(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (!c.chunk) {
            logLine("Clip could not be loaded: " + name + " (" + Mix_GetError() + ")");
            return false;
        }
    }
    clips_[name] = std::move(c);
    return true;
}

bool SdlAudioOutput::loadClipFile(const std::string& name, const std::string& path) {
    std::string full = !path.empty() && path.front() == '/' ? path : assetPath(root_, path);
    if (full.empty()) {
        logLine("Clip path refused (outside the asset folder): " + path);
        return false;
    }
    Clip c;
    if (ensureDevice()) {
        c.chunk.reset(Mix_LoadWAV(full.c_str()));
        if (!c.chunk) {
            logLine("Clip could not be loaded: " + full + " (" + Mix_GetError() + ")");
            return false;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        int frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        if (freq > 0 && frameBytes > 0) c.seconds = double(c.chunk->alen) / (double(freq) * frameBytes);
    } else {
        // Silent: the file must still exist, so a missing cue shows up in the log.
        std::vector<unsigned char> bytes;
        if (!readFileBytes(full, &bytes)) {
            logLine("Clip could not be loaded: " + full + " (file not found)");
            return false;
        }
    }
    clips_[name] = std::move(c);
    return true;
}

void SdlAudioOutput::play(int channel, const std::string& clip, bool loop) {
    if (!channelOk(channel)) return;
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        logOnce("audio-clip:" + clip, "Clip not loaded: " + clip);
        return;
    }
    if (state_ == State::Open && it->second.chunk) {
        if (Mix_PlayChannel(channel, it->second.chunk.get(), loop ? -1 : 0) < 0)
            logOnce("audio-play:" + clip, "Clip could not be played: " + clip + " (" + Mix_GetError() + ")");
        return;
    }
    silent_[channel] = {std::chrono::steady_clock::now(), it->second.seconds, loop};
}

void SdlAudioOutput::stop(int channel) {
    if (channel < 0 || channel >= kMaxChannels) return;
    if (state_ == State::Open) {
        if (channel < channels_) Mix_HaltChannel(channel);
        return;
    }
    silent_.erase(channel);
}

bool SdlAudioOutput::isPlaying(int channel) const {
    if (channel < 0 || channel >= kMaxChannels) return false;
    if (state_ == State::Open) return channel < channels_ && Mix_Playing(channel) != 0;
    auto it = silent_.find(channel);
    if (it == silent_.end()) return false;
    if (it->second.loop) return true;
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - it->second.start;
    return elapsed.count() < it->second.seconds;
}

}  // namespace platform::sdl
