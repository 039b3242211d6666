#pragma once
// The program's HTML run log ("Report.html"): a header written when the program
// starts, blocks of preformatted text, and the closing tags at its end. The file
// is opened for each operation and closed again, never held open; a failed
// write is silent.

#include <string>
#include <string_view>

namespace orvela {

class RunLog {
public:
    static constexpr const char* FILE_NAME = "Report.html";

    // Creates or truncates the file and writes the HTML header.
    void Open(std::string path = FILE_NAME);
    void BeginBlock();
    void EndBlock();
    void Append(std::string_view text);
    void Finish();

    const std::string& Path() const { return m_path; }
    bool IsBlockOpen() const { return m_block_open; }

private:
    void Write(std::string_view text, bool truncate);

    std::string m_path = FILE_NAME;
    bool m_block_open = false;
};

} // namespace orvela
