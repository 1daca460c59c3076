// The cue worker stopped: asked to stop between cues or half-way through one, it returns at once
// (no block of samples is rendered after the answer), hands over only the cues it finished and
// keeps only those, whole, in the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <cue_recipe_version.h>

#include "app/cue_loader.h"
#include "platform/synth/clip_store.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(CueWorker, AStopEndsItAtOnceAndKeepsOnlyTheCuesItFinished) {
    const std::vector<std::string> names = {"buttonClick", "enterClick", "bonus1BG", "bonus2BG"};
    struct Case {
        std::size_t finishedWhenAsked;  // cues handed over when the stop comes
        int questionsIntoTheNext;       // 0: between cues; more: half-way through the next one
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{2, 3}, Case{2, 12}}) {
        SCOPED_TRACE(testing::Message() << c.finishedWhenAsked << " cues, " << c.questionsIntoTheNext << " questions in");
        testsupport::TempFolder folder("vm-cues");
        platform::synth::ClipStore store(folder.path(), kCueRecipeVersion);
        std::vector<std::string> finished;
        int questionsSince = 0, questionsAfterStop = 0;
        bool stopped = false;
        auto stop = [&] {
            if (stopped) {
                ++questionsAfterStop;
                return true;
            }
            if (finished.size() < c.finishedWhenAsked) return false;
            stopped = questionsSince++ == c.questionsIntoTheNext;
            return stopped;
        };
        const std::size_t handed = app::renderCues(names, store, stop, [&](const std::string& name, platform::PcmClip pcm) {
            EXPECT_FALSE(pcm.samples.empty()) << name;
            finished.push_back(name);
        });
        ASSERT_TRUE(stopped) << "bonus1BG is long enough to be asked a dozen times";
        EXPECT_EQ(handed, c.finishedWhenAsked);
        EXPECT_EQ(finished, std::vector<std::string>(names.begin(), names.begin() + std::ptrdiff_t(c.finishedWhenAsked)));
        EXPECT_EQ(questionsAfterStop, 0) << "work went on after the stop";
        // The folder holds the finished cues, whole, and nothing of the one stopped half-way.
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            ++files;
            EXPECT_EQ(entry.path().filename().string().find("bonus"), std::string::npos) << entry.path();
        }
        EXPECT_EQ(files, c.finishedWhenAsked);
        platform::synth::ClipStore next(folder.path(), kCueRecipeVersion);
        for (std::size_t i = 0; i < c.finishedWhenAsked; ++i) EXPECT_TRUE(next.load(names[i])) << names[i];
        EXPECT_EQ(next.refused(), 0u);
    }
}

TEST(CueWorker, CuesKeptByOneRunAreReadByTheNextWithoutRendering) {
    testsupport::TempFolder folder("vm-cues");
    const std::vector<std::string> names = {"buttonClick", "bonus1BG"};
    const auto never = [] { return false; };
    platform::synth::ClipStore first(folder.path(), kCueRecipeVersion);
    EXPECT_EQ(app::renderCues(names, first, never, [](const std::string&, platform::PcmClip) {}), 2u);
    EXPECT_EQ(first.saved(), 2u);
    // The second run is stopped before any block is rendered: only cues read from the folder come.
    platform::synth::ClipStore second(folder.path(), kCueRecipeVersion);
    int questions = 0;
    const auto stopOnRendering = [&] { return ++questions > 2; };  // the two questions between cues
    EXPECT_EQ(app::renderCues(names, second, stopOnRendering, [](const std::string&, platform::PcmClip) {}), 2u);
    EXPECT_EQ(second.loaded(), 2u);
}

}  // namespace
