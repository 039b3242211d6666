// The history list: newest first, a repeated top entry refused, deleting by
// index, and a revision that tells one content from every other.

#include "panels/HistoryList.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

// Drives HistoryList directly, with no window, through adding, deleting, copying and moving. The
// first two tests check the entries and the returned bools; the last follows the revision number,
// which has to change with the content and stay put when a call is refused.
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
    // Index 2 was valid until the delete left two entries; past the end, At gives null.
    EXPECT_EQ(list.At(2), nullptr);
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

// Equal revisions must mean equal entries, or a changed history would not be saved.
TEST(HistoryListTest, EveryChangeTakesANewRevisionAndACopyKeepsIt) {
    HistoryList list(std::vector<HistoryEntry>{{"1", "1"}});
    std::uint64_t revision = list.Revision();
    EXPECT_NE(HistoryList(list.Entries()).Revision(), revision) << "another list, equal entries";
    // Compares with the revision seen at the previous call and stores the new one, so each call
    // reports just the changes made since the last.
    const auto changed = [&] {
        const bool is_new = list.Revision() != revision;
        revision = list.Revision();
        return is_new;
    };
    EXPECT_FALSE(list.Add({"1", "1"}) || changed()) << "a refused entry changes nothing";
    EXPECT_FALSE(list.Delete(5) || changed());
    EXPECT_TRUE(list.Add({"2", "2"}) && changed());
    EXPECT_TRUE(list.Delete(0) && changed());
    list.Clear();
    EXPECT_TRUE(changed());

    list.Add({"3", "3"});
    // Called for its side effect: it brings `revision` up to date with the list before the copy is
    // compared with it.
    changed();
    HistoryList copy = list;
    EXPECT_EQ(copy.Revision(), revision);
    // The revision travels with the entries, so the source needs a new one for its now empty
    // content.
    HistoryList moved = std::move(list);
    EXPECT_EQ(moved.Revision(), revision);
    EXPECT_TRUE(list.Empty());
    EXPECT_NE(list.Revision(), revision) << "the emptied list is new content";
    copy = std::move(moved);
    EXPECT_EQ(copy.Revision(), revision);
    EXPECT_NE(moved.Revision(), revision);
}

} // namespace
} // namespace orvela
