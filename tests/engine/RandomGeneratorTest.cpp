/*
 * Checks the shared random generator: its range, that a seed fixes the sequence, and that seeding
 * from the environment varies it. The state belongs to the class, so Draw continues from wherever
 * the last seeding or draw left it, and the tests seed before drawing.
 */
#include "engine/RandomGenerator.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace orvela {
namespace {

std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(RandomGenerator::Next());
    }
    return values;
}

TEST(RandomGeneratorTest, CoversTheWholeRangeAndNothingElse) {
    RandomGenerator::Seed(99);
    int lowest = RandomGenerator::MAXIMUM;
    int highest = 0;
    // Meeting both ends exactly depends on this seed and this many draws, so changing either can
    // fail the test.
    for (int value : Draw(400000)) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RandomGenerator::MAXIMUM);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RandomGenerator::MAXIMUM);
}

TEST(RandomGeneratorTest, RepeatsForTheSameSeedOnly) {
    RandomGenerator::Seed(5);
    std::vector<int> first = Draw(50);
    RandomGenerator::Seed(5);
    EXPECT_EQ(Draw(50), first);
    RandomGenerator::Seed(6);
    EXPECT_NE(Draw(50), first);
}

TEST(RandomGeneratorTest, SeedsDifferentlyFromTheEnvironmentEachTime) {
    std::set<std::vector<int>> sequences;
    for (int i = 0; i < 5; ++i) {
        RandomGenerator::SeedFromEnvironment();
        sequences.insert(Draw(8));
    }
    EXPECT_EQ(sequences.size(), 5u);
}

} // namespace
} // namespace orvela
