#pragma once
// The report of one Pushjewel move, in the order things happen, so that a screen
// can play the move step by step after the rules have resolved it whole: the slide
// and push, each removed group with the points of its gems, the miss and what to
// show of the misses left, a cleared colour's message, the new gems and the end.

#include "games/pushjewel/PushjewelBoard.h"

#include <string>
#include <vector>

namespace orvela {

enum class PushjewelOutcome {
    Waiting, // the game goes on: the next move is awaited
    Lost,
    Won,
};

// What to show of the misses left. Message: the text "YOU HAVE n MISSES LEFT" (or
// "... MISS LEFT" for 1); Number: only the number, floating up from the moving gem.
struct PushjewelMissesNotice {
    enum class Kind { None, Number, Message };

    Kind kind = Kind::None;
    int misses_left = 0;
    std::string text; // the message, or the number as text; empty for None

    bool operator==(const PushjewelMissesNotice&) const = default;
};

// A group of four or more gems taken off the board.
struct PushjewelRemovedGroup {
    int colour = 0;
    std::vector<PushjewelCell> cells; // in the order they were scored
    std::vector<int> points;          // what each of those gems added to the score
    int score_after = 0;              // shown at the group, except in SNIPER

    bool operator==(const PushjewelRemovedGroup&) const = default;
};

struct PushjewelNewGem {
    PushjewelCell cell;
    int colour = 0;

    bool operator==(const PushjewelNewGem&) const = default;
};

struct PushjewelMove {
    int side = 0;   // the side launched from, now the last side
    int colour = 0; // the moving gem's colour
    PushjewelSlide slide;
    // The moving gem's group first, then the pushed gem's.
    std::vector<PushjewelRemovedGroup> groups;
    bool miss = false; // nothing was removed
    PushjewelMissesNotice misses;
    // Colours that left the board in this move, and their message: "SCORE: s*m",
    // in SHOOT-OUT followed by " BONUS: b*n"; empty when none left.
    int cleared_colours = 0;
    std::string score_message;
    // In the order they appear; empty when none were due.
    std::vector<PushjewelNewGem> new_gems;
    PushjewelOutcome outcome = PushjewelOutcome::Waiting;
    int score = 0; // at the end of the move (negated for a won SNIPER game)
};

} // namespace orvela
