// The play screen laid out for the window's shape: at 16:9, at a phone's 20:9 and at a tablet's
// 4:3, with and without a cut-out, every piece a player uses lies inside the window's safe area,
// no two of them overlap, and no empty strip runs beside the reels: a wide screen uses its room.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/screen_extent.h"
#include "tests/play/play_screen_fixture.h"

namespace playtest {
namespace {

using testsupport::Extent;
using testsupport::extentOf;
using testsupport::Shape;

// The pieces a player reads or presses, by path below the screen's safe area.
const std::vector<std::string>& pieces() {
    static const std::vector<std::string> all = {
        "Back", "PrizeList", "History", "Jackpot1", "Jackpot2", "Potions", "Credit", "Reels", "Markers/LeafParent/0", "Markers/LeafParent/12",
        "Markers/LeafParent/13", "Markers/LeafParent/24", "BadLuck", "Sena", "BadLuckPrizes", "PrizePlate", "LinesPlate", "BetPlate",
        "PricePlate", "PaidPlate", "BetObjects/LinesDownButton", "BetObjects/LinechangeButton", "BetObjects/BetDownButton",
        "BetObjects/BetChangeButton", "BetObjects/MaxBetButton", "BetObjects/SpinButton", "BetObjects/QuickSpinButton",
        "BetObjects/AutoSpinButton",
    };
    return all;
}


class PlayLayout : public PlayScreen, public ::testing::WithParamInterface<Shape> {
protected:
    PlayLayout() : PlayScreen(options()) {}
    ~PlayLayout() override { unsetenv("VM_SAFE_AREA"); }
    static platform::HeadlessDriver::Options options() {
        // The device reads its safe area when the driver makes it.
        if (GetParam().safeArea) setenv("VM_SAFE_AREA", GetParam().safeArea, 1);
        return {.screen = GetParam().window};
    }

    struct Measured {
        std::string path;
        Extent e;
    };
    std::vector<Measured> measure() {
        std::vector<Measured> out;
        platform::GameObject* safe = manager().find("SafeArea");
        EXPECT_NE(safe, nullptr);
        if (!safe) return out;
        for (const std::string& path : pieces()) {
            const platform::GameObject* o = safe->find(path);
            EXPECT_NE(o, nullptr) << path;
            if (o) out.push_back({path, extentOf(d().app(), *o)});
        }
        return out;
    }
    // The safe area from the top left, as the extents are measured.
    Extent safeArea() {
        const platform::PixelRect s = d().app().device().safeArea();
        const float h = float(GetParam().window.h);
        return {float(s.x), h - float(s.y + s.h), float(s.x + s.w), h - float(s.y)};
    }
};

TEST_P(PlayLayout, EveryPieceLiesInsideTheSafeAreaClearOfTheOthers) {
    openPlay();
    const Extent safe = safeArea();
    const std::vector<Measured> all = measure();
    for (const Measured& m : all) {
        SCOPED_TRACE(m.path);
        EXPECT_GE(m.e.left, safe.left - 0.5f);
        EXPECT_LE(m.e.right, safe.right + 0.5f);
        EXPECT_GE(m.e.top, safe.top - 0.5f);
        EXPECT_LE(m.e.bottom, safe.bottom + 0.5f);
    }
    // The cats' ledge tucks under the frame's foot on purpose; other pieces may touch by a few
    // pixels of their boxes' clear edges.
    const float touch = float(GetParam().window.h) * 0.01f;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if ((all[i].path == "Reels" && all[j].path == "BadLuck") || (all[i].path == "BadLuck" && all[j].path == "Reels"))
                continue;
            EXPECT_FALSE(all[i].e.overlaps(all[j].e, touch)) << all[i].path << " and " << all[j].path;
        }
}

TEST_P(PlayLayout, NoEmptyStripRunsBesideTheReels) {
    openPlay();
    const Extent safe = safeArea();
    const std::vector<Measured> all = measure();
    const auto reels = std::find_if(all.begin(), all.end(), [](const Measured& m) { return m.path == "Reels"; });
    ASSERT_NE(reels, all.end());
    // The window's columns that a piece beside the reels' rows covers.
    const int from = int(safe.left), to = int(safe.right);
    std::vector<bool> covered(std::size_t(to - from), false);
    for (const Measured& m : all) {
        if (m.e.bottom <= reels->e.top || m.e.top >= reels->e.bottom) continue;
        for (int x = std::max(from, int(m.e.left)); x < std::min(to, int(m.e.right)); ++x) covered[std::size_t(x - from)] = true;
    }
    int run = 0, longest = 0;
    for (const bool c : covered) {
        run = c ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_LE(float(longest), float(to - from) / 8.f) << "an empty strip of " << longest << " of " << (to - from) << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayLayout,
                         ::testing::Values(Shape{{1280, 720}, nullptr}, Shape{{2400, 1080}, nullptr}, Shape{{1024, 768}, nullptr},
                                           // a phone held sideways with its cut-out at the left
                                           Shape{{2400, 1080}, "120,0,2280,1080"},
                                           // a 18:9 phone, too narrow for a column at the side
                                           Shape{{2160, 1080}, nullptr},
                                           // and a window with a bar along the top
                                           Shape{{1280, 720}, "0,0,1280,680"}),
                         [](const auto& info) { return testsupport::shapeName(info.param); });

}  // namespace
}  // namespace playtest
