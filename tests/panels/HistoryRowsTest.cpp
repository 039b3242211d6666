// The history rows: the result column scaled with the width, expressions padded
// or cut to it, and the text that "copy all" puts on the clipboard.

#include "panels/HistoryRows.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

// Covers the path from a skin's separator position to clipboard text: the position is scaled to a
// column, the column shapes each row, and the rows are joined. The functions keep no state, so
// each table row stands alone.
TEST(HistoryRowsTest, ScalesTheColumnWithTheWidthAndTruncates) {
    struct Case {
        int separator_pos;
        int width;
        int column;
    };
    // The column is separator_pos * width / 320, rounded down: 25 at 319 gives 7975 / 320 = 24.
    // Zero or negative input gives 0. The last row's product, 4e18, needs 64 bits, and its
    // quotient is limited to the largest int.
    const Case cases[] = {
        {25, 320, 25},     {25, 640, 50}, {25, 321, 25}, {25, 319, 24},
        {25, 120, 9},      {0, 640, 0},   {-25, 640, 0}, {25, -640, 0},
        {25, 64000, 5000}, {-1, 100, 0},  {1, 319, 0},   {2000000000, 2000000000, 2147483647},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.separator_pos << " at " << row.width);
        EXPECT_EQ(ScaledSeparatorColumn(row.separator_pos, row.width), row.column);
    }
}

TEST(HistoryRowsTest, PadsOrCutsTheExpressionToTheColumn) {
    struct Case {
        HistoryEntry entry;
        int column;
        std::string row;
    };
    // A row is the expression brought to exactly `column` characters, one space, then the uncut
    // result. Column 8 cuts "sqrt(123456789)" to "sqrt(123"; a negative column acts as 0.
    const Case cases[] = {
        {{"2+2", "4"}, 10, "2+2" + std::string(7, ' ') + " 4"},
        {{"2+2", "4"}, ScaledSeparatorColumn(25, 320), "2+2" + std::string(22, ' ') + " 4"},
        {{"2+2", "4"}, ScaledSeparatorColumn(25, 640), "2+2" + std::string(47, ' ') + " 4"},
        {{"2+2", "4"}, ScaledSeparatorColumn(25, 321), "2+2" + std::string(22, ' ') + " 4"},
        {{"sqrt(123456789)", "11111.111"}, 8, "sqrt(123 11111.111"},
        {{"12345", "5"}, 5, "12345 5"},
        {{"2+2", "4"}, 0, " 4"},
        {{"2+2", "4"}, -7, " 4"},
        {{"", ""}, 3, "    "},
        {{"1", "1"}, 3000, "1" + std::string(2999, ' ') + " 1"},
        {{std::string(5000, '9'), "r"}, 2000, std::string(2000, '9') + " r"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message()
                     << row.entry.expression.substr(0, 20) << " at column " << row.column);
        EXPECT_EQ(HistoryRowText(row.entry, row.column), row.row);
    }
}

TEST(HistoryRowsTest, CopyAllEndsEveryRowWithALineFeed) {
    const std::vector<HistoryEntry> entries{{"1+1", "2"}, {"sin(0)", "0"}};
    const std::vector<std::string> rows = HistoryRowTexts(entries, 6);
    // "1+1" gets three spaces of padding plus the separating one; "sin(0)" fills the column
    // exactly.
    EXPECT_EQ(rows, (std::vector<std::string>{"1+1    2", "sin(0) 0"}));
    EXPECT_EQ(JoinHistoryRows(rows), "1+1    2\nsin(0) 0\n");
    EXPECT_EQ(JoinHistoryRows({}), "");
    EXPECT_TRUE(HistoryRowTexts({}, 6).empty());
}

} // namespace
} // namespace orvela
