// Clipping: what a ClipChildren object's children draw is cut to its rectangle, clips nest, and
// a press outside the cut does not reach a control inside it.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/clip.h"
#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

using namespace platform;

namespace {

struct ClipFixture : ::testing::Test {
    HeadlessDriver d;  // 1600 x 900: one layout unit is one pixel
    GameObject* canvas = nullptr;
    GameObject* window = nullptr;
    void SetUp() override {
        canvas = &d.scene().createUi("Canvas");
        canvas->add<Canvas>(CanvasMode::Overlay);
        // A 200 x 100 window at the centre of the screen: pixels (700, 400) to (900, 500).
        window = &canvas->addUiChild("Window", {200.f, 100.f});
        window->add<Image>("art/window.svg");
        window->add<ClipChildren>();
    }
    const SpriteDraw* drawOf(const std::string& sprite) {
        for (const SpriteDraw& s : d.backend().sprites())
            if (s.sprite == sprite) return &s;
        return nullptr;
    }
};

TEST_F(ClipFixture, ChildrenAreCutToTheWindowAndTheWindowItselfIsNot) {
    GameObject& strip = window->addUiChild("Strip", {200.f, 400.f});
    strip.add<Image>("art/strip.svg");
    strip.addUiChild("Caption", {100.f, 40.f}).add<Label>("7");
    canvas->addUiChild("Outside", {50.f, 50.f}).add<Image>("art/outside.svg");
    d.frames(1);

    const SpriteDraw* s = drawOf("art/strip.svg");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip.has_value());
    EXPECT_EQ(*s->clip, (RectF{700.f, 400.f, 200.f, 100.f}));
    // The grandchild is cut too; the window and an object beside it are not.
    ASSERT_EQ(d.backend().texts().size(), 1u);
    EXPECT_EQ(d.backend().texts()[0].clip, s->clip);
    EXPECT_FALSE(drawOf("art/window.svg")->clip.has_value());
    EXPECT_FALSE(drawOf("art/outside.svg")->clip.has_value());
}

TEST_F(ClipFixture, ANestedClipIsCutByTheOneAboveIt) {
    GameObject& inner = window->addUiChild("Inner", {100.f, 300.f});
    inner.setAnchoredPosition({80.f, 0.f});  // sticks out of the window on the right
    inner.add<ClipChildren>();
    inner.addUiChild("Dot", {10.f, 10.f}).add<Image>("art/dot.svg");
    d.frames(1);
    const SpriteDraw* dot = drawOf("art/dot.svg");
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(dot->clip.has_value());
    // Inner spans x 830..930 and y 300..600; the window keeps 830..900 and 400..500 of it.
    EXPECT_EQ(*dot->clip, (RectF{830.f, 400.f, 70.f, 100.f}));
}

TEST_F(ClipFixture, APressOnTheCutAwayPartOfAControlDoesNotReachIt) {
    // A control twice the window's height: its lower half is outside the window.
    GameObject& tall = window->addUiChild("Tall", {200.f, 200.f});
    tall.setAnchoredPosition({0.f, -50.f});
    tall.add<Image>("", Color{});
    int presses = 0;
    tall.add<Button>().onClick([&presses] { ++presses; });
    d.frames(1);
    d.tapAt({800.f, 560.f});  // below the window: cut away
    EXPECT_EQ(presses, 0);
    d.tapAt({800.f, 480.f});  // inside the window
    EXPECT_EQ(presses, 1);
}

TEST_F(ClipFixture, SwitchingTheClipOffLetsTheChildrenDrawWhole) {
    window->addUiChild("Strip", {200.f, 400.f}).add<Image>("art/strip.svg");
    window->get<ClipChildren>()->setEnabled(false);
    d.frames(1);
    EXPECT_FALSE(drawOf("art/strip.svg")->clip.has_value());
}

}  // namespace
