#pragma once
// Turns a double into the best text that fits a field of fixed width, in
// base 2 to 16, choosing between positional notation ("1234.5") and the
// calculator's exponent notation ("1.2345^+14"). Rounds in the target base,
// never shows more significant digits than a double carries, fills the field
// with "#" when nothing fits, and never writes more than the width. No
// allocation: all work happens in fixed buffers.

#include <string>

namespace orvela {

enum class FormatStyle { Auto, Integer, Fixed, Exponent };

// The widest field; callers supply at least MAX_FORMAT_WIDTH + 1 bytes.
constexpr int MAX_FORMAT_WIDTH = 25;

// Writes a NUL-terminated text of at most min(width, 25) characters to out.
void FormatNumber(double value, char* out, int width, int base, FormatStyle style);

// A result as the panels' fields and the history show it: FormatNumber with
// the Auto style in a width of 1 to 25, then the exponent mark "^" written as
// "e" (e.g. "1.2345e+14").
std::string FormatFieldNumber(double value, int width, int base);

// The character of a digit value: "0"-"9", then "a"-"f".
char DigitChar(int digit);

} // namespace orvela
