// Renders the game's audio cues off the main thread. The few cues the menus need are rendered
// at once when "m" is assembled; the rest (bonus music, fanfares, the cues of the play screen)
// take a third of a second to synthesise, so a worker renders them while the menu is already
// up, and this component hands each one to the game manager on the main thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/component.h"

namespace app {

class GameManager;

// Assigns the synthesised cue `name` to its place in the manager (a clip field, a prize fanfare,
// or the clip of the spin or coin source). False for a name the manager has no place for.
bool assignCue(GameManager& gm, platform::AudioOutput& out, const std::string& name, const platform::PcmClip& pcm);

class CueLoader : public platform::Component {
public:
    // Cues rendered before the first frame: what the menus and the store play.
    static const std::vector<std::string>& menuCues();

    CueLoader();
    ~CueLoader() override;

    // Tests: no worker; the cues are rendered on the calling thread when renderNow() asks, so a
    // test neither sleeps nor depends on how fast the worker is. Set before "m" is assembled.
    static void setRenderOnDemand(bool on) { renderOnDemand_ = on; }
    // Renders every cue not handed over yet and hands them to the manager (on demand only).
    void renderNow();

    void update() override;  // hands finished cues to the manager
    void onDestroy() override { stopWorker(); }
    // Every cue has reached the manager.
    bool done() const { return handedOver_ == total_; }

private:
    void stopWorker();
    std::vector<std::pair<std::string, platform::PcmClip>> finished_;  // guarded by mutex_
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::size_t total_ = 0;
    std::size_t handedOver_ = 0;
    std::vector<std::string> pending_;  // on demand: the cues still to render
    static inline bool renderOnDemand_ = false;
};

}  // namespace app
