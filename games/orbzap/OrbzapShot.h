#pragma once
// The report of one Orbzap shot, in the order things happen, so that the game screen
// can play it step by step after the rules resolved it whole: the flight's path and
// landing, the burst with its points, the bubbles cut off with theirs, the miss and
// the spare shots it cost, the new rows, the end of the round and what the launcher
// and the spare-shot display hold for the next shot. The same parts report a spare
// shot lost to the ARCADE clock.

#include "games/orbzap/OrbzapGrid.h"
#include "games/orbzap/OrbzapPath.h"

#include <optional>
#include <vector>

namespace orvela {

enum class OrbzapOutcome {
    Aiming,    // the game goes on: the next shot is awaited
    Lost,      // a bubble in the bottom row
    Cleared,   // no coloured bubble left; in SNIPER the score is stored negated
    NextBoard, // MARATHON cleared its board: the next one is dealt, one level higher
};

// The spare-shot display: the next colour followed by one small bubble per spare
// shot, all in the next colour, at x = 7 + 12 i, y = 312.
struct OrbzapSpareDisplay {
    static constexpr int FIRST_X = 7;
    static constexpr int SPACING = 12;
    static constexpr int Y = 312;

    int colour = 0;
    int bubbles = 1; // 1 + the spare shots (none shown for a negative count)

    static int BubbleX(int index) { return FIRST_X + SPACING * index; }

    bool operator==(const OrbzapSpareDisplay&) const = default;
};

struct OrbzapFallingBubble {
    OrbzapCell cell;
    int colour = 0;      // 1 to 6, or 7 for black
    int delay_ticks = 0; // after the previous bubble began to fall; 0 for the first
    int units = 0;       // 1 for a coloured bubble, 6 for a black one

    bool operator==(const OrbzapFallingBubble&) const = default;
};

// Bubbles that no longer hang from the top row, in the order they fall (the bottom
// row first). Scored ones add step, 2 x step, ... one increment per unit; those
// cut off by new rows, and all in SNIPER, score nothing (step 0, no increments).
struct OrbzapCutOff {
    std::vector<OrbzapFallingBubble> bubbles;
    int units = 0;
    int step = 0;
    std::vector<int> increments;

    bool operator==(const OrbzapCutOff&) const = default;
};

// A spare shot taken by a miss or by the ARCADE clock: the counts as after it, and
// how many rows it brings when the spare shots ran out.
struct OrbzapSpareShotLoss {
    int spare_shots = 0;
    int reserve = 0;
    int rows_due = 0;
    OrbzapSpareDisplay display; // as the display shows it right after the loss

    bool operator==(const OrbzapSpareShotLoss&) const = default;
};

enum class OrbzapRowsCause {
    SpareShotsOut, // a miss with no spare shot left
    ColoursGone,   // a colour left the field: 7 - colours present rows
};

// New rows pushing the field down, one after another, then the bubbles that the
// move left hanging.
struct OrbzapNewRows {
    OrbzapRowsCause cause = OrbzapRowsCause::SpareShotsOut;
    std::vector<OrbzapGrid::Row> rows; // each becomes row 0 as it arrives
    OrbzapCutOff cut_off;              // without points

    bool operator==(const OrbzapNewRows&) const = default;
};

struct OrbzapShot {
    int colour = 0; // the shot bubble's
    OrbzapPath path;
    OrbzapCell landing;
    int score_before = 0; // as shown when the shot is fired (SNIPER counts it at once)

    // The burst group in the order of the search from the landing cell, with one
    // increment per bubble: step, 2 x step, ... (none in SNIPER); step = 7 - colours
    // present before the burst. Empty for a miss.
    std::vector<OrbzapCell> burst;
    int burst_step = 0;
    std::vector<int> burst_increments;
    OrbzapCutOff cut_off; // what the burst left hanging, step 2 x (7 - the same colours)

    bool miss = false;
    std::optional<OrbzapSpareShotLoss> spare_shot_lost; // ARCADE misses cost none in time

    // The rows of the miss, then those of a colour that left the field.
    std::vector<OrbzapNewRows> new_rows;

    OrbzapOutcome outcome = OrbzapOutcome::Aiming;
    int score = 0;          // after the shot (negated for a cleared SNIPER board)
    int marathon_level = 0; // MARATHON: the level played next
    // For the next shot; 0 once the round is over.
    int launcher_colour = 0;
    int next_colour = 0;
    OrbzapSpareDisplay display;
};

// A spare shot lost to the ARCADE clock while aiming.
struct OrbzapTimeUp {
    OrbzapSpareShotLoss loss;
    std::vector<OrbzapNewRows> new_rows; // at most one batch
    OrbzapOutcome outcome = OrbzapOutcome::Aiming;
    int score = 0;
    int marathon_level = 0;
    int launcher_colour = 0;
    int next_colour = 0;
    OrbzapSpareDisplay display;
};

} // namespace orvela
