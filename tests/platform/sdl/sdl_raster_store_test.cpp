// Rasterised SVG sprites kept on disk between runs: read back instead of rasterised, refused and
// redone when damaged, and never taken for another picture or size.
#include "sdl_fixture.h"

#include "platform/sdl/asset_files.h"
#include "platform/sdl/raster_store.h"
#include "tests/support/temp_folder.h"

#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

namespace platform::sdl::test {
namespace {

// Tests the disk store of rasters from two sides: through a whole window that draws, closes and is
// opened again on the same folder, and directly through RasterStore with small surfaces made by
// hand. The counters of the cache and the store tell which way a picture came, while pixel
// comparisons tell that the way made no difference. The fixture's folder is what links the runs
// inside one test. Writing may happen on another thread, so finishWrites has to come before a test
// looks for files from such a write. The last test needs no store and compares the size read from
// SVG text with the rasteriser's.
constexpr int kW = 320, kH = 180;

// A run of the window on `cache`: draws the halves sprite at 80 x 40 and reads the frame back.
struct WindowRun {
    // Has to be non-null before draw() or rasterisations() is called, as both go straight through
    // it.
    std::unique_ptr<SdlBackend> backend;
    explicit WindowRun(const std::filesystem::path& cache) {
        SdlBackendOptions options;
        options.windowSize = {kW, kH};
        options.assetRoot = testAssets().string();
        options.spriteCacheFolder = cache;
        backend = SdlBackend::create(options);
    }
    // The sprite is 40 x 20 on its own and is drawn at twice that, over x 100 to 180 and y 50 to
    // 90. Returning after finishWrites means a caller may destroy this run and at once look for
    // its file.
    Picture draw() {
        backend->beginFrame({0, 0, 0, 1});
        backend->drawSprite({kHalvesSvg, {100.f, 50.f, 80.f, 40.f}, 0.f, {}, false, {}});
        backend->endFrame();
        // A raster made in the frame is written on the store's own thread; the next run reads it
        // once that is done.
        backend->sprites().rasterStore().finishWrites();
        return backend->capture({0, 0, kW, kH});
    }
    std::size_t rasterisations() { return backend->sprites().rasterisations(); }
};

// On an error, such as a missing folder, the iterator starts at its end and the list comes back
// empty instead of throwing. A file still being written is not listed: the extension of a name
// ending in .raster.tmp4242 is .tmp4242.
std::vector<std::filesystem::path> rasterFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".raster") out.push_back(e.path());
    return out;
}

class RasterStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        unsetenv("VM_WINDOW_SIZE");
    }
    // The test framework builds a new fixture for each test, so no test finds another's rasters
    // here.
    testsupport::TempFolder cache{"vm-rasters"};
};

TEST_F(RasterStoreTest, TheNextRunReadsTheRasterInsteadOfRasterisingIt) {
    Picture first;
    {
        // The inner scope closes the first window before the second opens, so the two share
        // nothing but the folder.
        WindowRun run(cache.path());
        ASSERT_TRUE(run.backend);
        first = run.draw();
        EXPECT_EQ(run.rasterisations(), 1u);
    }
    ASSERT_EQ(rasterFiles(cache.path()).size(), 1u);
    WindowRun again(cache.path());
    ASSERT_TRUE(again.backend);
    const Picture second = again.draw();
    // Zero here and one load below belong together: the sprite was drawn without rasterising, and
    // the store is where it came from.
    EXPECT_EQ(again.rasterisations(), 0u);
    EXPECT_EQ(again.backend->sprites().rasterStore().loaded(), 1u);
    EXPECT_EQ(second.rgb, first.rgb) << "the stored raster draws the same pixels";
    // The halves meet at x 140, so 120 lies in the left one and 160 in the right.
    EXPECT_TRUE(near(at(second, 120, 70), {255, 0, 0}));
    EXPECT_TRUE(near(at(second, 160, 70), {0, 0, 255}));
}

TEST_F(RasterStoreTest, ADamagedOrCutFileIsRefusedAndTheSpriteRasterisedAndStoredAgain) {
    { WindowRun(cache.path()).draw(); }
    const auto files = rasterFiles(cache.path());
    ASSERT_EQ(files.size(), 1u);
    const auto file = files[0];
    // Taken while the file is whole. It places the damage and is also what the rewritten file is
    // measured against.
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"a pixel changed", [&] {
             // Opening for both reading and writing keeps the contents, so one byte near the end
             // is replaced and the length stays the same. A check of the length alone would miss
             // this case.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(size - 10));
             f.put('\x5a');
         }},
        {"cut short", [&] { std::filesystem::resize_file(file, size - 100); }},
        {"longer", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "xx"; }},
        {"not a raster", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "hello"; }},
    };
    // The cases are chained: each damages the file that the case before it had rewritten, so a
    // failed rewrite also upsets the cases that follow.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        WindowRun run(cache.path());
        const Picture p = run.draw();
        EXPECT_EQ(run.rasterisations(), 1u);
        // A refusal means the file was found and turned down, which a missing file would not show.
        EXPECT_EQ(run.backend->sprites().rasterStore().refused(), 1u);
        EXPECT_TRUE(near(at(p, 120, 70), {255, 0, 0}));
        EXPECT_EQ(std::filesystem::file_size(file), size) << "rewritten whole";
        WindowRun next(cache.path());
        next.draw();
        EXPECT_EQ(next.rasterisations(), 0u) << "the rewritten file serves the run after";
    }
}

// Pictures a screen's first frame reads from the disk together are stretched straight into the
// textures they are drawn from: once made, no raster of them is held beside its copy.
TEST_F(RasterStoreTest, PicturesReadTogetherHoldOnlyTheirCopiesOfTheDrawnSize) {
    const std::string halves = kHalvesSvg, glow = kGlowSvg;
    // Both sizes are odd on purpose, so that the pictures are drawn from stretched copies and not
    // from the rasters themselves.
    const std::vector<SpriteDraw> draws{{halves, {10.f, 10.f, 101.f, 51.f}, 0.f, {}, false, {}},
                                        {glow, {150.f, 20.f, 121.f, 71.f}, 0.f, {}, false, {}}};
    auto drawFrame = [&](SdlBackend& backend) {
        backend.beginFrame({0, 0, 0, 1});
        for (const SpriteDraw& d : draws) backend.drawSprite(d);
        backend.endFrame();
        return backend.capture({0, 0, kW, kH});
    };
    Picture first;
    {
        WindowRun run(cache.path());
        ASSERT_TRUE(run.backend);
        first = drawFrame(*run.backend);
        // Unlike WindowRun::draw(), drawFrame does not wait for the writer, so the wait is needed
        // here before the files are counted.
        run.backend->sprites().rasterStore().finishWrites();
    }
    ASSERT_EQ(rasterFiles(cache.path()).size(), 2u);
    WindowRun again(cache.path());
    ASSERT_TRUE(again.backend);
    SpriteCache& sprites = again.backend->sprites();
    std::vector<SpriteCache::Wanted> wanted;
    // Wanted takes the address of the name inside draws, so draws must stay alive and unchanged
    // until makeReady has returned.
    for (const SpriteDraw& d : draws) wanted.push_back({&d.sprite, d.dst.w, d.dst.h, true, false});
    // Called before the frame begins, so the loads counted next belong to this call and not to
    // drawing.
    sprites.makeReady(wanted);
    EXPECT_EQ(sprites.rasterStore().loaded(), 2u);
    EXPECT_EQ(sprites.madeBytes(), 0u) << "the rasters read are given back once stretched";
    const Picture second = drawFrame(*again.backend);
    EXPECT_EQ(sprites.fittedAhead(), 2u);
    EXPECT_EQ(sprites.rasterisations(), 0u);
    EXPECT_EQ(sprites.rasterStore().loaded(), 2u) << "drawn from what was made, not read again";
    // 101 x 51 is 5151 pixels and 121 x 71 is 8591, together 13742, or 54968 bytes at four bytes a
    // pixel. A raster held beside its copy would push the sum higher.
    EXPECT_EQ(sprites.textureBytes(), std::size_t(101 * 51 + 121 * 71) * 4) << "one copy each, of the drawn size";
    EXPECT_EQ(second.rgb, first.rgb);
}

TEST_F(RasterStoreTest, ARasterIsKeyedByThePicturesBytesAndItsSize) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(readFileBytes((testAssets() / kHalvesSvg).string(), &bytes));
    const std::uint64_t key = rasterContentKey(bytes);
    auto changed = bytes;
    // Flips one bit in the middle and leaves the length alone, so the key has to depend on the
    // contents.
    changed[changed.size() / 2] ^= 1;
    EXPECT_NE(rasterContentKey(changed), key) << "an edited picture never reads its old rasters";

    RasterStore store(cache.path());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    SDL_FillRect(s.get(), nullptr, 0xff336699u);
    store.save(key, 8, 4, s.get(), true);
    auto back = store.load(key, 8, 4);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->opaque);
    // Pixel 5 is in the first row of eight, so the row pitch does not matter to this index.
    EXPECT_EQ(static_cast<const Uint32*>(back->surface->pixels)[5], 0xff336699u);
    EXPECT_FALSE(store.load(key, 8, 6)) << "another size";
    EXPECT_FALSE(store.load(rasterContentKey(changed), 8, 4)) << "another picture";
    // A file renamed to another key is refused by its header.
    std::filesystem::copy_file(store.pathFor(key, 8, 4), store.pathFor(key, 16, 8));
    // The name now says 16 x 8 while the contents were saved as 8 x 4.
    EXPECT_FALSE(store.load(key, 16, 8));
    // Three loads from this store have failed by now, but the two that found no file are not
    // counted as refused.
    EXPECT_EQ(store.refused(), 1u);
    EXPECT_FALSE(RasterStore().load(key, 8, 4)) << "no folder: nothing kept";
}

TEST_F(RasterStoreTest, ARasterIsKeptPackedAndReadsBackPixelForPixel) {
    if (!RasterStore::packs()) GTEST_SKIP() << "a build that keeps rasters as they are";
    // A picture of flat colours and a gradient, as the artwork is.
    constexpr int w = 256, h = 128;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    // The left half is one flat colour. In the right half red follows y and blue follows x, so a
    // shifted or swapped row would show in the comparison.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * w + x] = x < w / 2 ? 0xff204080u : 0xff000000u | Uint32(y) << 16 | Uint32(x);
    RasterStore store(cache.path());
    store.save(5, w, h, s.get(), true);
    // Unpacked, the pixels take 256 x 128 x 4 = 131072 bytes, so the file must stay below 65536.
    EXPECT_LT(std::filesystem::file_size(store.pathFor(5, w, h)), std::uintmax_t(w) * h * 4 / 2);
    const auto back = store.load(5, w, h);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(back->surface->pixels, s->pixels, std::size_t(w) * h * 4), 0);
}

// A picture of `key`'s own: flat colour and a gradient, w x h.
SurfacePtr gradient(int w, int h, std::uint32_t key) {
    // The same arguments give the same pixels, so a test can hand one surface to the store and
    // make another to compare with. The key shifts the values: key 7 starts at 7 x 40503 = 283521,
    // which is pixel 0xff045381, so rasters mixed up between keys do not match. The remainder
    // keeps the sum within the 24 colour bits and leaves alpha at ff.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * w + x] = 0xff000000u | (key * 40503u + Uint32(y) * 256 + Uint32(x)) % 0xffffffu;
    return s;
}

TEST_F(RasterStoreTest, ARasterIsWrittenOnTheStoresOwnThreadAndTheNextStartReadsIt) {
    constexpr int w = 300, h = 200;
    const SurfacePtr expected = gradient(w, h, 7);
    ASSERT_TRUE(expected);
    {
        RasterStore store(cache.path());
        // The surface is handed over to the store, which is why the expected pixels were made
        // separately.
        store.saveLater(7, w, h, gradient(w, h, 7), true);
        store.finishWrites();
        EXPECT_EQ(store.writesWaiting(), 0u);
        EXPECT_EQ(store.saved(), 1u);
        EXPECT_TRUE(std::filesystem::exists(store.pathFor(7, w, h))) << "on disk once the writer is done";
    }
    // A new store on the same folder, so what it returns has to come from the disk.
    RasterStore warm(cache.path());
    const auto back = warm.load(7, w, h);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->opaque);
    EXPECT_EQ(std::memcmp(back->surface->pixels, expected->pixels, std::size_t(w) * h * 4), 0);
    // Read straight into a buffer of the caller's with rows further apart than the picture's.
    const int pitch = w * 4 + 64;
    std::vector<unsigned char> buffer(std::size_t(pitch) * h);
    // The store passes the raster's size and gets back where to write and how far apart the rows
    // are. An empty target is the answer to a size the buffer was not made for.
    const auto opaque = warm.loadInto(7, w, h, [&](int rw, int rh) -> RasterStore::Target {
        if (rw != w || rh != h) return {};
        return {buffer.data(), pitch};
    });
    ASSERT_TRUE(opaque);
    // Compared row by row because the 64 bytes after each row are not part of the picture.
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(buffer.data() + std::size_t(y) * pitch, static_cast<const char*>(expected->pixels) + y * w * 4,
                              std::size_t(w) * 4), 0) << "row " << y;
}

TEST_F(RasterStoreTest, AStoreClosedWithWritesWaitingLeavesOnlyWholeRastersAndNoTemporaryFiles) {
    constexpr int w = 640, h = 360, count = 24;
    {
        std::vector<SurfacePtr> pictures;
        // All the pictures are made before the store exists, so the calls to saveLater follow one
        // another quickly and the store is likely to close with work still queued. Each takes 640
        // x 360 x 4 = 921600 bytes.
        for (int key = 1; key <= count; ++key) pictures.push_back(gradient(w, h, Uint32(key)));
        RasterStore store(cache.path());
        for (int key = 1; key <= count; ++key)
            store.saveLater(std::uint64_t(key), w, h, std::move(pictures[std::size_t(key - 1)]), false);
    }  // closed at once: what was not written yet is dropped, what was being written stops
    // How many were finished depends on timing, so any number from 0 to 24 is accepted. What is
    // checked is that a file under its final name is whole.
    int whole = 0;
    RasterStore next(cache.path());
    for (const auto& entry : std::filesystem::directory_iterator(cache.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a temporary file left behind: " << name;
    }
    for (int key = 1; key <= count; ++key) {
        if (!std::filesystem::exists(next.pathFor(std::uint64_t(key), w, h))) continue;
        const auto back = next.load(std::uint64_t(key), w, h);
        ASSERT_TRUE(back) << "raster " << key << " is on disk but not whole";
        const SurfacePtr expected = gradient(w, h, Uint32(key));
        EXPECT_EQ(std::memcmp(back->surface->pixels, expected->pixels, std::size_t(w) * h * 4), 0);
        ++whole;
    }
    EXPECT_EQ(next.refused(), 0u);
    EXPECT_LE(whole, count);
}

// The folder is pruned when a run starts: rasters that none of the last few runs used, then the
// longest unused while it is over its bound, and temporary files only when a killed run left them.
class RasterPruning : public RasterStoreTest {
protected:
    using Time = RasterStore::Time;
    // Read once for the test, so all the run times are measured from the same moment.
    const Time now = Time::clock::now();
    Time hoursAgo(int h) const { return now - std::chrono::hours(h); }

    // A raster of `key` kept in the folder: 8 x 4 pixels of one colour.
    static void save(RasterStore& store, std::uint64_t key) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(s);
        // The key goes into the colour, so rasters of different small keys differ in their pixels.
        SDL_FillRect(s.get(), nullptr, 0xff000000u | Uint32(key));
        store.save(key, 8, 4, s.get(), true);
    }
    // Looks at the path without loading, because a load counts as a use and would change what a
    // later run prunes.
    bool kept(std::uint64_t key) { return std::filesystem::exists(RasterStore(cache.path()).pathFor(key, 8, 4)); }
};

TEST_F(RasterPruning, RastersNoneOfTheLastRunsUsedAreRemoved) {
    // The limits are three runs, a size bound far above what is saved here, and the age at which a
    // temporary file counts as left behind.
    const RasterStoreLimits limits{3, 1u << 30, std::chrono::hours(1)};
    {
        RasterStore run(cache.path(), limits);
        EXPECT_EQ(run.startRun(hoursAgo(5)).files, 0u);
        for (std::uint64_t key : {1, 2, 3}) save(run, key);
    }
    // Raster 1 is read in both runs and raster 4 is written in the later one, while 2 and 3 are
    // not touched again after the run of five hours ago.
    for (int h : {4, 3}) {
        RasterStore run(cache.path(), limits);
        EXPECT_EQ(run.startRun(hoursAgo(h)).files, 0u) << "every raster was used in the last three runs";
        EXPECT_TRUE(run.load(1, 8, 4));
        if (h == 3) save(run, 4);
    }
    RasterStore run(cache.path(), limits);
    // The run being started is one of the three, so the runs of 4, 3 and 2 hours ago count. The
    // run that wrote 2 and 3 has dropped out, and both go.
    const auto pruned = run.startRun(hoursAgo(2));
    EXPECT_EQ(pruned.files, 2u);
    EXPECT_EQ(pruned.bytes, 2 * std::filesystem::file_size(run.pathFor(1, 8, 4)));
    EXPECT_TRUE(kept(1)) << "read in the last runs";
    EXPECT_TRUE(kept(4)) << "written in the last runs";
    EXPECT_FALSE(kept(2));
    EXPECT_FALSE(kept(3));
    EXPECT_TRUE(run.load(1, 8, 4)) << "what stays still reads back";
}

TEST_F(RasterPruning, TheFolderIsKeptUnderItsBoundLongestUnusedFirst) {
    // Measures one raster by saving it, then removes it so that the folder is empty again before
    // the bound is tested.
    const auto rasterBytes = [&] {
        RasterStore probe(cache.path());
        save(probe, 99);
        const auto bytes = std::filesystem::file_size(probe.pathFor(99, 8, 4));
        std::filesystem::remove(probe.pathFor(99, 8, 4));
        return bytes;
    }();
    // Room for exactly two rasters. The limit of 100 runs is never reached, so nothing goes for
    // being unused too long.
    const RasterStoreLimits limits{100, 2 * rasterBytes, std::chrono::hours(1)};
    for (int key : {1, 2}) {
        RasterStore run(cache.path(), limits);
        // Key 1 is saved in the run of nine hours ago and key 2 in that of eight hours ago.
        EXPECT_EQ(run.startRun(hoursAgo(10 - key)).files, 0u);
        save(run, std::uint64_t(key));
    }
    {
        RasterStore run(cache.path(), limits);
        EXPECT_EQ(run.startRun(hoursAgo(7)).files, 0u) << "at the bound, not over it";
        EXPECT_TRUE(run.load(1, 8, 4));  // now used more lately than 2
        save(run, 3);
    }
    RasterStore run(cache.path(), limits);
    // Three rasters stand against room for two. 1 and 3 were last used seven hours ago and 2 eight
    // hours ago, so removing 2 is enough.
    EXPECT_EQ(run.startRun(now).files, 1u);
    EXPECT_TRUE(kept(1));
    EXPECT_FALSE(kept(2)) << "the longest unused";
    EXPECT_TRUE(kept(3));
}

TEST_F(RasterPruning, OnlyOldLeftoversOfKilledRunsGoAndAFewRunsOrADamagedHistoryRemoveNothing) {
    const RasterStoreLimits limits{2, 1u << 30, std::chrono::hours(1)};
    {
        RasterStore run(cache.path(), limits);
        run.startRun(hoursAgo(48));
        save(run, 1);
    }
    // Replaces the run history with text that is not a time, so the run of 48 hours ago no longer
    // counts.
    std::ofstream(cache.path() / "runs") << "not a time\n";
    const auto folder = cache.path();
    std::ofstream(folder / "0000000000000002_8x4.raster.tmp4242") << "killed while writing";
    std::ofstream(folder / "0000000000000003_8x4.raster.tmp4243") << "being written";
    std::ofstream(folder / "notes.txt") << "not ours";
    // Set after the streams have closed, as a later write would renew the time. Two hours is past
    // the limit of one, while the file ending in 4243 keeps its fresh time and may still belong to
    // a running writer.
    std::filesystem::last_write_time(folder / "0000000000000002_8x4.raster.tmp4242", hoursAgo(2));
    std::filesystem::last_write_time(folder / "notes.txt", hoursAgo(2));
    RasterStore run(cache.path(), limits);
    EXPECT_EQ(run.startRun(now).files, 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "0000000000000002_8x4.raster.tmp4242"));
    EXPECT_TRUE(std::filesystem::exists(folder / "0000000000000003_8x4.raster.tmp4243"));
    // As old as the leftover that was removed, so age alone does not condemn a file: its name has
    // to be that of a temporary raster.
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(kept(1)) << "one run in the history so far: too few to call a raster unused";
}

// The size an SVG declares is the size it rasterises at on its own, for every picture of the
// game, so learning it needs no rasterising.
TEST(SvgDeclaredSize, MatchesTheRasterisersOwnSizeForEveryPictureOfTheGame) {
    int checked = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(VM_GAME_ART)) {
        if (e.path().extension() != ".svg") continue;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(readFileBytes(e.path().string(), &bytes));
        const auto declared = svgDeclaredSize(bytes);
        ASSERT_TRUE(declared) << e.path();
        // The stream reads from bytes without copying, so bytes must outlive it.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // Zero for both width and height asks for the picture's own size. The call leaves the
        // stream open, hence the close after it.
        SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, 0, 0));
        SDL_RWclose(rw);
        ASSERT_TRUE(raster) << e.path();
        EXPECT_EQ(*declared, (SizeI{raster->w, raster->h})) << e.path();
        ++checked;
    }
    // Without this the loop would also pass on a folder with no pictures in it.
    EXPECT_GT(checked, 50);
    auto text = [](const char* s) { return std::vector<unsigned char>(s, s + std::strlen(s)); };
    // stroke-width comes first, so a search for the bare word width would wrongly give 3. A px
    // suffix and single quotes are both accepted.
    EXPECT_EQ(svgDeclaredSize(text(R"(<svg stroke-width="3" width="120px" height='80'>)")), (SizeI{120, 80}));
    // Percentages, inches, fractions and a missing width or height give no size at all instead of
    // a guess.
    for (const char* odd : {R"(<svg width="50%" height="80">)", R"(<svg viewBox="0 0 10 10">)",
                            R"(<svg width="2.5in" height="1in">)", R"(<svg width="10.5" height="3">)", "no svg"})
        EXPECT_FALSE(svgDeclaredSize(text(odd))) << odd;
}

}  // namespace
}  // namespace platform::sdl::test
