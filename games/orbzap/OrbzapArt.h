#pragma once
// The picture numbers of Orbzap's bank, in the order of the bank's manifest
// (made by data/games/orbzap/). Bubbles come in six colours (1 to 6) and three
// looks (0 to 2). The heading and text fonts hold 47 glyphs: 0-9, A-Z, then
// - . , / : @ " * ( ) and the apostrophe. The letter fonts hold the same 47 and
// five icons after them: # (confirm), $ (cancel), & (input cursor), < (backspace)
// and _ (space key); in the small letter font ( and ) are page arrows and @ the
// clear key. Letters are drawn light and are tinted at run time.

namespace orvela::orbzap_art {

inline constexpr int PLAY_BACKGROUND = 0;      // 320 x 320: the field between the walls
inline constexpr int MENU_BACKGROUND = 1;      // 320 x 320: behind every other screen
inline constexpr int BUBBLE_FIRST = 2;         // 22 x 22: BUBBLE_FIRST + 6 * look + colour - 1
inline constexpr int BLACK_BUBBLE = 20;        // 22 x 22
inline constexpr int SPARE_FIRST = 21;         // 10 x 10: SPARE_FIRST + colour - 1
inline constexpr int LAUNCHER = 27;            // 56 x 28: the launcher's base, centred on x 160
inline constexpr int AIM_DOT = 28;             // 5 x 5, drawn with an opacity: the aiming guide
inline constexpr int BURST_RING = 29;          // 22 x 22, drawn with an opacity: a bubble bursting
inline constexpr int SPARKLE = 30;             // 9 x 9 particle, drawn with an opacity
inline constexpr int SHARD = 31;               // 5 x 5 particle, drawn with an opacity
inline constexpr int PANEL = 32;               // 288 x 236 translucent panel behind text pages
inline constexpr int KEY = 33;                 // 20 x 20 key cap of the name entry
inline constexpr int HEADING_FONT_FIRST = 34;  // 47 glyphs, about 16 pixels high
inline constexpr int TEXT_FONT_FIRST = 81;     // 47 glyphs, about 12 pixels high
inline constexpr int LETTER_LARGE_FIRST = 128; // 52 glyphs, about 24 pixels high
inline constexpr int LETTER_SMALL_FIRST = 180; // 52 glyphs, about 16 pixels high
inline constexpr int PICTURE_COUNT = 232;      // numbered pictures (masks follow them)

inline constexpr int TEXT_GLYPHS = 47;
inline constexpr int LETTER_GLYPHS = 52;
inline constexpr int COLOURS = 6;
inline constexpr int LOOKS = 3;
inline constexpr int BLACK = 7; // the colour code of a black bubble

constexpr int Bubble(int colour, int look) {
    return colour == BLACK ? BLACK_BUBBLE : BUBBLE_FIRST + COLOURS * look + colour - 1;
}
constexpr int Spare(int colour) {
    return SPARE_FIRST + colour - 1;
}

} // namespace orvela::orbzap_art
