/*
 * Tests a set of rectangles that replaces those that meet by their bounding box until no two of
 * them meet. Table cases fix the exact result, and a random test checks the general rules through
 * ExpectInvariants, which compares the set with the list of rectangles added to it.
 */
#include "skin/DirtyRectSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvela {
namespace {

// The set's promises: no empty rectangle, no two that meet, and every pixel that
// was added is covered.
void ExpectInvariants(const DirtyRectSet& set, const std::vector<Rect>& added) {
    const auto& rects = set.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FALSE(rects[i].IsEmpty()) << "rect " << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Intersects(rects[i], rects[j])) << "rects " << i << " and " << j;
    }
    for (const Rect& r : added) {
        // Right and bottom are exclusive, so an added rectangle that is empty or inverted has no
        // pixels to look for.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                bool covered = false;
                for (const Rect& dirty : rects)
                    covered = covered || dirty.Contains(x, y);
                ASSERT_TRUE(covered) << "pixel " << x << "," << y << " lost";
            }
    }
}

struct MergeCase {
    const char* name;
    std::vector<Rect> added;
    std::vector<Rect> expected;
};

TEST(DirtyRectSetTest, MergesOnlyRectanglesThatMeet) {
    // In the last case {3, 3, 11, 11} meets {0, 0, 4, 4} and {10, 10, 14, 14}, which gives {0, 0,
    // 14, 14}. That box now covers {0, 10, 2, 12}, which the added one had missed by starting at x
    // 3.
    const MergeCase cases[] = {
        {"overlapping become their bounding box",
         {{0, 0, 10, 10}, {5, 5, 20, 15}},
         {{0, 0, 20, 15}}},
        {"disjoint stay separate",
         {{0, 0, 5, 5}, {10, 10, 15, 15}},
         {{0, 0, 5, 5}, {10, 10, 15, 15}}},
        {"touching edges do not meet",
         {{0, 0, 5, 5}, {5, 0, 10, 5}},
         {{0, 0, 5, 5}, {5, 0, 10, 5}}},
        {"empty is ignored", {{0, 0, 5, 5}, {3, 3, 3, 9}, {7, 7, 2, 2}}, {{0, 0, 5, 5}}},
        {"contained adds nothing", {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        // The last one meets two; their box then meets one it did not meet at first.
        {"a grown box merges again",
         {{0, 10, 2, 12}, {0, 0, 4, 4}, {10, 10, 14, 14}, {3, 3, 11, 11}},
         {{0, 0, 14, 14}}},
    };
    for (const MergeCase& test : cases) {
        SCOPED_TRACE(test.name);
        DirtyRectSet set;
        for (const Rect& r : test.added)
            set.Add(r);
        // The comparison includes the order of the rectangles in the set.
        EXPECT_EQ(set.Rects(), test.expected);
        ExpectInvariants(set, test.added);
    }
}

TEST(DirtyRectSetTest, KeepsInvariantsOverRandomAdditions) {
    // The fixed seed makes a failing round come back on the next run. Unsigned arithmetic wraps
    // without undefined behaviour, and the upper bits are used because the low bits of such a
    // generator repeat quickly.
    std::uint32_t state = 12345;
    const auto next = [&state](int limit) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(limit));
    };
    for (int round = 0; round < 50; ++round) {
        DirtyRectSet set;
        std::vector<Rect> added;
        for (int count = 0; count < 12; ++count) {
            // Sizes run from 0 to 11, so empty rectangles turn up too, and corners below 60 keep
            // the rectangles close enough to meet often.
            const Rect r = Rect::FromSize(next(60), next(60), next(12), next(12));
            added.push_back(r);
            set.Add(r);
        }
        SCOPED_TRACE(round);
        ExpectInvariants(set, added);
    }
}

TEST(DirtyRectSetTest, ClearEmptiesTheSet) {
    DirtyRectSet set;
    set.Add({0, 0, 3, 3});
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
}

} // namespace
} // namespace orvela
