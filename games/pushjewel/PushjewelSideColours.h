#pragma once
// The colours the four sides of a Pushjewel board offer: each side's current colour
// (launched from its ring positions) and next colour (shown in its corner), and how
// often in a row the next colour was kept. Deals them at a new game and advances
// them after a move as the game type asks; knows neither moves nor scores.

#include "games/pushjewel/PushjewelBoard.h"
#include "games/pushjewel/PushjewelSettings.h"
#include "games/shell/GameRandom.h"

#include <array>

namespace orvela {

class PushjewelSideColours {
public:
    using Colours = std::array<int, PushjewelBoard::SIDES>;

    static constexpr int MOST_KEPT_IN_A_ROW = 3;

    const Colours& Sides() const { return m_sides; }
    const Colours& Next() const { return m_next; }
    // 0 for a side out of range.
    int Side(int side) const;
    int NextOf(int side) const;
    int RepeatCount() const { return m_repeat_count; }

    // Takes colours as they were saved; the caller has checked them.
    void Set(const Colours& sides, const Colours& next, int repeat_count);

    // A new game, every colour a random present colour, drawn in this order:
    // UNICOLOR one next colour for all sides, then one side colour for all;
    // QUADCOLOR four next colours, then four side colours; SMART MIX one next colour
    // for all, then four side colours; ADV. MIX four next colours, then four side
    // colours (sides 0 to 3 each time). The repeat count returns to 0.
    void DealNewGame(PushjewelType type, const PushjewelBoard& board, GameRandom& random);

    // After a move from last_side: UNICOLOR and QUADCOLOR move every next colour to
    // its side, SMART MIX and ADV. MIX only that of the last side. Then the next
    // colours: UNICOLOR and SMART MIX keep theirs or draw one new colour for all
    // four; QUADCOLOR shuffles its four (two passes of a swap of each side with a
    // drawn one) or draws four new ones; ADV. MIX draws a new one for the last side.
    // Keeping takes a draw below 100 of at least 51, and is allowed at most three
    // times in a row: with the repeat count at 3 there is no such draw and the
    // colours are new.
    void Advance(PushjewelType type, int last_side, const PushjewelBoard& board,
                 GameRandom& random);

    // After a colour left the board: a next colour no longer present is replaced by
    // a random present colour. UNICOLOR and SMART MIX give all four sides one new
    // colour when any is missing, QUADCOLOR and ADV. MIX draw for each missing side
    // by itself, sides 0 to 3.
    void ReplaceAbsentNext(PushjewelType type, const PushjewelBoard& board, GameRandom& random);

private:
    bool KeepsNext(GameRandom& random);
    void DrawOneNextForAll(const PushjewelBoard& board, GameRandom& random);
    void DrawEachNext(const PushjewelBoard& board, GameRandom& random);
    void ShuffleNext(GameRandom& random);

    Colours m_sides{};
    Colours m_next{};
    int m_repeat_count = 0;
};

} // namespace orvela
