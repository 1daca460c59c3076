/*
 * Checks the rules for event names and values at their limits. Both check functions answer with an
 * empty string for accepted text and a non-empty one for refused text.
 */
#include "platform/phone/event_rules.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    bool ok;
};

TEST(EventRules, NamesAreLettersDigitsUnderscoresStartingWithALetter) {
    const NameCase cases[] = {
        {"spin_count", true},
        {"a", true},
        {"A1_b2", true},
        {"", false},
        {"1spin", false},
        {"_spin", false},
        {"spin count", false},
        {"spin-count", false},
        {"Poção", false},
        {"abcdefghijabcdefghijabcdefghijabcdefghij", true},    // 40
        {"abcdefghijabcdefghijabcdefghijabcdefghijk", false},  // 41
    };
    for (const auto& c : cases) {
        // Comparing empty() with ok covers accepted and refused names in one line; the printed
        // name tells which case failed.
        EXPECT_EQ(phone::checkName(c.name, phone::kMaxEventNameLength).empty(), c.ok) << '"' << c.name << '"';
    }
}

TEST(EventRules, ValuesMayHoldSpacesAndAccentsUpToAHundredCharacters) {
    EXPECT_EQ(phone::checkValue("Vorla Mokel_Roleta"), "");
    EXPECT_EQ(phone::checkValue("Vorla Mokel_Bônus Vorla Mokel"), "");
    EXPECT_EQ(phone::checkValue(""), "");
    EXPECT_EQ(phone::checkValue(std::string(100, 'x')), "");
    EXPECT_NE(phone::checkValue(std::string(101, 'x')), "");
    // Characters are counted, not bytes: 98 + "çã" is 100 characters in 102 bytes.
    EXPECT_EQ(phone::checkValue(std::string(98, 'x') + "çã"), "");
    // 99 and two accented letters make 101 characters, one too many.
    EXPECT_NE(phone::checkValue(std::string(99, 'x') + "çã"), "");
}

TEST(EventRules, BrokenUtf8IsRefused) {
    // Five characters in seven bytes, as ç and ã take two each.
    EXPECT_EQ(phone::utf8Length("Poção"), 5);
    // This byte opens a two-byte character whose second byte is absent.
    EXPECT_EQ(phone::utf8Length("\xC3"), -1);           // cut short
    EXPECT_EQ(phone::utf8Length("a\x80"), -1);          // stray continuation
    EXPECT_EQ(phone::utf8Length("\xE2\x82\xAC"), 1);    // euro sign
    // 0xFF occurs nowhere in valid UTF-8, so the value is refused though it is short.
    EXPECT_NE(phone::checkValue("ok\xFF"), "");
}

}  // namespace
