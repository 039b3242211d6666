#pragma once
// The texts of the statistics panel: the field's values written back so that
// they read again exactly, its padding, line breaks and the part of it that is
// kept between runs, the grid's number formats, and the statistics as
// tab-separated text. Plain functions; the field and the grids are the window's.

#include "panels/StatData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// The field is padded to this many lines.
inline constexpr int STAT_FIELD_LINES = 20;
// At most this many characters of the field are kept between runs.
inline constexpr std::size_t STAT_SAVED_LIMIT = 10023;
// With fewer values the rows from "sigma" to "excess" stay empty.
inline constexpr int STAT_MINIMUM_FOR_SPREAD = 3;

// The shortest text that reads back as exactly this value: plain decimals
// from 1e-5 up to 1e16, scientific notation outside. E.g. 0.1 gives "0.1",
// 100000 gives "100000", 1e-9 gives "1e-09", -2.5 gives "-2.5".
std::string ExactNumberText(double value);

// One value per line, each ended by "\n", a blank before non-negative
// values, each written by ExactNumberText. E.g. {1.5, -2} gives " 1.5\n-2\n".
std::string ValuesAsText(const std::vector<double>& values);

// The text with "\n" appended until it has at least `lines` lines (a text
// without "\n" is one line). E.g. "" gives 19 line feeds.
std::string PaddedToLines(std::string text, int lines = STAT_FIELD_LINES);

// The text cut to at most `limit` characters, and back to the start of a
// number that the limit would cut: "12 345" at 4 gives "12 ".
std::string ClipForSaving(std::string_view text, std::size_t limit = STAT_SAVED_LIMIT);

// "\r\n" and a lone "\r" become "\n".
std::string NormalisedLineBreaks(std::string_view text);

// A value of the grids: "% f". E.g. 2.5 gives " 2.500000", -1.2 gives "-1.200000".
std::string FormatStatistic(double value);
// The count of the grids: "% d". E.g. 4 gives " 4".
std::string FormatCount(int count);

// A row of the grids: its label and its value, nullopt for an empty cell.
struct StatisticRow {
    const char* label;
    std::optional<double> value;
};

// The fourteen rows of both grids in order, "num" to "max" then "range" to
// "excess", as the panel shows them: the rows from "sigma" on are empty with
// fewer than STAT_MINIMUM_FOR_SPREAD values, and so is every statistic the
// data cannot define.
std::vector<StatisticRow> StatisticRows(const StatData& data);

// Every row as its label, a tab and its value ("%.15g", nothing when empty),
// ended by "\n". E.g. "num\t4\nsum\t10\n...lquart\t\n...".
std::string StatisticsAsTabText(const StatData& data);

} // namespace orvela
