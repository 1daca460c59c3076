/*
 * Checks how parseRichText cuts marked-up text into runs, each with one colour and one weight, and
 * how Label makes use of those runs. The first test compares the parser's output with a table of
 * markup and expected runs. The other two switch a label between plain and rich and look at its
 * runs, its plain text and its preferred width, so that tags count as characters in one mode and
 * vanish in the other.
 */
#include <gtest/gtest.h>

#include "platform/headless/driver.h"
#include "platform/ui/label.h"
#include "platform/render/rich_text.h"

using namespace platform;

namespace {
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kOrange{1.f, 136.f / 255.f, 0.f, 1.f};
}  // namespace

TEST(RichTextTest, ParsesColourAndBoldRunsAndKeepsAnythingElseAsText) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", kWhite, false}}},
        {"a <b>bold</b> word", {{"a ", kWhite, false}, {"bold", kWhite, true}, {" word", kWhite, false}}},
        {"<color=#ff8800>WIN</color> 500", {{"WIN", kOrange, false}, {" 500", kWhite, false}}},
        {"<color=#FF8800><b>x</b>y</color>", {{"x", kOrange, true}, {"y", kOrange, false}}},
        {"<color=#ff880080>half</color>", {{"half", Color{1.f, 136.f / 255.f, 0.f, 128.f / 255.f}, false}}},
        {"<color=red>r</color>", {{"r", Color{1.f, 0.f, 0.f, 1.f}, false}}},
        // Malformed or unknown markup is shown as it is.
        {"1 < 2 and <i>x</i>", {{"1 < 2 and <i>x</i>", kWhite, false}}},
        {"</b>stray</color>", {{"</b>stray</color>", kWhite, false}}},
        {"<color=#zz0000>bad</color>", {{"<color=#zz0000>bad</color>", kWhite, false}}},
        {"open <b>never closed", {{"open ", kWhite, false}, {"never closed", kWhite, true}}},
        {"<b></b>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto runs = parseRichText(c.markup, kWhite);
        // Must be an ASSERT: the loop below indexes both lists by the parsed size, so a longer
        // result would read past the end of the expected runs.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            // Channels are byte values divided by 255, such as 0x88 = 136 giving about 0.533, so
            // they are compared with a tolerance and not bit for bit.
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6);
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6);
            EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6);
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6);
        }
    }
}

TEST(RichTextTest, LabelsShowMarkupOnlyWhenRich) {
    Label l("<b>5000</b>");
    EXPECT_EQ(l.runs().size(), 1u);
    EXPECT_EQ(l.runs()[0].text, "<b>5000</b>");
    l.setRich(true);
    ASSERT_EQ(l.runs().size(), 1u);
    EXPECT_EQ(l.runs()[0].text, "5000");
    EXPECT_TRUE(l.runs()[0].bold);
    EXPECT_EQ(l.plainText(), "5000");
    l.setColor(kOrange);
    // The label is still rich here, so the new text is parsed again. Only "a" has a colour of its
    // own; "b" falls back to the label's colour, set just before.
    l.setText("<color=#ffffff>a</color>b");
    ASSERT_EQ(l.runs().size(), 2u);
    EXPECT_EQ(l.runs()[1].color, kOrange);
}

TEST(RichTextTest, PreferredSizeMeasuresTheTextWithoutItsMarkup) {
    HeadlessDriver d;
    Label& l = d.scene().createUi("L").add<Label>("<b>1234</b>", 40.f);
    l.setRich(true);
    const Vec2 rich = l.preferredSize();
    l.setRich(false);
    EXPECT_LT(rich.x, l.preferredSize().x);
    EXPECT_FLOAT_EQ(rich.x, 4 * 40.f * 0.5f);  // the headless measure: half the size a character
}
