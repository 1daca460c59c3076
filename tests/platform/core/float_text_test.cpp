#include "platform/base/float_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The browser's standard library reads floating-point numbers with strtod only: it takes the
// finite numbers from_chars takes, from the start of a path's or an attribute's text.
TEST(FloatText, TheLeadingNumberIsReadByStrtodAsFromCharsReadsIt) {
    struct Case {
        std::string_view text;
        std::size_t taken;  // 0: no number
        double value;
    } cases[] = {
        {"10", 2, 10.0},           {"10-5", 2, 10.0},       {"-3.5e2,4", 6, -350.0},   {".5 1", 2, 0.5},
        {"5.L", 2, 5.0},           {"1e", 1, 1.0},          {"1e-3z", 4, 0.001},       {"1.2.3", 3, 1.2},
        {"0x10", 1, 0.0},          {"+3", 0, 0.0},          {" 4", 0, 0.0},            {"", 0, 0.0},
        {"-", 0, 0.0},             {"e5", 0, 0.0},          {"inf", 0, 0.0},           {"nan", 0, 0.0},
        {"1e999", 0, 0.0},         {"-1e999 2", 0, 0.0},    {"12345678901234567890", 20, 12345678901234567890.0},
    };
    for (const Case& c : cases) {
        double byStrtod = -1.0, chosen = -1.0;
        EXPECT_EQ(platform::readLeadingNumberByStrtod(c.text, byStrtod), c.taken) << c.text;
        EXPECT_EQ(platform::readLeadingNumber(c.text, chosen), c.taken) << c.text;
        // Without a number, the value is left as it was.
        EXPECT_EQ(byStrtod, c.taken ? c.value : -1.0) << c.text;
        EXPECT_EQ(chosen, c.taken ? c.value : -1.0) << c.text;
    }
}

}  // namespace
