// The history list: newest first, a repeated top entry refused, deleting by index.

#include "panels/HistoryList.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

TEST(HistoryListTest, RefusesOnlyAnEntryEqualToTheTopOne) {
    HistoryList list;
    EXPECT_TRUE(list.Add({"2+2", "4"}));
    EXPECT_FALSE(list.Add({"2+2", "4"})) << "same expression, same result";
    EXPECT_TRUE(list.Add({"2+2", "5"})) << "same expression, another result";
    EXPECT_TRUE(list.Add({"2+2", "4"})) << "equal to an older entry, not to the top one";
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(*list.At(0), (HistoryEntry{"2+2", "4"}));
    EXPECT_EQ(*list.At(1), (HistoryEntry{"2+2", "5"}));
}

TEST(HistoryListTest, DeletesInRangeAndIgnoresTheRest) {
    HistoryList list({{"1", "1"}, {"2", "2"}, {"3", "3"}});
    EXPECT_FALSE(list.Delete(-1));
    EXPECT_FALSE(list.Delete(3));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Delete(1));
    EXPECT_EQ(list.Entries(), (std::vector<HistoryEntry>{{"1", "1"}, {"3", "3"}}));
    EXPECT_EQ(list.At(2), nullptr);
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

} // namespace
} // namespace orvela
