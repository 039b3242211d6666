/*
 * Converts text between Latin-1 and UTF-8 one character at a time. Latin-1 codes equal the first
 * 256 Unicode code points, so encoding needs at most two bytes and cannot fail. Decoding takes the
 * length from SequenceLength, gathers the code point, checks it, and only then maps it to a byte.
 */
#include "platform/Latin1.h"

namespace orvela {

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (char c : latin1) {
        // Through unsigned char, since a signed char would make codes from 0x80 negative.
        auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8.push_back(c);
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 gives
            // 0xC3 0xA9.
            utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

// Length of the sequence a lead byte starts, 0 when it cannot start one.
static int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII.
    if ((lead & 0xE0) == 0xC0)
        return lead >= 0xC2 ? 2 : 0;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    // Leads above 0xF4 would pass U+10FFFF, the last code point.
    if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Typeset mathematics writes its minus as U+2212; Latin-1 has only the hyphen-minus.
constexpr char32_t MINUS_SIGN = 0x2212;

std::string Utf8ToLatin1(std::string_view utf8, char replacement) {
    std::string latin1;
    latin1.reserve(utf8.size());
    size_t index = 0;
    while (index < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[index]);
        int length = SequenceLength(lead);
        if (length == 0 || index + length > utf8.size()) {
            if (replacement != '\0')
                latin1.push_back(replacement);
            ++index;
            continue;
        }
        // The shift leaves the payload bits of the lead: 0x1F for length 2, 0x0F for 3, 0x07 for
        // 4.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool well_formed = true;
        for (int i = 1; i < length; ++i) {
            auto next = static_cast<unsigned char>(utf8[index + i]);
            if ((next & 0xC0) != 0x80) {
                well_formed = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms could smuggle a plain character past a check on bytes.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000))
            well_formed = false;
        if (!well_formed) {
            if (replacement != '\0')
                latin1.push_back(replacement);
            // Only the lead is passed over, so a valid character inside the broken sequence
            // survives: 0xE2 0x82 0x41 gives two replacements, then "A".
            ++index;
            continue;
        }
        if (code <= 0xFF)
            latin1.push_back(static_cast<char>(code));
        else if (code == MINUS_SIGN)
            latin1.push_back('-');
        else if (replacement != '\0')
            latin1.push_back(replacement);
        index += length;
    }
    return latin1;
}

} // namespace orvela
