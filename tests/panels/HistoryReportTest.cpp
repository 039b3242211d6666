// The HTML report: the template copied line by line, its block repeated per
// entry with the escaped texts in place of the markers, and the file outcomes.

#include "panels/HistoryReport.h"
#include "tests/storage/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::TempFolder;

// Checks the report in three layers: the escaping of a single text, the building of a whole report
// in memory, and the writing of that report to disk. The building test is a table of template,
// entries and expected output, so a new template rule needs just a new row. The file tests rely on
// it: they compare the written bytes with what BuildHistoryReport returns, or look at the outcome
// value. Entries are listed newest first, and reports keep that order.
const std::vector<HistoryEntry> TWO_ENTRIES{{"2+3", "5"}, {"1+1", "2"}};

TEST(HistoryReportTest, EscapesTheFiveMarkupCharacters) {
    EXPECT_EQ(EscapeHtml("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    // An ampersand is escaped even where it already starts an entity, so escaping twice changes
    // the text again; a text must pass through EscapeHtml exactly once.
    EXPECT_EQ(EscapeHtml("&amp;"), "&amp;amp;");
    // A byte above 127 passes through unchanged.
    EXPECT_EQ(EscapeHtml("sin(x)^2 \xE9"), "sin(x)^2 \xE9");
    EXPECT_EQ(EscapeHtml(""), "");
}

TEST(HistoryReportTest, CopiesTheTemplateAndRepeatsTheBlockPerEntry) {
    // Far longer than a usual expression, so that a line buffer of fixed size would show up as a
    // cut row.
    const std::string long_expression(3000, '7');
    struct Case {
        const char* name;
        std::string template_text;
        std::vector<HistoryEntry> entries;
        std::string report;
    };
    // A line counts as a block marker if it holds BEGIN_DATA or END_DATA anywhere, and the whole
    // line is dropped: "DATA_RESULT,END_DATA" prints no result. Within a block line the first
    // DATA_EXPRESSION and the first DATA_RESULT are replaced, in whichever order they stand. Both
    // must be located in the template line, not in text already filled in: the entry
    // "DATA_RESULT+DATA_EXPRESSION" has to come out as it is. A block is written when its END_DATA
    // is reached, so one left open yields nothing.
    const Case cases[] = {
        {"no block: copied unchanged", "<html>\n<p>DATA_RESULT</p>\n</html>\n", TWO_ENTRIES,
         "<html>\n<p>DATA_RESULT</p>\n</html>\n"},
        {"block, newest entry first, marker lines dropped",
         "<table>\n<!-- BEGIN_DATA -->\n<tr><td>DATA_EXPRESSION</td><td>DATA_RESULT</td></tr>\n"
         "<!-- END_DATA -->\n</table>\n",
         TWO_ENTRIES,
         "<table>\n<tr><td>2+3</td><td>5</td></tr>\n<tr><td>1+1</td><td>2</td></tr>\n</table>\n"},
        {"several block lines in order, markers on lines of their own",
         "BEGIN_DATA\n<dt>DATA_EXPRESSION\n<dd>DATA_RESULT\nEND_DATA\n", TWO_ENTRIES,
         "<dt>2+3\n<dd>5\n<dt>1+1\n<dd>2\n"},
        {"block without markers repeats once per entry", "a\nBEGIN_DATA\n<hr>\nEND_DATA\nb\n",
         TWO_ENTRIES, "a\n<hr>\n<hr>\nb\n"},
        {"no entries: the block vanishes",
         "a\nBEGIN_DATA\nDATA_EXPRESSION\nEND_DATA\nb\n",
         {},
         "a\nb\n"},
        {"markup and quotes are escaped",
         "BEGIN_DATA\n<td title=\"DATA_EXPRESSION\">DATA_RESULT</td>\nEND_DATA\n",
         {{"<script>alert('x')</script>", "\"a\"&b"}},
         "<td "
         "title=\"&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\">&quot;a&quot;&amp;b</td>\n"},
        {"both markers with a long expression",
         "BEGIN_DATA\nDATA_EXPRESSION = DATA_RESULT\nEND_DATA\n",
         {{long_expression, "r"}},
         long_expression + " = r\n"},
        {"result marker before the expression marker",
         "BEGIN_DATA\nDATA_RESULT <- DATA_EXPRESSION\nEND_DATA\n",
         {{"2*4", "8"}},
         "8 <- 2*4\n"},
        {"a marker text inside an entry is not replaced",
         "BEGIN_DATA\nDATA_EXPRESSION|DATA_RESULT\nEND_DATA\n",
         {{"DATA_RESULT+DATA_EXPRESSION", "DATA_RESULT"}},
         "DATA_RESULT+DATA_EXPRESSION|DATA_RESULT\n"},
        {"only the first occurrence of each marker",
         "BEGIN_DATA\nDATA_EXPRESSION DATA_EXPRESSION DATA_RESULT DATA_RESULT\nEND_DATA\n",
         {{"x", "1"}},
         "x DATA_EXPRESSION 1 DATA_RESULT\n"},
        {"last line without a line feed is written", "a\nb", TWO_ENTRIES, "a\nb"},
        {"last line END_DATA without a line feed closes the block",
         "BEGIN_DATA\n[DATA_EXPRESSION]\nEND_DATA", TWO_ENTRIES, "[2+3]\n[1+1]\n"},
        {"a line holding END_DATA is a marker line", "BEGIN_DATA\nDATA_RESULT,END_DATA",
         TWO_ENTRIES, ""},
        {"last line BEGIN_DATA without a line feed is not written", "a\nBEGIN_DATA", TWO_ENTRIES,
         "a\n"},
        {"a block never closed is dropped", "a\nBEGIN_DATA\nDATA_EXPRESSION\nb\n", TWO_ENTRIES,
         "a\n"},
        {"END_DATA without a block writes nothing", "a\nEND_DATA\nb\n", TWO_ENTRIES, "a\nb\n"},
        {"carriage returns stay with their lines",
         "a\r\nBEGIN_DATA\r\nDATA_EXPRESSION\r\nEND_DATA\r\n",
         {{"x", "1"}},
         "a\r\nx\r\n"},
        {"two blocks repeat independently",
         "BEGIN_DATA\nE:DATA_EXPRESSION\nEND_DATA\n-\nBEGIN_DATA\nR:DATA_RESULT\nEND_DATA\n",
         TWO_ENTRIES, "E:2+3\nE:1+1\n-\nR:5\nR:2\n"},
        {"empty template", "", TWO_ENTRIES, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BuildHistoryReport(row.template_text, row.entries), row.report);
    }
}

TEST(HistoryReportTest, WritesTheBuiltReportToTheFile) {
    TempFolder folder;
    // The last line has no line feed, so the file must end at "</ul>" without one being added.
    const std::string template_text =
        "<ul>\nBEGIN_DATA\n<li>DATA_EXPRESSION = DATA_RESULT</li>\nEND_DATA\n</ul>";
    testing::WriteText(folder.File("Report.html"), template_text);
    // The old report is much longer than the new one; if the file were overwritten without being
    // truncated, a tail of x would remain and the comparison fail.
    testing::WriteText(folder.File("CalcRep.html"), std::string(10000, 'x'));
    const std::vector<HistoryEntry> entries{{"a<b", "1"}, {"2", "2"}};

    EXPECT_EQ(WriteHistoryReport(folder.File("Report.html"), folder.File("CalcRep.html"), entries),
              ReportOutcome::Written);
    // Read as raw bytes, so a translated line ending would also count as a difference.
    const std::vector<std::uint8_t> written = testing::ReadBytes(folder.File("CalcRep.html"));
    EXPECT_EQ(std::string(written.begin(), written.end()),
              BuildHistoryReport(template_text, entries));
}

TEST(HistoryReportTest, ReportsAMissingTemplateWithoutTouchingTheReport) {
    TempFolder folder;
    testing::WriteText(folder.File("CalcRep.html"), "old");
    // The template has to be read before the report is opened for writing, because creating the
    // file would already empty the old report.
    EXPECT_EQ(
        WriteHistoryReport(folder.File("missing.html"), folder.File("CalcRep.html"), TWO_ENTRIES),
        ReportOutcome::TemplateMissing);
    const std::vector<std::uint8_t> kept = testing::ReadBytes(folder.File("CalcRep.html"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

TEST(HistoryReportTest, ReportsAReportThatCannotBeCreated) {
    TempFolder folder;
    testing::WriteText(folder.File("Report.html"), "a\n");
    // The folder "no/such" does not exist and is not created on the way, so opening the report
    // fails although the template is fine.
    EXPECT_EQ(WriteHistoryReport(folder.File("Report.html"), folder.File("no/such/CalcRep.html"),
                                 TWO_ENTRIES),
              ReportOutcome::CannotCreate);
}

TEST(HistoryReportTest, ReportsAFailedWrite) {
    // On Linux this device opens normally and fails each write as if the disk were full, which
    // separates WriteFailed from CannotCreate. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to fail the write";
    TempFolder folder;
    testing::WriteText(folder.File("Report.html"), "BEGIN_DATA\nDATA_EXPRESSION\nEND_DATA\n");
    // A report this short can sit in a stream's buffer until it is flushed or closed, so an error
    // at that point has to be noticed too.
    EXPECT_EQ(WriteHistoryReport(folder.File("Report.html"), "/dev/full", TWO_ENTRIES),
              ReportOutcome::WriteFailed);
}

} // namespace
} // namespace orvela
