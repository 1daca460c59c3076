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

// Batches usually repeat the same keys in the same order; one that differs must still land
// every value under its own key.
TEST(MemoryPrefs, BatchesWithChangingKeysStoreEachValueUnderItsKey) {
    MemoryPrefs prefs;
    const PrefEntry first[] = {{"A", 1}, {"B", 2}, {"C", 3}};
    prefs.setInts(first);
    const PrefEntry swapped[] = {{"C", 30}, {"A", 10}};
    prefs.setInts(swapped);
    const PrefEntry longer[] = {{"C", 300}, {"A", 100}, {"D", 4}, {"B", 200}};
    prefs.setInts(longer);
    const std::string dynamicKey = "B";
    const PrefEntry again[] = {{"C", 7}, {"A", 8}, {"D", 9}, {dynamicKey, 11}};
    prefs.setInts(again);
    EXPECT_EQ(prefs.find("A"), 8);
    EXPECT_EQ(prefs.find("B"), 11);
    EXPECT_EQ(prefs.find("C"), 7);
    EXPECT_EQ(prefs.find("D"), 9);
    EXPECT_EQ(prefs.size(), 4u);
    prefs.clear();
    EXPECT_EQ(prefs.find("A"), std::nullopt);
    prefs.setInts(first);
    EXPECT_EQ(prefs.find("B"), 2);
}

}  // namespace
