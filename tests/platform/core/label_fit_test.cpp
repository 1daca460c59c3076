// A one-line label fits its box: a text too wide is drawn smaller, down to the label's floor,
// and what is still too wide ends in "…". The headless backend measures half the size a
// character, so the widths below are characters x size / 2.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/driver.h"
#include "platform/scene/canvas.h"
#include "platform/ui/label.h"

using namespace platform;

namespace {

struct Drawn {
    std::string text;
    float size = 0.f;
};

Drawn drawnText(HeadlessDriver& d) {
    const auto& texts = d.backend().texts();
    if (texts.size() != 1u) return {};
    std::string all;
    for (const TextRun& r : texts[0].runs) all += r.text;
    return {all, texts[0].sizePx};
}

}  // namespace

TEST(LabelFitTest, AOneLineLabelShrinksToItsBoxDownToItsFloorThenEndsInAnEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        float size, boxWidth, floor;
        bool wrap;
        Drawn want;
    } cases[] = {
        {"fits as it is", "123", 40.f, 100.f, 0.5f, false, {"123", 40.f}},
        {"the bad-luck prize at bet 10", "10000", 42.f, 90.f, 0.55f, false, {"10000", 36.f}},
        {"a ten-digit credit, at the floor", "1234567890", 40.f, 100.f, 0.5f, false, {"1234567890", 20.f}},
        {"too wide even at the floor", "12345678901234", 40.f, 100.f, 0.5f, false, {"123456789…", 20.f}},
        {"a wrapping label is left alone", "1234567890", 40.f, 100.f, 0.5f, true, {"1234567890", 40.f}},
        {"a label without a floor is left alone", "1234567890", 40.f, 100.f, 0.f, false, {"1234567890", 40.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver d({{1600, 900}, 1.0 / 60.0});
        GameObject& canvas = d.scene().createUi("Canvas");
        canvas.add<Canvas>();
        GameObject& box = canvas.addUiChild("Value");
        box.setSize({c.boxWidth, 50.f});
        Label& label = box.add<Label>(c.text, c.size);
        label.setWrap(c.wrap);
        label.setFitFloor(c.floor);
        d.frames(1);
        const Drawn got = drawnText(d);
        EXPECT_EQ(got.text, c.want.text);
        EXPECT_NEAR(got.size, c.want.size, 0.01f);
        EXPECT_EQ(label.text(), c.text) << "the label keeps its whole text";
    }
}

TEST(LabelFitTest, TheFittingFollowsTheTextTheSizeAndTheWindow) {
    HeadlessDriver d({{1600, 900}, 1.0 / 60.0});
    GameObject& canvas = d.scene().createUi("Canvas");
    canvas.add<Canvas>();
    GameObject& box = canvas.addUiChild("Value");
    box.setSize({100.f, 50.f});
    Label& label = box.add<Label>("1234567890", 40.f);
    label.setWrap(false);
    label.setFitFloor(0.5f);
    d.frames(1);
    EXPECT_NEAR(drawnText(d).size, 20.f, 0.01f);
    label.setText("12");
    d.frames(1);
    EXPECT_NEAR(drawnText(d).size, 40.f, 0.01f) << "a short text again gets its whole size";
    label.setText("12345");
    label.setFontSize(30.f);
    d.frames(1);
    EXPECT_NEAR(drawnText(d).size, 30.f, 0.01f) << "75 wide at 30: fits";
    label.setFontSize(60.f);
    d.frames(1);
    EXPECT_NEAR(drawnText(d).size, 40.f, 0.01f) << "150 wide at 60: drawn at 40";
    // At half the window the box is half as many pixels: the same fitting, in pixels halved.
    d.backend().setScreenSize({800, 450});
    d.frames(1);
    EXPECT_NEAR(drawnText(d).size, 20.f, 0.01f);
}
