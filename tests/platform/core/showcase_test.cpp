// The showcase screen headless: everything it shows is where its header says.
#include <gtest/gtest.h>

#include "platform/headless/driver.h"
#include "platform/loop/showcase.h"

using namespace platform;

TEST(ShowcaseTest, ShowsItsObjectsTurnsTheDiscAndCountsPresses) {
    HeadlessDriver d;
    addShowcaseScreen(d.app().screens());
    d.open(kShowcaseScreen);
    ASSERT_EQ(d.screen(), "Showcase");
    EXPECT_EQ(d.sprite("Canvas/Star"), "showcase/star.svg");
    EXPECT_EQ(d.sprite("Ship"), "showcase/ship.svg");
    const auto star = d.centerPixel("Canvas/Star");
    ASSERT_TRUE(star);
    EXPECT_NEAR(star->x, 400.f, 0.01f);
    EXPECT_NEAR(star->y, 450.f, 0.01f);
    EXPECT_NEAR(d.centerPixel("Ship")->y, 738.f, 0.01f);
    EXPECT_NEAR(d.centerPixel("Canvas/Presses")->y, 560.f, 0.01f);

    const float before = d.find("Canvas/Disc")->localRotation();
    d.seconds(1.0);
    EXPECT_NEAR(d.find("Canvas/Disc")->localRotation() - before, -90.f, 2.f);

    EXPECT_TRUE(d.tap("Canvas/Button"));
    EXPECT_TRUE(d.tap("Canvas/Button/Label"));  // the caption lets the press through
    EXPECT_EQ(d.text("Canvas/Presses"), "2");
    EXPECT_EQ(d.backend().texts().size(), 3u);
    EXPECT_EQ(d.backend().sprites().size(), 3u);
}
