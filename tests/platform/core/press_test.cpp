// Press dispatch: who gets a tap.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"

using namespace platform;

namespace {

// The framework builds a new fixture for each test, so every test starts with its own driver and
// one overlay canvas. The scene owns the canvas; the pointer only refers to it.
struct PressFixture : ::testing::Test {
    HeadlessDriver d;
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = &d.scene().createUi("Canvas");
        canvas->add<Canvas>(CanvasMode::Overlay);
    }
    // A 200 x 100 control centred at `at` (layout units from the root's centre) counting presses.
    Button& control(GameObject& parent, const std::string& name, Vec2 at, int& presses) {
        GameObject& o = parent.addUiChild(name, {200.f, 100.f});
        o.setAnchoredPosition(at);
        o.add<Image>("", Color{1.f, 1.f, 1.f, 1.f});
        Button& b = o.add<Button>();
        // The counter is held by reference, so it has to live as long as the control can still be
        // pressed.
        b.onClick([&presses] { ++presses; });
        return b;
    }
};

}  // namespace

TEST_F(PressFixture, HiddenOrNonInteractableControlsIgnoreTapsInteractableOnesRunHandlersOnce) {
    struct Case {
        const char* what;
        bool hideSelf, hideParent, interactable, disableComponent;
        int expected;
    } cases[] = {
        {"interactable", false, false, true, false, 1},
        {"hidden", true, false, true, false, 0},
        {"parent hidden", false, true, true, false, 0},
        {"not interactable", false, false, false, false, 0},
        {"component switched off", false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int presses = 0;
        GameObject& panel = canvas->addUiChild(std::string("Panel_") + c.what);
        panel.stretchToParent();
        Button& b = control(panel, "Go", {0.f, 0.f}, presses);
        b.setInteractable(c.interactable);
        b.setEnabled(!c.disableComponent);
        b.object().setShown(!c.hideSelf);
        panel.setShown(!c.hideParent);
        d.frames(1);
        // The tap answers true for the hidden and disabled cases too, so it says nothing about
        // whether a handler ran. Only the counter does.
        ASSERT_TRUE(d.tap(b.object().path()));
        EXPECT_EQ(presses, c.expected);
        d.frames(3);
        EXPECT_EQ(presses, c.expected) << "one press, one call";
        // Every case puts its button on the same spot, so a panel left behind could take the next
        // case's tap.
        panel.destroy();
        d.frames(1);
    }
}

TEST_F(PressFixture, TopmostControlTakesThePressAndIsTheSelectedOne) {
    int below = 0, above = 0;
    control(*canvas, "Below", {0.f, 0.f}, below);
    Button& top = control(*canvas, "Above", {50.f, 0.f}, above);
    d.frames(1);
    // Around the centre at 800, Below spans 700 to 900 and Above 750 to 950. 825 lies in both, and
    // 710, used further down, only in Below.
    d.tapAtLayout({800.f + 25.f, 450.f});  // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(d.app().selectedObject(), &top.object());
    d.tapAtLayout({800.f - 90.f, 450.f});  // only the lower one
    EXPECT_EQ(below, 1);
    // The selection moves with each press that a control takes, so it now names the lower one.
    EXPECT_EQ(d.app().selectedObject()->name(), "Below");
    d.tapAtLayout({100.f, 100.f});  // nothing there
    EXPECT_EQ(above + below, 2);
}

TEST_F(PressFixture, APressHandedOutInAFrameGoesWhereATapThereWouldAndAnswersWhatTookIt) {
    int below = 0, above = 0;
    control(*canvas, "Below", {0.f, 0.f}, below);
    Button& top = control(*canvas, "Above", {50.f, 0.f}, above);
    d.frames(1);
    const SizeI s = d.backend().screenSize();
    const float k = uiScaleFactor(s);
    // Layout units count up from the bottom and pixels down from the top, hence the subtraction
    // from the window's height.
    auto pixel = [&](Vec2 layout) { return Vec2{layout.x * k, s.h - layout.y * k}; };
    EXPECT_EQ(d.app().pressAt(pixel({800.f + 25.f, 450.f})), &top.object()) << "where both overlap";
    EXPECT_EQ(above, 1) << "at once, without a frame";
    EXPECT_EQ(d.app().selectedObject(), &top.object());
    top.setInteractable(false);
    // The answer tells which control took the press, not that its handlers ran: the count stays at
    // 1.
    EXPECT_EQ(d.app().pressAt(pixel({800.f + 25.f, 450.f})), &top.object()) << "taken, not acted on";
    EXPECT_EQ(above + below, 1);
    EXPECT_EQ(d.app().pressAt(pixel({100.f, 100.f})), nullptr) << "nothing there";
    d.frames(3);
    // pressAt acts by itself and must not also leave a press queued for a later frame.
    EXPECT_EQ(above + below, 1) << "nothing is pressed again in the frames after";
}

TEST_F(PressFixture, ANonInteractableControlOrABlockingBackdropOnTopSwallowsThePress) {
    int below = 0, over = 0;
    control(*canvas, "Below", {0.f, 0.f}, below);
    Button& cover = control(*canvas, "Cover", {0.f, 0.f}, over);
    cover.setInteractable(false);
    d.frames(1);
    // The path only picks the point to tap, the centre of Below. Whatever lies on top there gets
    // the press, which here is the cover.
    d.tap("Canvas/Below");
    EXPECT_EQ(below + over, 0);

    cover.object().hide();
    GameObject& backdrop = canvas->addUiChild("Backdrop");
    // Added last and stretched over the root, the backdrop lies above Below at every point.
    backdrop.stretchToParent();
    Image& dim = backdrop.add<Image>("", Color{0.f, 0.f, 0.f, 0.5f});
    d.tap("Canvas/Below");
    EXPECT_EQ(below, 1) << "a plain picture lets presses through";
    dim.setBlocksPresses(true);
    d.tap("Canvas/Below");
    // The count stays at 1 because the backdrop now keeps the press, though it has no button of
    // its own.
    EXPECT_EQ(below, 1);
}

TEST_F(PressFixture, HandlersRunInOrderAndAHandlerMayDestroyItsControl) {
    std::vector<int> order;
    GameObject& o = canvas->addUiChild("Once", {200.f, 100.f});
    Button& b = o.add<Button>();
    b.onClick([&] { order.push_back(1); });
    // The handler keeps a handle to its object and looks the object up only when it runs.
    b.onClick([&, h = o.handle()] {
        order.push_back(2);
        h.get()->destroy();
    });
    b.onClick([&] { order.push_back(3); });
    d.frames(1);
    d.tap("Canvas/Once");
    // The third handler still runs after the second has destroyed the control, so going through
    // the handlers must not depend on the button staying alive.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(d.exists("Canvas/Once"));
    d.tapAtLayout({800.f, 450.f});
    // The spot where the control was is tapped again: a destroyed control must not be found by a
    // press.
    EXPECT_EQ(order.size(), 3u);
}

// Both controls are reached through the camera's mapping: one on a canvas in camera mode, the
// other a plain scene object with no canvas above it, pressed by way of its sprite.
TEST_F(PressFixture, ControlsSeenThroughTheCameraAndWorldSpritesArePressable) {
    int ui = 0, world = 0;
    canvas->get<Canvas>()->setMode(CanvasMode::Camera);
    control(*canvas, "Ui", {-400.f, 0.f}, ui);
    GameObject& die = d.scene().create("Die");
    die.setLocalPosition({3.f, 0.f});
    die.add<SpriteRenderer>("showcase/star.svg");  // 200 px at 100 px a unit: 2 x 2 units
    die.add<Button>().onClick([&] { ++world; });
    d.frames(1);
    d.tap("Canvas/Ui");
    d.tap("Die");
    EXPECT_EQ(ui, 1);
    EXPECT_EQ(world, 1);
    // 3 scene units right of the centre at 90 px a unit.
    EXPECT_NEAR(d.centerPixel("Die")->x, 800.f + 270.f, 0.01f);
}

TEST(FrameInputTest, CarriesThePointerInPixelsAndLayoutUnitsKeysAndFocusForOneFrame) {
    HeadlessDriver d({{2400, 1080}, 1.0 / 60.0});
    d.backend().queuePointerDown({600.f, 270.f});
    d.backend().queueKey("Escape");
    d.backend().queueFocus(false);
    d.frames(1);
    const InputState& in = d.app().input();
    EXPECT_TRUE(in.pointerDown);
    // Pixels are divided by the scale: 600 / 1.2 = 500.
    EXPECT_FLOAT_EQ(in.pointerLayout.x, 500.f);  // 1.2 pixels a unit
    // The pointer came in at 270 from the top, which is 1080 - 270 = 810 from the bottom, and 810
    // / 1.2 = 675.
    EXPECT_FLOAT_EQ(in.pointerLayout.y, 675.f);  // from the bottom
    EXPECT_TRUE(in.keyPressed("Escape"));
    EXPECT_FALSE(in.keyPressed("Space"));
    EXPECT_TRUE(in.focusLost);
    d.frames(1);
    // Nothing was queued for this frame, so pointer, keys and lost focus must all be gone. Input
    // that lingered would be acted on twice.
    EXPECT_FALSE(d.app().pointerDown());
    EXPECT_TRUE(d.app().input().keysPressed.empty());
    EXPECT_FALSE(d.app().input().focusLost);
}

TEST_F(PressFixture, LooksFollowInteractableAndPresses) {
    int presses = 0;
    Button& tinted = control(*canvas, "Tinted", {-300.f, 0.f}, presses);
    // The colours are the normal, the pressed and the disabled look, in that order. Red at 0.5
    // marks the pressed one and alpha at 0.5 the disabled one, which is what the checks below tell
    // them apart by.
    tinted.setTintLook({1.f, 1.f, 1.f, 1.f}, {0.5f, 0.5f, 0.5f, 1.f}, {0.2f, 0.2f, 0.2f, 0.5f});
    Button& swapped = control(*canvas, "Swapped", {300.f, 0.f}, presses);
    swapped.object().get<Image>()->setSprite("art/spin.svg");
    // Only the pressed and the disabled sprite are given here. The normal one is the image's own,
    // so it has to be set on the image before the looks change it.
    swapped.setSpriteLook("art/spin_down.svg", "art/spin_off.svg");
    d.frames(1);
    d.tap("Canvas/Tinted");
    EXPECT_FLOAT_EQ(tinted.object().get<Image>()->drawnColor().r, 0.5f) << "pressed look right after a press";
    // The pressed look wears off with time, within half a second, and needs no release of the
    // pointer.
    d.seconds(0.5);
    EXPECT_FLOAT_EQ(tinted.object().get<Image>()->drawnColor().r, 1.f);
    tinted.setInteractable(false);
    swapped.setInteractable(false);
    d.frames(1);
    EXPECT_FLOAT_EQ(tinted.object().get<Image>()->drawnColor().a, 0.5f);
    EXPECT_EQ(d.sprite("Canvas/Swapped"), "art/spin_off.svg");
    swapped.setInteractable(true);
    d.frames(1);
    EXPECT_EQ(d.sprite("Canvas/Swapped"), "art/spin.svg");
    d.tap("Canvas/Swapped");
    EXPECT_EQ(d.sprite("Canvas/Swapped"), "art/spin_down.svg");
    d.seconds(0.5);
    EXPECT_EQ(d.sprite("Canvas/Swapped"), "art/spin.svg");
    // Both buttons add to one counter, so this is one press for each of the two taps. Changing
    // looks adds none.
    EXPECT_EQ(presses, 2);
}

namespace {
// The shape of a bonus screen's exit check: a tap anywhere leaves once the game is over.
struct ExitCheck : Component {
    bool gameOver = false;
    int exits = 0;
    void update() override {
        // Reads the frame's raw pointer state, so it also sees taps that a control has taken.
        if (app().pointerDown() && gameOver) ++exits;
    }
};
}  // namespace

// A tap on the last pick is seen by the button and by the exit check alike. If the click handler
// ran before the updates of the same frame, the check would find the pointer down and the game
// over together, and leave at once.
TEST_F(PressFixture, TheTapThatEndsAGameIsNotAlsoTheTapThatLeavesIt) {
    ExitCheck& check = canvas->add<ExitCheck>();
    GameObject& last = canvas->addUiChild("LastPick", {200.f, 100.f});
    last.add<Button>().onClick([&check] { check.gameOver = true; });
    d.frames(1);
    d.tap("Canvas/LastPick");
    EXPECT_TRUE(check.gameOver);
    EXPECT_EQ(check.exits, 0);
    d.tapAtLayout({100.f, 100.f});
    // A second tap, on an empty spot, is what leaves.
    EXPECT_EQ(check.exits, 1);
}
