#pragma once
// Conversions between the program's 8-bit Latin-1 text and UTF-8, used only where
// text crosses the platform boundary (clipboard, titles, font names).

#include <string>
#include <string_view>

namespace orvela {

std::string Latin1ToUtf8(std::string_view latin1);
// The minus sign U+2212 becomes '-'; other characters outside Latin-1 and
// malformed sequences become `replacement`, or are left out when it is '\0'.
std::string Utf8ToLatin1(std::string_view utf8, char replacement = '?');

} // namespace orvela
