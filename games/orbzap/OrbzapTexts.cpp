/*
 * Maps characters to glyph numbers and holds the fixed wording of the help and about pages. Glyphs
 * are numbered in one run: digits from 0, letters from 10, punctuation from 36 and, for the letter
 * fonts, icons from 47. The second lookup tries its icons and leaves the rest to the first, so
 * both agree on every shared character.
 */
#include "games/orbzap/OrbzapTexts.h"

#include <string_view>

namespace orvela {

namespace {

// A character's place in this string is its glyph's offset from DASH, so the order must match the
// fonts' pictures. The dash has to stay first, because DASH is also the fallback, and a change in
// length moves the icons.
constexpr std::string_view PUNCTUATION = "-.,/:@\"*()'";
constexpr std::string_view ICONS = "#$&<_";
constexpr int LETTERS = 26;
constexpr int DIGITS = 10;
constexpr int DASH = DIGITS + LETTERS;

} // namespace

int OrbzapTextGlyph(char character) {
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'Z')
        return DIGITS + character - 'A';
    if (character >= 'a' && character <= 'z')
        return DIGITS + character - 'a';
    // A slash is found at 3 and gives 39. A space is not in the string, so it gives the dash glyph
    // like any unknown character.
    const std::size_t mark = PUNCTUATION.find(character);
    return mark == std::string_view::npos ? DASH : DASH + static_cast<int>(mark);
}

int OrbzapLetterGlyph(char character) {
    // Icons are looked up first because OrbzapTextGlyph would turn them into a dash. For '&' the
    // result is 36 + 11 + 2 = 49.
    const std::size_t icon = ICONS.find(character);
    if (icon != std::string_view::npos)
        return DASH + static_cast<int>(PUNCTUATION.size() + icon);
    return OrbzapTextGlyph(character);
}

std::vector<std::string> OrbzapHelpText() {
    // Neighbouring literals without a comma join into one paragraph, so a piece that runs on needs
    // its own trailing space, and a lost comma merges two paragraphs. Section titles begin with
    // "&-", the credit lines with "-".
    return {
        "&-HOW TO PLAY",
        "TAP THE FIELD ABOVE THE LAUNCHER AND THE BUBBLE FLIES THERE. IT BOUNCES OFF THE SIDE "
        "WALLS AND STICKS WHERE IT MEETS THE OTHER BUBBLES.",
        "THREE OR MORE BUBBLES OF ONE COLOUR THAT TOUCH BURST. BUBBLES THAT NO LONGER HANG FROM "
        "THE TOP FALL, AND THEY SCORE MORE.",
        "A SHOT THAT BURSTS NOTHING COSTS A SPARE SHOT: THE SMALL BUBBLES AT THE BOTTOM LEFT. "
        "WITH NONE LEFT, NEW ROWS PUSH THE FIELD DOWN.",
        "WHEN A COLOUR HAS GONE FROM THE FIELD, NEW ROWS COME AT ONCE. A BUBBLE IN THE BOTTOM "
        "ROW ENDS THE GAME.",
        "&-SCORING",
        "EVERY BUBBLE OF A BURST IS WORTH MORE THAN THE ONE BEFORE IT, AND ALL ARE WORTH MORE "
        "WHEN FEWER COLOURS ARE LEFT. FALLING BUBBLES COUNT TWICE, BLACK ONES SIX TIMES AS MUCH.",
        "&-GAME MODES",
        "STRATEGY: TAKE YOUR TIME.",
        "ARCADE: YOU HAVE THREE SECONDS FOR A SHOT. EVERY THREE SECONDS OF AIMING COST A SPARE "
        "SHOT, BUT A SHOT THAT BURSTS NOTHING COSTS NONE.",
        "SNIPER: CLEAR THE FIELD WITH AS FEW SHOTS AS YOU CAN. ONLY A CLEARED FIELD ENTERS THE "
        "TOP10.",
        "MARATHON: EVERY CLEARED FIELD LEADS TO THE NEXT, WITH MORE BLACK BUBBLES THAT NO SHOT "
        "CAN BURST: CUT THEM LOOSE.",
        "&-LEVELS",
        "NOVICE, EXPERT AND MASTER GIVE FEWER SPARE SHOTS EACH TIME NEW ROWS HAVE COME. CHOOSE "
        "THE MODE AND THE LEVEL UNDER GAME MODE.",
        "&-OPTIONS",
        "SLIPPY BUBBLES SLIDE PAST OTHERS MORE EASILY THAN STICKY ONES. FLY BUBBLES LETS THE "
        "SCREENS FLY IN AND OUT. TAP A BUBBLE TO CHANGE ITS LOOK.",
        "&-CREDITS",
        "-ORBZAP IS PART OF ORVELA DESK.",
        "-GAME, ART AND WORDS BY",
        "-THE ORVELA DESK DEVELOPERS.",
    };
}

std::vector<std::string> OrbzapAboutLines() {
    return {"ORBZAP", "A GAME OF ORVELA DESK", "GAME, ART AND WORDS BY",
            "THE ORVELA DESK DEVELOPERS", "TAP TO GO ON"};
}

} // namespace orvela
