// Rendered clips kept between runs: read back as they were saved, refused when damaged or of
// another version, and the clips of other versions removed when a run starts.
#include "platform/synth/clip_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace platform::synth {
namespace {

// Clips are saved and loaded through ClipStore objects on a temporary folder, and a second store
// opened on the same folder plays the part of a later run. The version given to a store is part of
// what identifies a clip, so stores with different versions do not see each other's clips. Some
// tests change the files behind the store's back, then check what load returns, what the refused
// counter says and what prune removes. Each test has its own folder, so none depends on another's
// files.
PcmClip sampleClip() {
    PcmClip c;
    c.sampleRate = 22050;
    // The samples climb by 37 and wrap within -10000 to 9999: number 540 is 9980 and number 541 is
    // -9983. Negative and positive values both have to survive the round trip.
    for (int i = 0; i < 1000; ++i) c.samples.push_back(std::int16_t((i * 37) % 20000 - 10000));
    return c;
}

TEST(ClipStore, AClipReadsBackAsSavedUnderItsNameAndVersionOnly) {
    testsupport::TempFolder folder("vm-clips");
    ClipStore store(folder.path(), 7);
    EXPECT_FALSE(store.load("coin")) << "nothing stored yet";
    store.save("coin", sampleClip());
    const auto back = store.load("coin");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->samples, sampleClip().samples);
    EXPECT_FALSE(store.load("bell")) << "another name";
    EXPECT_FALSE(ClipStore(folder.path(), 8).load("coin")) << "another version of the recipes";
    EXPECT_FALSE(ClipStore({}, 7).load("coin")) << "no folder: nothing kept";
    ClipStore odd(folder.path(), 7);
    odd.save("../coin", sampleClip());
    // The count belongs to this store object and not to the folder, where the first store's coin
    // already lies.
    EXPECT_EQ(odd.saved(), 0u) << "a name that is not a plain word never becomes a path";
}

TEST(ClipStore, ADamagedFileIsRefusedAndTheClipRenderedAgain) {
    testsupport::TempFolder folder("vm-clips");
    // The path follows from folder, name and version, so a store made just for this call gives the
    // same path as the later ones.
    const auto path = ClipStore(folder.path(), 7).pathFor("coin");
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"a sample changed", [&] {
             // Opening for both reading and writing keeps the content, so one byte is replaced and
             // the length stays as it was. A check of the size alone would miss this.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-10, std::ios::end);
             f.put('\x5a');
         }},
        {"cut short", [&] { std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100); }},
        {"longer", [&] { std::ofstream(path, std::ios::app | std::ios::binary) << "xx"; }},
        {"not a clip", [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << "hello"; }},
        {"another clip's file", [&] {
             // The file moved here is whole and undamaged, but it was saved as bell, so it must
             // not be played as coin.
             ClipStore(folder.path(), 7).save("bell", sampleClip());
             std::filesystem::rename(ClipStore(folder.path(), 7).pathFor("bell"), path);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each round starts from a good file, which replaces what the round before it damaged.
        ClipStore(folder.path(), 7).save("coin", sampleClip());
        d.apply();
        std::vector<std::string> log;
        ClipStore store(folder.path(), 7, [&](const std::string& line) { log.push_back(line); });
        EXPECT_FALSE(store.load("coin"));
        // A damaged file counts as one refusal and gives one log line, unlike a file that is
        // simply absent, which counts as none.
        EXPECT_EQ(store.refused(), 1u);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("refused"), std::string::npos);
    }
}

TEST(ClipStore, AStartRemovesTheClipsOfOtherVersionsAndOldLeftovers) {
    testsupport::TempFolder folder("vm-clips");
    ClipStore(folder.path(), 6).save("coin", sampleClip());
    ClipStore current(folder.path(), 7);
    current.save("coin", sampleClip());
    // Both temporary names carry the current version, so only their age can tell the leftover from
    // a file still being written.
    const auto old = folder.path() / "coin_0000000000000007.clip.tmp4242";
    const auto young = folder.path() / "bell_0000000000000007.clip.tmp4243";
    std::ofstream(old) << "killed while writing";
    std::ofstream(young) << "being written";
    std::ofstream(folder.path() / "notes.txt") << "not ours";
    std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    // The two are the clip of version 6 and the temporary file set back two hours.
    EXPECT_EQ(current.prune(), 2u);
    EXPECT_FALSE(std::filesystem::exists(ClipStore(folder.path(), 6).pathFor("coin")));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "notes.txt"));
    EXPECT_TRUE(current.load("coin")) << "this version's clip stays";
}

TEST(ClipStore, AFileHalfWrittenWhenTheProcessEndedIsNeverTakenForWhole) {
    testsupport::TempFolder folder("vm-clips");
    ClipStore(folder.path(), 7).save("coin", sampleClip());
    // What a process ended while writing leaves: the clip's temporary file, cut short.
    const auto path = ClipStore(folder.path(), 7).pathFor("coin");
    auto half = path;
    // Appends to the file name itself, where /= would add a folder level.
    half += ".tmp4242";
    std::filesystem::rename(path, half);
    std::filesystem::resize_file(half, std::filesystem::file_size(half) / 2);
    ClipStore next(folder.path(), 7);
    EXPECT_FALSE(next.load("coin")) << "only a whole clip under its own name is read";
    // The cut file lies under another name, so load finds no clip at all and nothing is refused.
    EXPECT_EQ(next.refused(), 0u);
    next.save("coin", sampleClip());  // rendered again and kept whole beside the leftover
    EXPECT_TRUE(ClipStore(folder.path(), 7).load("coin"));
    std::filesystem::last_write_time(half, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    // Only the aged leftover goes; the whole coin beside it is of the current version and stays.
    EXPECT_EQ(next.prune(), 1u);
    EXPECT_FALSE(std::filesystem::exists(half)) << "a later start removes the leftover";
    EXPECT_TRUE(ClipStore(folder.path(), 7).load("coin"));
}

}  // namespace
}  // namespace platform::synth
