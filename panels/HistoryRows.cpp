/*
 * Lays out each history entry as one line of text, with the result starting after a column scaled
 * to the window's width.
 */
#include "panels/HistoryRows.h"

#include <algorithm>
#include <climits>

namespace orvela {

int ScaledSeparatorColumn(int separator_pos, int window_width) {
    // Multiplied as double, since the product of two ints could overflow. Column 30 at width 500
    // gives 15000 / 320 = 46.875, returned as 46.
    const double column =
        static_cast<double>(separator_pos) * window_width / HISTORY_REFERENCE_WIDTH;
    // Clamped before the conversion: a double beyond int's range has no defined int value.
    if (column <= 0)
        return 0;
    if (column >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(column);
}

std::string HistoryRowText(const HistoryEntry& entry, int separator_column) {
    const std::size_t column = static_cast<std::size_t>(std::max(separator_column, 0));
    // substr cuts a long expression and resize pads a short one. "abcdef" at column 4 becomes
    // "abcd", then a space and the result. A negative column counts as 0.
    std::string row = entry.expression.substr(0, column);
    row.resize(column, ' ');
    row += ' ';
    row += entry.result;
    return row;
}

std::vector<std::string> HistoryRowTexts(const std::vector<HistoryEntry>& entries,
                                         int separator_column) {
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const HistoryEntry& entry : entries)
        rows.push_back(HistoryRowText(entry, separator_column));
    return rows;
}

std::string JoinHistoryRows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

} // namespace orvela
