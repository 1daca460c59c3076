// Layout: the root interface rectangle, anchors and pivots, world positions, lossy scale, and
// where the draw calls land in the window.
#include <gtest/gtest.h>

#include "platform/scene/canvas.h"
#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_renderer.h"

using namespace platform;

namespace {
void expectNear(Vec2 got, Vec2 want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}
}  // namespace

// The scale is the smaller of width / 1600 and height / 900, and the root is the window divided by
// it. For 2400 x 1080 that is min(1.5, 1.2) = 1.2, so the root is 2000 x 900; for 1024 x 768 it is
// 0.64, and the height grows to 1200 instead.
TEST(LayoutTest, RootRectangleContainsTheDesignAreaAndGrowsOnTheLongerSide) {
    struct Case {
        SizeI window;
        float scale;
        Vec2 root;
    } cases[] = {
        {{1600, 900}, 1.f, {1600.f, 900.f}},   {{1280, 720}, 0.8f, {1600.f, 900.f}},
        {{2400, 1080}, 1.2f, {2000.f, 900.f}}, {{1024, 768}, 0.64f, {1600.f, 1200.f}},
        {{1080, 1920}, 0.675f, {1600.f, 1920.f / 0.675f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.w) + "x" + std::to_string(c.window.h));
        EXPECT_FLOAT_EQ(uiScaleFactor(c.window), c.scale);
        expectNear(rootRectSize(c.window), c.root, 0.05f);
        HeadlessDriver d({c.window, 1.0 / 60.0});
        GameObject& canvas = d.scene().createUi("Canvas");
        canvas.add<Canvas>();
        GameObject& back = canvas.addUiChild("Back");
        back.stretchToParent();
        d.frames(1);
        expectNear(canvas.rectSize(), c.root, 0.05f);
        expectNear(back.rectSize(), c.root, 0.05f);
        // The stretched background covers the whole window.
        expectNear(back.worldMatrix().apply(back.localRect().min()), {0.f, 0.f}, 0.05f);
        // World positions on an overlay run upwards from the window's bottom-left pixel, so the
        // rectangle's max is the top-right corner.
        expectNear(back.worldMatrix().apply(back.localRect().max()), {float(c.window.w), float(c.window.h)}, 0.05f);
    }
}

// Anchor and pivot both sit at the top right, so the pivot lands 10 layout units inside that
// corner. At 1280 x 720 a unit is 0.8 pixels: 1280 - 8 = 1272 and 720 - 8 = 712.
TEST(LayoutTest, AnchorsPivotAndOffsetsPlaceACornerPanel) {
    struct Case {
        SizeI window;
        Vec2 pivotPixel;  // y up
    } cases[] = {
        {{1600, 900}, {1590.f, 890.f}},
        {{1280, 720}, {1272.f, 712.f}},
        {{2400, 1080}, {2388.f, 1068.f}},  // root 2000 x 900 at 1.2 px a unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.w));
        HeadlessDriver d({c.window, 1.0 / 60.0});
        GameObject& canvas = d.scene().createUi("Canvas");
        canvas.add<Canvas>();
        GameObject& corner = canvas.addUiChild("Corner", {200.f, 100.f});
        corner.setAnchors({1.f, 1.f}, {1.f, 1.f});
        corner.setPivot({1.f, 1.f});
        corner.setAnchoredPosition({-10.f, -10.f});
        d.frames(1);
        expectNear(corner.worldPosition(), c.pivotPixel);
        const float s = uiScaleFactor(c.window);
        expectNear(corner.lossyScale(), {s, s});
        // Offsets say the same rectangle by its edges.
        expectNear(corner.rect().offsetMin(), {-210.f, -110.f});
        // With the pivot at the top right, the max offset equals the anchored position, and the
        // min offset is that less the size: -10 - 200 = -210 and -10 - 100 = -110.
        expectNear(corner.rect().offsetMax(), {-10.f, -10.f});
    }
}

// No frame runs in this test, so sizes, positions and scales have to be current as soon as they
// are read after a change.
TEST(LayoutTest, StretchedChildWithOffsetsAndNestedPivots) {
    HeadlessDriver d;
    GameObject& canvas = d.scene().createUi("Canvas");
    canvas.add<Canvas>();
    GameObject& bar = canvas.addUiChild("Bar");
    bar.setAnchors({0.f, 0.f}, {1.f, 0.f});  // along the bottom edge
    bar.setPivot({0.5f, 0.f});
    bar.rect().setOffsets({20.f, 0.f}, {-20.f, 120.f});
    // Across, the anchors are the full width apart, so the offsets trim it: 1600 - 20 - 20 = 1560.
    // Upwards they coincide, so the offsets alone give the height of 120.
    expectNear(bar.rectSize(), {1560.f, 120.f});
    expectNear(bar.worldPosition(), {800.f, 0.f});

    GameObject& knob = bar.addUiChild("Knob", {40.f, 40.f});
    knob.setAnchors({0.f, 1.f}, {0.f, 1.f});  // the bar's top-left corner
    knob.setPivot({0.f, 1.f});
    // The knob's pivot sits on its anchor, the bar's top-left corner: 20 from the left edge and
    // 120 up.
    expectNear(knob.worldPosition(), {20.f, 120.f});
    knob.setLocalScale({2.f, 2.f});
    bar.setLocalScale({0.5f, 1.f});
    // Scales multiply down the tree, each axis by itself: 0.5 x 2 = 1 and 1 x 2 = 2.
    expectNear(knob.lossyScale(), {1.f, 2.f});
    // Moving by local position moves the anchored position by the same amount.
    knob.setLocalPosition(knob.localPosition() + Vec2{10.f, 0.f});
    // Both positions are in the parent's units, so the bar's horizontal scale of 0.5 does not turn
    // the 10 into 5.
    expectNear(knob.rect().anchoredPosition, {10.f, 0.f});
}

TEST(LayoutTest, OverlayWorldIsWindowPixelsWhileCameraWorldIsSceneUnits) {
    HeadlessDriver d;
    GameObject& canvas = d.scene().createUi("Canvas");
    Canvas& surface = canvas.add<Canvas>(CanvasMode::Overlay);
    GameObject& box = canvas.addUiChild("Box", {600.f, 400.f});
    // The anchored position counts from the root's centre at (800, 450), so this puts the box's
    // centre at (540, 360), measured from the bottom left.
    box.setAnchoredPosition({540.f - 800.f, 360.f - 450.f});
    d.frames(1);
    // The box's centre is its world position in pixels, its size its rectangle times the scale.
    expectNear(box.worldPosition(), {540.f, 360.f});
    expectNear(mul(box.rectSize(), box.lossyScale()), {600.f, 400.f});
    // centerPixel counts down from the top of the window while world positions count up: 900 - 360
    // = 540.
    expectNear(*d.centerPixel("Canvas/Box"), {540.f, 540.f});

    surface.setMode(CanvasMode::Camera);
    d.frames(1);
    // Now the canvas spans the camera's view: 900 layout units = 10 scene units.
    expectNear(box.worldPosition(), {-260.f / 90.f, -90.f / 90.f}, 1e-4f);
    // A layout unit is 10 / 900 = 1/90 of a scene unit here, and the same offset of (-260, -90) is
    // now measured from the camera's centre.
    EXPECT_NEAR(box.lossyScale().x, 1.f / 90.f, 1e-6f);
    // Either way it lands on the same pixels.
    expectNear(*d.centerPixel("Canvas/Box"), {540.f, 540.f}, 0.01f);
}

// The window gives 1.2 pixels to a layout unit and 108 to a scene unit, so a draw call mapped with
// the wrong one of the two scales misses its numbers.
TEST(LayoutTest, DrawCallsLandInWindowPixelsWithRotationAndCameraMapping) {
    HeadlessDriver d({{2400, 1080}, 1.0 / 60.0});
    GameObject& canvas = d.scene().createUi("Canvas");
    canvas.add<Canvas>();
    GameObject& icon = canvas.addUiChild("Icon", {100.f, 50.f});
    icon.setAnchoredPosition({100.f, 0.f});
    icon.setLocalRotation(90.f);
    icon.add<Image>("showcase/star.svg");
    GameObject& caption = canvas.addUiChild("Caption", {400.f, 60.f});
    caption.add<Label>("Hello", 30.f);

    GameObject& world = d.scene().create("World");
    world.setLocalPosition({0.f, 2.5f});
    world.setLocalScale({-1.f, 1.f});
    world.add<SpriteRenderer>("showcase/ship.svg");  // 150 x 100 px = 1.5 x 1 units
    d.frames(1);

    // An assertion that ends the test, because the lines below index both sprites.
    ASSERT_EQ(d.backend().sprites().size(), 2u);
    const SpriteDraw& ship = d.backend().sprites()[0];  // through the camera: drawn first
    const SpriteDraw& star = d.backend().sprites()[1];
    EXPECT_EQ(ship.sprite, "showcase/ship.svg");
    const float ppu = 1080.f / 10.f;
    EXPECT_NEAR(ship.dst.x + ship.dst.w / 2, 1200.f, 0.01f);
    // Up in the scene is towards smaller y in the window: 2.5 units are 270 pixels, so the ship's
    // centre is at 540 - 270 = 270.
    EXPECT_NEAR(ship.dst.y + ship.dst.h / 2, 540.f - 2.5f * ppu, 0.01f);
    EXPECT_NEAR(ship.dst.w, 1.5f * ppu, 0.01f);
    // The negative x scale arrives as a flag, while the width above stays positive at 1.5 x 108 =
    // 162.
    EXPECT_TRUE(ship.flipX);

    EXPECT_NEAR(star.dst.x + star.dst.w / 2, 1200.f + 120.f, 0.01f);
    EXPECT_NEAR(star.dst.y + star.dst.h / 2, 540.f, 0.01f);
    // The rectangle is given as it is before turning, 100 x 50 units at 1.2, and the rotation
    // travels beside it. Width and height are therefore not swapped by the 90 degrees.
    EXPECT_NEAR(star.dst.w, 120.f, 0.01f);
    EXPECT_NEAR(star.dst.h, 60.f, 0.01f);
    EXPECT_NEAR(star.rotationDeg, -90.f, 0.01f);  // counter-clockwise = negative clockwise

    ASSERT_EQ(d.backend().texts().size(), 1u);
    // Font size and box go through the same scale: 30 x 1.2 = 36 and 400 x 1.2 = 480.
    EXPECT_NEAR(d.backend().texts()[0].sizePx, 36.f, 0.01f);
    EXPECT_NEAR(d.backend().texts()[0].box.w, 480.f, 0.01f);
    // The text names its label, so the window's cache can keep one texture per changing label.
    const std::uint64_t source = d.backend().texts()[0].source;
    EXPECT_EQ(source, caption.get<Label>()->serial());
    EXPECT_NE(source, 0u);
    caption.get<Label>()->setText("Hello again");
    d.frames(1);
    EXPECT_EQ(d.backend().texts()[0].source, source);
    // If a copy kept the serial, two labels with different texts would claim the same source.
    EXPECT_NE(Label(*caption.get<Label>()).serial(), source) << "a copy is another label";
}

// The default camera shows 10 scene units from bottom to top, so y = 5 is the window's top row,
// pixel 0. The width follows from the window's shape.
TEST(LayoutTest, CameraMapsHalfHeightToHalfTheWindow) {
    Camera cam;
    const SizeI w{1600, 900};
    EXPECT_FLOAT_EQ(cam.visibleWidth(w), 10.f * 16.f / 9.f);
    expectNear(cam.worldToPixel({0.f, 5.f}, w), {800.f, 0.f});
    expectNear(cam.worldToPixel({-cam.visibleWidth(w) / 2, -5.f}, w), {0.f, 900.f});
    cam.setPosition({1.f, 1.f});
    // The camera is moved off the origin first, so that a position left out of one of the two
    // directions would show in the round trip.
    expectNear(cam.pixelToWorld(cam.worldToPixel({3.f, -2.f}, w), w), {3.f, -2.f}, 1e-4f);
}

TEST(LayoutTest, SpriteBoundsFollowScaleForFittingToTheCamera) {
    HeadlessDriver d;
    GameObject& bg = d.scene().create("Bg");
    SpriteRenderer& sr = bg.add<SpriteRenderer>("showcase/star.svg");
    sr.setPixelsPerUnit(40.f);  // 200 px -> 5 units
    expectNear(sr.boundsSize(), {5.f, 5.f});
    // Filling the camera's height: 2 x half-height / height of the bounds.
    bg.setLocalScale({1.f, 2.f * d.app().mainCamera().halfHeight() / sr.boundsSize().y});
    // The factor is 2 x 5 / 5 = 2, and it holds only because the bounds were read at scale 1. They
    // include the object's scale, so the same sum done again would give 10 / 10 = 1 and undo the
    // fit.
    EXPECT_FLOAT_EQ(bg.localScale().y, 2.f);
    expectNear(sr.boundsSize(), {5.f, 10.f});
}

// The overlay canvas is created first and still drawn last, so creation order cannot explain the
// result.
TEST(LayoutTest, DrawOrderCameraThenOverlaySortingOrdersThenTreeAndWhatIsNotDrawn) {
    HeadlessDriver d;
    GameObject& over = d.scene().createUi("Over");
    over.add<Canvas>(CanvasMode::Overlay);
    over.addUiChild("A").add<Image>("a.svg");
    GameObject& b = over.addUiChild("B");
    b.add<Image>("b.svg");
    b.addUiChild("B1").add<Image>("b1.svg");  // children draw over their parent
    GameObject& world = d.scene().createUi("World");
    world.add<Canvas>(CanvasMode::Camera).setSortingOrder(5);
    world.addUiChild("W").add<Image>("w.svg");
    GameObject& sprite = d.scene().create("S");
    sprite.add<SpriteRenderer>("showcase/star.svg").setSortingOrder(2);
    GameObject& top = d.scene().create("S2");
    top.add<SpriteRenderer>("showcase/ship.svg").setSortingOrder(9);
    // Not drawn: a switched-off image, a fully transparent one, a hidden subtree.
    over.addUiChild("Off").add<Image>("off.svg").setEnabled(false);
    over.addUiChild("Clear").add<Image>("clear.svg", Color{1.f, 1.f, 1.f, 0.f});
    GameObject& hidden = over.addUiChild("Hidden");
    hidden.add<Image>("hidden.svg");
    hidden.hide();
    d.frames(1);
    std::vector<std::string> order;
    for (auto& s : d.backend().sprites()) order.push_back(s.sprite);
    // Sprites and camera canvases share one sorting: star at 2, the World canvas at 5, ship at 9.
    // The overlay's pictures follow in tree order.
    EXPECT_EQ(order, (std::vector<std::string>{"showcase/star.svg", "w.svg", "showcase/ship.svg", "a.svg", "b.svg", "b1.svg"}));
}

TEST(LayoutTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    HeadlessDriver d;
    GameObject& canvas = d.scene().createUi("Canvas");
    canvas.add<Canvas>();
    GameObject& o = canvas.addUiChild("Ship", {300.f, 300.f});
    o.add<Image>("showcase/ship.svg").setPreserveAspect(true);  // 150 x 100
    d.frames(1);
    ASSERT_EQ(d.backend().sprites().size(), 1u);
    const RectF r = d.backend().sprites()[0].dst;
    // The sprite is 3 to 2, so in a 300 x 300 rectangle the width is the limit and the height
    // becomes 200, centred on the middle row at 450.
    EXPECT_NEAR(r.w, 300.f, 0.01f);
    EXPECT_NEAR(r.h, 200.f, 0.01f);
    EXPECT_NEAR(r.y, 450.f - 100.f, 0.01f);
    o.get<Image>()->setNativeSize();
    // The native size replaces the rectangle itself, at one layout unit for each pixel of the
    // sprite.
    expectNear(o.rectSize(), {150.f, 100.f});
}
