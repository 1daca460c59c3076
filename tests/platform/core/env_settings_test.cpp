/*
 * Pins down how text from the environment becomes a setting. The parse functions take text and a
 * range, and give an empty optional for text they refuse. The readers by name fetch the variable
 * and fall back to the caller's default when it is unset, empty or refused; only a refusal is
 * reported to the log. The third test works on one process-wide variable, so its steps depend on
 * their order, and it removes the variable at both ends.
 */
#include "platform/settings/env_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace env = platform::settings;

// Outer spaces are dropped, but text left after the number refuses the whole: " 1 " is 1, "1 2" is
// nothing. "1.5" is a good number refused only by the range 0 to 1.
TEST(EnvSettingsTest, ANumberIsTakenOnlyWhenTheWholeTextIsAFiniteValueInRange) {
    struct Case {
        const char* text;
        std::optional<double> want;
    } cases[] = {
        {"0.5", 0.5}, {" 1 ", 1.0}, {"0", 0.0}, {"1e-1", 0.1},
        {"1abc", std::nullopt}, {"abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"-inf", std::nullopt}, {"1e999", std::nullopt}, {"1.5", std::nullopt}, {"-0.1", std::nullopt},
        {"", std::nullopt}, {"0x1", std::nullopt}, {"+1", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(env::parseNumber(c.text, 0.0, 1.0), c.want) << c.text;
}

TEST(EnvSettingsTest, IntegersFlagsAndListsAreReadStrictly) {
    EXPECT_EQ(env::parseInteger("3", 0, 3), 3);
    // 4 and -1 lie one step outside either end; the twenty-digit text does not fit 64 bits and
    // must not wrap into the range.
    for (const char* bad : {"4", "-1", "abc", "1.0", "2x", "99999999999999999999", ""})
        EXPECT_FALSE(env::parseInteger(bad, 0, 3)) << bad;

    for (const char* on : {"1", "true", "TRUE", "yes", "on"}) EXPECT_EQ(env::parseFlag(on), true) << on;
    for (const char* off : {"0", "false", "False", "no", "off"}) EXPECT_EQ(env::parseFlag(off), false) << off;
    // This asks whether the optional is empty. A parsed false would fail here, since the optional
    // would hold a value.
    for (const char* bad : {"", "2", "maybe", "truex"}) EXPECT_FALSE(env::parseFlag(bad)) << bad;

    // The count is exact: with 4 asked for, three or five numbers are refused, and so is an empty
    // place between or after separators.
    EXPECT_EQ(env::parseIntegers("0, 48 ,1280,672", ',', 4, 0, 2000), (std::vector<std::int64_t>{0, 48, 1280, 672}));
    EXPECT_EQ(env::parseIntegers("800X600", 'x', 2, 1, 2000), (std::vector<std::int64_t>{800, 600}));
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,,3,4", "1,2,3,4,", "1,2,3,2001", "1,2,3,-4"})
        EXPECT_FALSE(env::parseIntegers(bad, ',', 4, 0, 2000)) << bad;
}

TEST(EnvSettingsTest, ARefusedValueIsLoggedOnceByNameAndTheDefaultIsUsed) {
    std::vector<std::string> lines;
    const env::Log log = [&](const std::string& l) { lines.push_back(l); };

    unsetenv("VM_TEST_SETTING");
    EXPECT_EQ(env::number("VM_TEST_SETTING", 2.5, 0, 10, log), 2.5);
    setenv("VM_TEST_SETTING", "", 1);
    EXPECT_EQ(env::integer("VM_TEST_SETTING", 7, 0, 10, log), 7);
    EXPECT_TRUE(lines.empty()) << "unset and empty are the default, silently";

    setenv("VM_TEST_SETTING", "4", 1);
    EXPECT_EQ(env::number("VM_TEST_SETTING", 2.5, 0, 10, log), 4.0);
    EXPECT_EQ(env::integer("VM_TEST_SETTING", 7, 0, 10, log), 4);
    EXPECT_TRUE(lines.empty());

    struct Case {
        const char* text;
    } bad[] = {{"1abc"}, {"inf"}, {"nan"}, {"11"}};
    for (const Case& c : bad) {
        // Cleared for each value, so that a size of 1 means one line for this value alone.
        lines.clear();
        setenv("VM_TEST_SETTING", c.text, 1);
        EXPECT_EQ(env::number("VM_TEST_SETTING", 2.5, 0, 10, log), 2.5) << c.text;
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].find("VM_TEST_SETTING"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.text), std::string::npos) << lines[0];
    }

    lines.clear();
    setenv("VM_TEST_SETTING", "false", 1);
    EXPECT_FALSE(env::flag("VM_TEST_SETTING", true, log));
    setenv("VM_TEST_SETTING", "sometimes", 1);
    EXPECT_TRUE(env::flag("VM_TEST_SETTING", true, log));
    setenv("VM_TEST_SETTING", "launch", 1);
    EXPECT_EQ(env::word("VM_TEST_SETTING", "", {"request", "launch"}, log), "launch");
    setenv("VM_TEST_SETTING", "Launch", 1);
    EXPECT_EQ(env::word("VM_TEST_SETTING", "", {"request", "launch"}, log), "");
    // The two lines come from "sometimes" and "Launch": words are compared with their case, unlike
    // flags.
    EXPECT_EQ(lines.size(), 2u);
    unsetenv("VM_TEST_SETTING");
}
