/*
 * Wraps the logged text in HTML, passing the text itself through as it stands, and tracks whether
 * a preformatted block is open. Open has to come first, since it discards what the file held.
 */
#include "calculator/RunLog.h"

#include <fstream>

namespace orvela {

void RunLog::Open(std::string path) {
    m_path = std::move(path);
    m_block_open = false;
    Write("<HTML>\n<HEAD>  <TITLE> Norvane Log file  </TITLE>  </HEAD>\n<BODY>\n"
          "<FONT  STYLE='FONT-SIZE: 10pt'>\n",
          true);
}

// Closes a block that is still open, so two calls in a row give two blocks, not nested ones.
void RunLog::BeginBlock() {
    if (m_block_open)
        Append("\n</PRE>\n");
    Append("\n<PRE>\n");
    m_block_open = true;
}

void RunLog::EndBlock() {
    if (!m_block_open)
        return;
    Append("\n</PRE>\n");
    m_block_open = false;
}

void RunLog::Append(std::string_view text) {
    Write(text, false);
}

void RunLog::Finish() {
    Append("\n</PRE>\n</BODY>\n</HTML>\n");
}

void RunLog::Write(std::string_view text, bool truncate) {
    std::ofstream file(m_path, std::ios::binary | (truncate ? std::ios::trunc : std::ios::app));
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace orvela
