#pragma once
// The text of the history list's rows: the expression, then the result from a
// column that grows with the panel's width. Plain functions, no drawing.

#include "panels/HistoryList.h"

#include <string>
#include <vector>

namespace orvela {

// The width at which a skin's separator column is given.
inline constexpr int HISTORY_REFERENCE_WIDTH = 320;

// The result column for this window width: separator_pos × width / 320,
// truncated toward zero; never below 0 (a skin may give a negative column).
// E.g. 25 at 640 gives 50, 25 at 321 gives 25.
int ScaledSeparatorColumn(int separator_pos, int window_width);

// The expression padded with spaces, or cut, to the column, then one space and
// the result. E.g. ("2+2", "4") at column 10: "2+2", seven spaces, " 4".
std::string HistoryRowText(const HistoryEntry& entry, int separator_column);

// The rows of every entry, in list order.
std::vector<std::string> HistoryRowTexts(const std::vector<HistoryEntry>& entries,
                                         int separator_column);

// Every row followed by a line feed, in row order: what "copy all" puts on the
// clipboard.
std::string JoinHistoryRows(const std::vector<std::string>& rows);

} // namespace orvela
