#pragma once
// The HTML report of the history, made from a template by copying it line by
// line: the lines between a "BEGIN_DATA" line and an "END_DATA" line form a
// block that is written once per entry, newest first, with "DATA_EXPRESSION"
// and "DATA_RESULT" replaced by the entry's texts (HTML-escaped). The marker
// lines themselves are never written.

#include "panels/HistoryList.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// & < > " and ' as character references; everything else as it is.
std::string EscapeHtml(std::string_view text);

// The report's text. Lines end with their line feed; a last line without one
// is handled like the others. In a block line the first "DATA_EXPRESSION" and
// the first "DATA_RESULT" are both located in the template's line before
// either is replaced, so an entry's text is never searched for markers; a
// block line without markers is repeated as it is. A template without
// "BEGIN_DATA" is copied unchanged. Every "BEGIN_DATA" line starts a new,
// empty block; an "END_DATA" line outside a block writes nothing; a block
// still open at the end of the template is dropped, so no marker reaches the
// page.
std::string BuildHistoryReport(std::string_view template_text,
                               const std::vector<HistoryEntry>& entries);

enum class ReportOutcome {
    Written,
    TemplateMissing, // the template could not be opened
    CannotCreate,    // the report file could not be created
    WriteFailed,     // writing or closing the report file failed
};

// Reads the template file whole, builds the report and writes it to
// report_path, created or truncated. The report file is not touched when the
// template is missing.
ReportOutcome WriteHistoryReport(const std::string& template_path, const std::string& report_path,
                                 const std::vector<HistoryEntry>& entries);

} // namespace orvela
