// Report templates ("cfg/Report.html") of any content must make a report without
// fault: no marker line reaches the page, and a template without marker lines is
// copied unchanged. No entry is empty or holds a capital letter or "_", so that
// filling a line can never join the parts around a marker into a new one.

#include "panels/HistoryReport.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<orvela::HistoryEntry> entries = {
        {"sqrt(2)*<b>&\"'x'", "1.414213562373095"},
        {"0", "0"},
        {"1/0", "division by zero"},
    };
    const std::string_view template_text(reinterpret_cast<const char*>(data), size);
    const std::string report = orvela::BuildHistoryReport(template_text, entries);
    if (report.find("BEGIN_DATA") != std::string::npos ||
        report.find("END_DATA") != std::string::npos)
        std::abort();
    if (template_text.find("BEGIN_DATA") == std::string_view::npos &&
        template_text.find("END_DATA") == std::string_view::npos && report != template_text)
        std::abort();
    return 0;
}
