// Renders the game's audio cues off the main thread: the worker renders the few cues the menus
// need first (during the start screen's 0.1 s, before the menu can be touched), then the rest
// (bonus music, fanfares, the cues of the play screen, a third of a second of synthesis) while
// the menu is up, and this component hands each one to the game manager on the main thread.
// With a cache folder the worker reads the cues the last run rendered instead (kept under the
// version of the recipes that rendered them, platform/synth/clip_store.h), and keeps what it
// renders for the next. Tests render on demand instead, and get the menus' cues at once when "m"
// is assembled.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/backend.h"
#include "platform/scene/component.h"

namespace platform::synth {
class ClipStore;
}

namespace app {

class GameManager;

// What the cue worker does, apart from the component (tests run it on their own): each cue in
// turn read from `store`, or rendered and kept there, and handed to `finished`. `stop` is asked
// between cues and between blocks of a cue's samples; once it says so the call returns, the cue
// it was rendering neither handed over nor stored (a cue being written when the process ends is
// a temporary file, which no start reads and a later one removes). Answers how many cues were
// handed over.
std::size_t renderCues(const std::vector<std::string>& names, platform::synth::ClipStore& store,
                       const std::function<bool()>& stop,
                       const std::function<void(const std::string&, platform::PcmClip)>& finished);

// Assigns the synthesised cue `name` to its row of the manager's clips (the reels' and the coins'
// onto their sources too). False for a name that is no cue, or a cue whose source is missing.
bool assignCue(GameManager& gm, platform::AudioOutput& out, const std::string& name, const platform::PcmClip& pcm);

class CueLoader : public platform::Component {
public:
    // What the menus and the store play: rendered first.
    static const std::vector<std::string>& menuCues();
    // The cues "m" is assembled with, rendered on the calling thread: the menus' when the cues are
    // rendered on demand (tests), none when a worker renders them.
    static std::vector<std::string> cuesAtOnce();

    CueLoader();
    ~CueLoader() override;

    // Tests: no worker; the cues are rendered on the calling thread when renderNow() asks, so a
    // test neither sleeps nor depends on how fast the worker is. Set before "m" is assembled.
    static void setRenderOnDemand(bool on) { renderOnDemand_ = on; }
    // Where the worker keeps rendered cues between runs (the game's cache folder); empty, as
    // by default, keeps none. Set before "m" is assembled.
    static void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
    // Renders every cue not handed over yet and hands them to the manager (on demand only).
    void renderNow();

    void update() override;  // hands finished cues to the manager
    void onDestroy() override { stopWorker(); }
    // Every cue has reached the manager.
    bool done() const { return handedOver_ == total_; }

private:
    void stopWorker();
    std::vector<std::pair<std::string, platform::PcmClip>> finished_;  // guarded by mutex_
    std::vector<std::string> logLines_;                                  // guarded by mutex_
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::size_t total_ = 0;
    std::size_t handedOver_ = 0;
    std::vector<std::string> pending_;  // on demand: the cues still to render
    static inline bool renderOnDemand_ = false;
    static inline std::filesystem::path cacheFolder_;
};

}  // namespace app
