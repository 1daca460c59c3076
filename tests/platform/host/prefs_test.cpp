#include <gtest/gtest.h>

#include "platform/host/memory_prefs.h"

namespace {

using engine::PrefEntry;
using platform::host::MemoryPrefs;

TEST(MemoryPrefs, MissingKeysAnswerTheDefaultAndValuesRoundTrip) {
    MemoryPrefs prefs;
    EXPECT_EQ(prefs.getInt("PCREDIT", 6000), 6000);
    EXPECT_TRUE(prefs.empty());
    prefs.setInt("PCREDIT", -1294967296);
    prefs.setInt("MIN", INT32_MIN);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), -1294967296);
    EXPECT_EQ(prefs.getInt("MIN", 0), INT32_MIN);
    EXPECT_EQ(prefs.size(), 2u);
    EXPECT_EQ(prefs.saves(), 2u);
}

TEST(MemoryPrefs, BatchesStoreEachValueUnderItsKeyInAnyOrder) {
    MemoryPrefs prefs;
    const auto a = prefs.key("A"), b = prefs.key("B"), c = prefs.key("C");
    EXPECT_EQ(prefs.key("A").id, a.id);  // the same text, the same key
    const PrefEntry first[] = {{a, 1}, {b, 2}, {c, 3}};
    prefs.setInts(first);
    const PrefEntry swapped[] = {{c, 30}, {a, 10}, {c, 31}};
    prefs.setInts(swapped);
    EXPECT_EQ(prefs.find("A"), 10);
    EXPECT_EQ(prefs.find("B"), 2);
    EXPECT_EQ(prefs.find("C"), 31);  // the later entry of a batch wins
    EXPECT_EQ(prefs.find("D"), std::nullopt);
    EXPECT_EQ(prefs.size(), 3u);
    // A key only registered holds no value.
    prefs.key("E");
    EXPECT_EQ(prefs.getInt("E", -7), -7);
    // A key another store issued is not written.
    MemoryPrefs other;
    for (int i = 0; i < 10; ++i) other.key("K" + std::to_string(i));
    const PrefEntry foreign[] = {{other.key("K9"), 5}};
    prefs.setInts(foreign);
    EXPECT_EQ(prefs.size(), 3u);
    prefs.clear();
    EXPECT_EQ(prefs.find("A"), std::nullopt);
    prefs.setInts(first);
    EXPECT_EQ(prefs.find("B"), 2);
}

}  // namespace
