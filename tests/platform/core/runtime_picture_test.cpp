// Pictures made at run time: their names, what the backends are told, and images showing them.
#include <gtest/gtest.h>

#include "platform/scene/canvas.h"
#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/render/runtime_picture.h"
#include "platform/base/toolkit_log.h"

using namespace platform;

namespace {

// Builds a picture whose pixel data fits its size: three bytes a pixel, all of the same value. A
// 30 by 20 picture holds 1800 bytes, and a zero side gives none. The cast makes the product a
// size_t before it can overflow an int.
std::shared_ptr<Picture> picture(int w, int h, std::uint8_t value = 90) {
    auto p = std::make_shared<Picture>();
    p->width = w;
    p->height = h;
    p->rgb.assign(static_cast<size_t>(w) * h * 3, value);
    return p;
}

// The sprite calls of the last frame that drew `sprite`.
int drawsOf(HeadlessDriver& d, const std::string& sprite) {
    int n = 0;
    for (const auto& s : d.backend().sprites()) n += s.sprite == sprite;
    return n;
}

// Gives each test one Image on an overlay canvas. Its 300 by 300 rectangle differs from the size
// of every picture used, so a test can tell when the picture's own size has been taken over.
struct ImageOnScreen : ::testing::Test {
    HeadlessDriver d;
    GameObject* obj = nullptr;
    Image* image = nullptr;
    void SetUp() override {
        auto& layer = d.scene().createUi("Layer");
        layer.add<Canvas>(CanvasMode::Overlay);
        obj = &layer.addUiChild("Shot", {300.f, 300.f});
        image = &obj->add<Image>();
    }
};

}  // namespace

TEST(RuntimePictureTest, ARegisteredPictureIsKnownToTheBackendUntilItsLastHolderLetsGo) {
    HeadlessDriver d;
    // Kept in a local so that the test can compare its address with the one found by name, and
    // count its owners at the end.
    const auto source = picture(30, 20);
    auto held = RuntimePicture::make(source);
    ASSERT_TRUE(held);
    // Copied out, because the name is still needed for lookups after the holder is gone.
    const std::string sprite = held->sprite();
    EXPECT_TRUE(isRuntimePictureName(sprite));
    EXPECT_EQ(findRuntimePicture(sprite), source.get());
    EXPECT_EQ(d.backend().spriteSize(sprite), (SizeI{30, 20}));
    EXPECT_EQ(d.app().spriteSize(sprite), (SizeI{30, 20}));

    // Copying the shared pointer adds an owner, so the reset on the next line leaves the name
    // registered. Only the second reset removes it from both the lookup and the backend.
    auto second = held;  // a second holder keeps it
    held.reset();
    EXPECT_EQ(d.backend().runtimePictures().count(sprite), 1u);
    second.reset();
    EXPECT_EQ(findRuntimePicture(sprite), nullptr);
    EXPECT_EQ(d.backend().runtimePictures().count(sprite), 0u);
    EXPECT_EQ(d.backend().spriteSize(sprite), (SizeI{0, 0}));
    EXPECT_EQ(source.use_count(), 1);  // the registry kept nothing
}

TEST(RuntimePictureTest, EveryPictureGetsANameOfItsOwnAndLateBackendsAreToldOfThoseAlive) {
    // Both calls pass the same number, 7, so the names can differ only in the part after the
    // "runtime:7:" prefix.
    auto a = RuntimePicture::make(picture(2, 2), 7);
    auto b = RuntimePicture::make(picture(3, 1), 7);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->sprite(), b->sprite());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(a->sprite().rfind("runtime:7:", 0), 0u);
    HeadlessDriver d;  // made after both
    EXPECT_EQ(d.backend().spriteSize(a->sprite()), (SizeI{2, 2}));
    EXPECT_EQ(d.backend().spriteSize(b->sprite()), (SizeI{3, 1}));
}

TEST(RuntimePictureTest, PicturesWhosePixelsDoNotMatchTheirSizeAreRefused) {
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous one has to be put back
    // before the test returns.
    auto previous = setToolkitLogSink([&](const std::string& l) { lines.push_back(l); });
    auto shortRows = picture(4, 4);
    // Leaves 47 bytes where 4 * 4 * 3 = 48 are needed.
    shortRows->rgb.pop_back();
    for (const auto& bad : {std::shared_ptr<Picture>(), picture(0, 5), picture(5, 0), shortRows})
        EXPECT_FALSE(RuntimePicture::make(bad));
    setToolkitLogSink(previous);
    // One line for each refusal: no picture, zero width, zero height and too few bytes.
    EXPECT_EQ(lines.size(), 4u);
}

TEST(RuntimePictureTest, TheHeadlessBackendRefusesFileNamesOutsideTheAssetFolder) {
    HeadlessDriver d;
    auto previous = setToolkitLogSink([](const std::string&) {});
    // The paths are absolute or climb out with "..", one of them only after a valid folder. The
    // last name has the form of a runtime picture, but none with that name is held here.
    for (const char* bad : {"/etc/hostname", "../showcase/ship.svg", "showcase/../../x.svg", "runtime:1:1"})
        EXPECT_EQ(d.backend().spriteSize(bad), (SizeI{0, 0})) << bad;
    setToolkitLogSink(previous);
    // A name inside the folder still gets its real size, so the zeros above are not simply the
    // answer to everything.
    EXPECT_EQ(d.backend().spriteSize("showcase/ship.svg"), (SizeI{150, 100}));
}

TEST_F(ImageOnScreen, AnImageDrawsItsPictureByNameAndTakesItsSize) {
    image->setPicture(picture(120, 80));
    ASSERT_TRUE(image->picture());
    const std::string sprite = image->sprite();
    EXPECT_EQ(sprite, image->picture()->sprite());
    // Replaces the 300 by 300 rectangle from the fixture with the picture's 120 by 80.
    image->setNativeSize();
    EXPECT_EQ(obj->rectSize().x, 120.f);
    EXPECT_EQ(obj->rectSize().y, 80.f);
    d.frames(1);
    EXPECT_EQ(drawsOf(d, sprite), 1);
}

TEST_F(ImageOnScreen, ANewPictureReplacesTheOldOneWhichIsReleased) {
    image->setPicture(picture(10, 10));
    // Taken as a copy before the swap, since the image answers with the new name afterwards.
    const std::string first = image->sprite();
    d.frames(1);
    image->setPicture(picture(40, 20));
    const std::string second = image->sprite();
    EXPECT_NE(first, second);
    d.frames(1);
    EXPECT_EQ(drawsOf(d, first), 0);
    EXPECT_EQ(drawsOf(d, second), 1);
    // The image was the only holder of the first picture, so replacing it was enough to unregister
    // it.
    EXPECT_EQ(d.backend().runtimePictures().count(first), 0u);
    EXPECT_EQ(d.backend().runtimePictures().at(second), (SizeI{40, 20}));

    // An asset in its place lets the picture go too.
    image->setSprite("showcase/ship.svg");
    EXPECT_EQ(image->picture(), nullptr);
    EXPECT_EQ(findRuntimePicture(second), nullptr);
}

TEST_F(ImageOnScreen, ACopyOfTheImageSharesThePictureUntilBothAreGone) {
    image->setPicture(picture(6, 6));
    const std::string sprite = image->sprite();
    GameObject& copy = obj->clone(obj->parent());
    EXPECT_EQ(copy.get<Image>()->sprite(), sprite);
    obj->destroy();
    d.frames(1);
    // One draw, not two: the destroyed original is already missing from this frame, while the
    // copy's share keeps the name registered.
    EXPECT_EQ(drawsOf(d, sprite), 1);  // the copy still shows it
    EXPECT_NE(findRuntimePicture(sprite), nullptr);
    // A new picture on the copy does not clash with any name the original had.
    copy.get<Image>()->setPicture(picture(6, 6));
    EXPECT_NE(copy.get<Image>()->sprite(), sprite);
    // The original let go when it was destroyed, so the copy was the last holder and giving it a
    // new picture releases the old one at once.
    EXPECT_EQ(findRuntimePicture(sprite), nullptr);
    copy.destroy();
    d.frames(1);
    EXPECT_TRUE(d.backend().runtimePictures().empty());
}
