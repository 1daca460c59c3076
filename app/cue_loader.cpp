/*
 * Produces the game's audio cues as PCM and turns them into clips on the game manager. The
 * constructor works out which cues are still to come, then either starts a worker that loads or
 * renders them, or leaves them pending for renderNow(). Both routes queue results in finished_
 * under mutex_. update() drains that queue on the main thread, where audio clips are made.
 */
#include "app/cue_loader.h"

#include <algorithm>

#include "app/game_manager.h"
#include <cue_recipe_version.h>

#include "assets/sounds.h"
#include "platform/base/toolkit_log.h"
#include "platform/loop/app.h"
#include "platform/scene/game_object.h"
#include "platform/synth/clip_store.h"
#include "platform/synth/synth.h"

namespace app {

bool assignCue(GameManager& gm, platform::AudioOutput& out, const std::string& name, const platform::PcmClip& pcm) {
    const sounds::CueInfo* cue = sounds::findCue(name);
    return cue && gm.assignClip(cue->cue, platform::AudioClip::fromPcm(out, name, pcm));
}

std::size_t renderCues(const std::vector<std::string>& names, platform::synth::ClipStore& store,
                       const std::function<bool()>& stop,
                       const std::function<void(const std::string&, platform::PcmClip)>& finished) {
    // Stays in scope for the whole loop, so a stop can end makeCue partway through a cue by
    // throwing Stopped.
    const platform::synth::StopWhen asked(stop);
    std::size_t handed = 0;
    for (const std::string& name : names) {
        if (stop()) break;
        std::optional<platform::PcmClip> pcm = store.load(name);
        if (!pcm) {
            try {
                pcm = sounds::makeCue(name);
            } catch (const platform::synth::Stopped&) {
                // Leaves before save and finished, so a half-rendered cue is neither cached nor
                // handed over.
                break;
            }
            // Must come before finished, which takes the samples by move.
            store.save(name, *pcm);
        }
        finished(name, std::move(*pcm));
        ++handed;
    }
    return handed;
}

const std::vector<std::string>& CueLoader::menuCues() {
    static const std::vector<std::string> names = {"buttonClick", "enterClick", "dailyRewardCollectClip"};
    return names;
}

std::vector<std::string> CueLoader::cuesAtOnce() { return renderOnDemand_ ? menuCues() : std::vector<std::string>{}; }

CueLoader::CueLoader() {
    const std::vector<std::string> now = cuesAtOnce();
    std::vector<std::string> later;
    // With a worker, cuesAtOnce() is empty, so the three menu cues lead the list; on demand they
    // are all left out here.
    for (const std::string& name : menuCues())
        if (std::find(now.begin(), now.end(), name) == now.end()) later.push_back(name);
    for (const sounds::CueInfo& c : sounds::allCues()) {
        const auto& menus = menuCues();
        if (std::find(menus.begin(), menus.end(), c.name) == menus.end()) later.emplace_back(c.name);
    }
    // Taken before the list is moved away; done() compares handedOver_ with it.
    total_ = later.size();
    if (renderOnDemand_) {
        pending_ = std::move(later);
        return;
    }
    // The worker only renders: every clip is registered with the audio output on the main thread.
    worker_ = std::thread([this, names = std::move(later), folder = cacheFolder_] {
        // Lines for the log go out on the main thread, with the cues.
        platform::synth::ClipStore store(folder, kCueRecipeVersion, [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            logLines_.push_back(line);
        });
        store.prune();  // the cues of other recipes
        renderCues(names, store, [this] { return stop_.load(); }, [this](const std::string& name, platform::PcmClip pcm) {
            std::lock_guard lock(mutex_);
            finished_.emplace_back(name, std::move(pcm));
        });
    });
}

CueLoader::~CueLoader() { stopWorker(); }

void CueLoader::stopWorker() {
    // Set before the join, which would otherwise wait for every remaining cue. A second call, from
    // the destructor after onDestroy, finds nothing to join.
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

void CueLoader::renderNow() {
    std::vector<std::string> names;
    // Emptying pending_ first means a repeated call renders nothing twice.
    names.swap(pending_);
    for (const std::string& name : names) {
        platform::PcmClip pcm = sounds::makeCue(name);
        std::lock_guard lock(mutex_);
        finished_.emplace_back(name, std::move(pcm));
    }
    // The loop's lock has been released by now; update() takes the same non-recursive mutex.
    update();
}

void CueLoader::update() {
    std::vector<std::pair<std::string, platform::PcmClip>> ready;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the worker can go on queueing while lines are logged and
        // clips are made.
        ready.swap(finished_);
        lines.swap(logLines_);
    }
    for (const std::string& line : lines) platform::toolkitLog(line);
    if (ready.empty()) return;
    auto* gm = object().get<GameManager>();
    for (auto& [name, pcm] : ready) {
        if (gm) assignCue(*gm, app().backend().audio(), name, pcm);
        ++handedOver_;
    }
}

}  // namespace app
