/*
 * Turns a template and the history entries into an HTML page and writes it to disk. The writer
 * reads the whole template, has the page built in memory and only then writes it out. The builder
 * walks the template line by line, collecting the lines of a block and repeating them per entry
 * when the block ends. Entry texts are escaped as they are filled in, so an expression cannot
 * break the page's markup.
 */
#include "panels/HistoryReport.h"

#include <fstream>
#include <iterator>

namespace orvela {

namespace {

constexpr std::string_view BEGIN_MARKER = "BEGIN_DATA";
constexpr std::string_view END_MARKER = "END_DATA";
constexpr std::string_view EXPRESSION_MARKER = "DATA_EXPRESSION";
constexpr std::string_view RESULT_MARKER = "DATA_RESULT";

bool Contains(std::string_view line, std::string_view marker) {
    return line.find(marker) != std::string_view::npos;
}

// The block line with its first expression marker and its first result marker
// replaced. Both are found in the template's line first, so a marker's text
// inside an entry is never taken for a marker. The two markers cannot overlap.
std::string FillBlockLine(std::string_view line, const HistoryEntry& entry) {
    struct Replacement {
        std::size_t position;
        std::size_t length;
        std::string text;
    };
    Replacement first{line.find(EXPRESSION_MARKER), EXPRESSION_MARKER.size(),
                      EscapeHtml(entry.expression)};
    Replacement second{line.find(RESULT_MARKER), RESULT_MARKER.size(), EscapeHtml(entry.result)};
    // A marker that is not found has position npos, the largest value, so it sorts last and is
    // skipped below. In "a DATA_RESULT b" the expression is missing and the result sits at 2, so
    // the two swap. The loop copies "a ", adds the result, sets copied to 2 + 11 = 13 and leaves "
    // b" for the final append.
    if (second.position < first.position)
        std::swap(first, second);

    std::string filled;
    std::size_t copied = 0;
    for (const Replacement* replacement : {&first, &second}) {
        if (replacement->position == std::string_view::npos)
            continue;
        filled.append(line.substr(copied, replacement->position - copied));
        filled += replacement->text;
        copied = replacement->position + replacement->length;
    }
    filled.append(line.substr(copied));
    return filled;
}

} // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

std::string BuildHistoryReport(std::string_view template_text,
                               const std::vector<HistoryEntry>& entries) {
    std::string report;
    std::vector<std::string_view> block;
    bool in_block = false;
    while (!template_text.empty()) {
        const std::size_t line_feed = template_text.find('\n');
        // The line feed stays part of its line, so copied lines keep their endings: "ab\ncd" gives
        // lengths 3 and 2.
        const std::size_t length =
            line_feed == std::string_view::npos ? template_text.size() : line_feed + 1;
        const std::string_view line = template_text.substr(0, length);
        template_text.remove_prefix(length);

        // Tested before the end marker, so a line holding both opens a block.
        if (Contains(line, BEGIN_MARKER)) {
            in_block = true;
            block.clear();
        } else if (Contains(line, END_MARKER)) {
            in_block = false;
            // Entries are the outer loop, so the block repeats as a whole: two block lines and
            // three entries give six lines, and no entries give none.
            for (const HistoryEntry& entry : entries)
                for (std::string_view block_line : block)
                    report += FillBlockLine(block_line, entry);
            block.clear();
        } else if (in_block) {
            block.push_back(line);
        } else {
            report += line;
        }
    }
    return report;
}

ReportOutcome WriteHistoryReport(const std::string& template_path, const std::string& report_path,
                                 const std::vector<HistoryEntry>& entries) {
    std::ifstream template_file(template_path, std::ios::binary);
    if (!template_file)
        return ReportOutcome::TemplateMissing;
    const std::string template_text{std::istreambuf_iterator<char>(template_file),
                                    std::istreambuf_iterator<char>()};

    // Opened after the template has been read, because trunc empties an existing report at once.
    // Binary mode on both files passes the template's line endings through unchanged.
    std::ofstream report_file(report_path, std::ios::binary | std::ios::trunc);
    if (!report_file)
        return ReportOutcome::CannotCreate;
    const std::string report = BuildHistoryReport(template_text, entries);
    report_file.write(report.data(), static_cast<std::streamsize>(report.size()));
    // The last bytes leave the buffer only at the close, so its failure counts too.
    report_file.close();
    return report_file ? ReportOutcome::Written : ReportOutcome::WriteFailed;
}

} // namespace orvela
