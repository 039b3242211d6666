#pragma once
// Orbzap's words: the help paragraphs (with the help screen's markers), the
// about page, and the glyphs of its fonts.

#include <string>
#include <vector>

namespace orvela {

std::vector<std::string> OrbzapHelpText();
std::vector<std::string> OrbzapAboutLines();

// The glyph of a character in the heading and text fonts: 0-9, A-Z (lower case
// as upper case), then - . , / : @ " * ( ) and the apostrophe; anything else is "-".
int OrbzapTextGlyph(char character);
// The same in the letter fonts, with the icons # $ & < _ after them.
int OrbzapLetterGlyph(char character);

} // namespace orvela
