#pragma once
// The picture numbers of Pushjewel's bank, in the order of the bank's manifest
// (data/games/pushjewel/bank.txt). Gems and markers come in six colours (1 to 6);
// gems also in three looks (0 to 2). Both fonts hold the characters '!' to '_'
// of ASCII, one picture each, '&' drawn as an empty box and '%' as a ticked box.

namespace orvela::pushjewel_art {

inline constexpr int PLAY_BACKGROUND = 0;    // 320 x 320, the board's tray and ring lanes
inline constexpr int MENU_BACKGROUND = 1;    // 320 x 320, behind every other screen
inline constexpr int GEM_FIRST = 2;          // 23 x 23: GEM_FIRST + 6 * look + colour - 1
inline constexpr int NEXT_MARKER_FIRST = 20; // 15 x 15: NEXT_MARKER_FIRST + colour - 1
inline constexpr int GLOW = 26;              // 23 x 23, drawn with an opacity: hints, landing
inline constexpr int SPARKLE = 27;           // 11 x 11 particle, drawn with an opacity
inline constexpr int DOT = 28;               // 5 x 5 particle, drawn with an opacity
inline constexpr int SHARD = 29;             // 7 x 7 particle, drawn with an opacity
inline constexpr int BUTTON = 30;            // 180 x 26 plate behind a menu item
inline constexpr int BUTTON_SMALL = 31;      // 72 x 22 plate behind PREV, NEXT, OK, BACK
inline constexpr int PANEL = 32;             // 288 x 236 translucent panel behind text pages
inline constexpr int KEY = 33;               // 22 x 22 key cap of the name entry
inline constexpr int TITLE_FONT_FIRST = 34;  // 63 glyphs, about 20 pixels high
inline constexpr int TEXT_FONT_FIRST = 97;   // 63 glyphs, about 12 pixels high
inline constexpr int PICTURE_COUNT = 160;    // numbered pictures (masks follow them)

inline constexpr int FONT_FIRST_CHARACTER = '!';
inline constexpr int FONT_GLYPHS = '_' - '!' + 1;
inline constexpr int COLOURS = 6;
inline constexpr int LOOKS = 3;

constexpr int Gem(int colour, int look) {
    return GEM_FIRST + COLOURS * look + colour - 1;
}
constexpr int NextMarker(int colour) {
    return NEXT_MARKER_FIRST + colour - 1;
}

} // namespace orvela::pushjewel_art
