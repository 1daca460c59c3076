// Screens by name: a change ends the old screen's objects and sequences, surviving ones stay.
#include <gtest/gtest.h>

#include "platform/headless/driver.h"
#include "platform/scene/sequence.h"

using namespace platform;

namespace {

// Counts once when started and then every 0.1 s for as long as its owner lives. The shared counter
// can still be read after the sequence has been destroyed.
Sequence ticker(std::shared_ptr<int> ticks) {
    for (;;) {
        ++*ticks;
        co_await wait(0.1);
    }
}

}  // namespace

TEST(ScreenChangeTest, DestroysEveryObjectButSurvivingOnesAndTheirSequences) {
    HeadlessDriver d;
    auto menuTicks = std::make_shared<int>(0);
    auto keeperTicks = std::make_shared<int>(0);
    // Filled in by the Menu builder and kept outside it, so the test can ask after the change
    // whether the old objects are gone.
    ObjectHandle menuObj, menuChild;
    d.app().screens().add("Menu", [&](GameObject& root) {
        GameObject& panel = root.addChild("Panel");
        menuObj = panel.handle();
        menuChild = panel.addChild("Inner").handle();
        panel.startSequence(ticker(menuTicks));
        // The builder runs again each time Menu opens. Without this check the second opening would
        // add another "m" beside the one that survived.
        if (!d.scene().find("m")) {
            GameObject& m = root.addChild("m");
            m.keepAcrossScreens();
            m.startSequence(ticker(keeperTicks));
            m.addChild("Child");
        }
    });
    d.app().screens().add("Game", [](GameObject& root) { root.addChild("Reels"); });

    d.open("Menu");
    EXPECT_EQ(d.screen(), "Menu");
    d.seconds(0.5);
    const int menuBefore = *menuTicks;
    // Only asks for the change. The old screen stays whole until the next frame has run, as the
    // checks around it show.
    d.app().openScreen("Game");
    EXPECT_EQ(d.screen(), "Menu") << "the change happens at the end of the frame";
    EXPECT_NE(d.find("Panel"), nullptr);
    d.frames(1);
    EXPECT_EQ(d.screen(), "Game");
    EXPECT_EQ(d.find("Panel"), nullptr);
    EXPECT_EQ(menuObj.get(), nullptr);
    EXPECT_EQ(menuChild.get(), nullptr);
    EXPECT_NE(d.find("Reels"), nullptr);
    ASSERT_NE(d.find("m/Child"), nullptr);
    EXPECT_TRUE(d.find("m")->survivesScreens());

    const int keeperBefore = *keeperTicks;
    d.seconds(1.0);
    // The one extra tick allows for the frame in which the change took place, when the old
    // sequence could still run.
    EXPECT_LE(*menuTicks, menuBefore + 1) << "the old screen's sequence ended with it";
    // A second holds about ten ticks of 0.1 s; asking for nine leaves room for one that falls just
    // outside.
    EXPECT_GE(*keeperTicks, keeperBefore + 9) << "the surviving object's sequence goes on";

    d.open("Menu");  // back again: a fresh panel, the survivor is not duplicated
    EXPECT_NE(d.find("Panel"), nullptr);
    int ms = 0;
    // Counts the children by name, because find would return a single object even if there were
    // two.
    for (int i = 0; i < d.scene().persistentRoot().childCount(); ++i)
        ms += d.scene().persistentRoot().child(i)->name() == "m";
    EXPECT_EQ(ms, 1);
}

TEST(ScreenChangeTest, UnknownScreenChangesNothingAndCameraStartsFresh) {
    HeadlessDriver d;
    d.app().screens().add("A", [](GameObject& root) {
        root.addChild("a");
        root.app().mainCamera().setHalfHeight(8.f);
    });
    d.app().screens().add("B", [](GameObject& root) { root.addChild("b"); });
    d.open("A");
    EXPECT_FLOAT_EQ(d.app().mainCamera().halfHeight(), 8.f);
    d.open("Nowhere");
    // An unknown name leaves both the current screen and its objects as they were.
    EXPECT_EQ(d.screen(), "A");
    EXPECT_TRUE(d.exists("a"));
    d.open("B");
    // Screen A set 8 and B sets nothing, so reading 5 shows that the camera was reset by the
    // change.
    EXPECT_FLOAT_EQ(d.app().mainCamera().halfHeight(), 5.f);
}
