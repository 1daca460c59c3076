// The bonus screens laid out for the window's shape: at 16:9, at a phone's 20:9 and at a tablet's
// 4:3, with and without a cut-out, the pieces a player must see (the plates, the garland, the
// wheel, the dice's table, the prompt) lie inside the window and its safe area, not cut by a
// backdrop scaled to cover the window.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bonus/bonus1_script.h"
#include "bonus/bonus2_script.h"
#include "bonus/bonus4_script.h"
#include "bonus/bonus5_script.h"
#include "bonus/bonus6_script.h"
#include "tests/support/screen_extent.h"
#include "tests/bonus/bonus_fixture.h"

namespace bonustest {
namespace {

using testsupport::Extent;
using testsupport::extentOf;
using testsupport::Shape;

struct Piece {
    const char* path;
    bool acrossOnly = false;  // a piece that runs across the whole window (the garland): cut at the sides
};

struct Screen {
    const char* panel;
    platform::GameObject& (*build)(platform::GameObject&);
    SlotState state;
    std::vector<Piece> pieces;
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"Bonus1", bonus::buildBonus1, SlotState::BONUS1, {{"BonusPlate"}, {"CreditBox"}, {"Board/Suns/1"}, {"Board/Suns/12"}, {"Hint"}}},
        {"Bonus2", bonus::buildBonus2, SlotState::BONUS2,
         {{"BonusPlate"}, {"CreditBox"}, {"Panel/Kettle/1"}, {"Panel/Kettle/5"}, {"Hint"}}},
        {"Bonus4", bonus::buildBonus4, SlotState::BONUS4, {{"BonusPlate"}, {"CreditBox"}, {"Track/Jaguar_final"}, {"Hint"}}},
        {"Bonus5", bonus::buildBonus5, SlotState::BONUS5,
         {{"Garland", true}, {"PrizePlate"}, {"BonusPlate"}, {"CreditBox"}, {"Board/Wheel"}, {"Board/Pointer"}, {"txtTapScreen"}}},
        {"Bonus6", bonus::buildBonus6, SlotState::BONUS6,
         {{"BonusPlate"}, {"CreditBox"}, {"SumPlate"}, {"Felt"}, {"Table/Die1"}, {"Table/Die3"}, {"Hint"}}},
    };
    return all;
}


class BonusLayout : public BonusScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    void TearDown() override { unsetenv("VM_SAFE_AREA"); }
};

TEST_P(BonusLayout, KeyPiecesLieInsideTheWindowAndItsSafeArea) {
    const Shape shape = GetParam();
    if (shape.safeArea) setenv("VM_SAFE_AREA", shape.safeArea, 1);
    boot(shape.window);
    const platform::PixelRect safe = d().app().device().safeArea();
    // The safe area from the top left, as the extents are measured.
    const float safeLeft = float(safe.x), safeRight = float(safe.x + safe.w);
    const float safeTop = float(shape.window.h - safe.y - safe.h), safeBottom = float(shape.window.h - safe.y);
    for (const Screen& s : screens()) {
        enter(s.state, 1, 1, 5000, 200);
        platform::GameObject& panel = open(s.panel, s.build);
        for (const Piece& piece : s.pieces) {
            SCOPED_TRACE(std::string(s.panel) + "/" + piece.path);
            const platform::GameObject* o = panel.find(piece.path);
            ASSERT_NE(o, nullptr);
            const Extent e = extentOf(d().app(), *o);
            EXPECT_GE(e.top, safeTop - 0.5f);
            EXPECT_LE(e.bottom, safeBottom + 0.5f);
            if (piece.acrossOnly) continue;
            EXPECT_GE(e.left, safeLeft - 0.5f);
            EXPECT_LE(e.right, safeRight + 0.5f);
        }
        panel.destroy();
        d().frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BonusLayout,
                         ::testing::Values(Shape{{1280, 720}, nullptr}, Shape{{2400, 1080}, nullptr}, Shape{{1024, 768}, nullptr},
                                           // a phone held sideways with its cut-out at the left
                                           Shape{{2400, 1080}, "120,0,2280,1080"},
                                           // and one with a bar along the top
                                           Shape{{1280, 720}, "0,0,1280,680"}),
                         [](const auto& info) { return testsupport::shapeName(info.param); });

}  // namespace
}  // namespace bonustest
