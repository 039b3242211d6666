/*
 * Keeps two sets of four colours, current and next, and moves colours from next to current as
 * moves are played. New colours come from those present on the board, so the board must be up to
 * date before a deal, an advance or a replacement. The order of random draws is part of the
 * behaviour: adding, dropping or reordering one changes every later result from the same
 * generator.
 */
#include "games/pushjewel/PushjewelSideColours.h"

#include <algorithm>
#include <utility>

namespace orvela {

namespace {

constexpr int KEEP_DRAW_BOUND = 100;
constexpr int KEEP_AT_LEAST = 51;
constexpr int SHUFFLE_PASSES = 2;

bool IsSide(int side) {
    return side >= 0 && side < PushjewelBoard::SIDES;
}

} // namespace

int PushjewelSideColours::Side(int side) const {
    // The check comes before the indexing, so an invalid side gives 0 instead of reading past the
    // array.
    return IsSide(side) ? m_sides[side] : 0;
}

int PushjewelSideColours::NextOf(int side) const {
    return IsSide(side) ? m_next[side] : 0;
}

void PushjewelSideColours::Set(const Colours& sides, const Colours& next, int repeat_count) {
    m_sides = sides;
    m_next = next;
    m_repeat_count = repeat_count;
}

void PushjewelSideColours::DealNewGame(PushjewelType type, const PushjewelBoard& board,
                                       GameRandom& random) {
    m_repeat_count = 0;
    if (type == PushjewelType::Quadcolor || type == PushjewelType::AdvancedMix)
        DrawEachNext(board, random);
    else
        DrawOneNextForAll(board, random);
    if (type == PushjewelType::Unicolor) {
        // The colour is drawn once and then copied to all sides, while the loop below makes a
        // separate draw for each side.
        m_sides.fill(board.RandomPresentColour(random));
        return;
    }
    for (int& colour : m_sides)
        colour = board.RandomPresentColour(random);
}

void PushjewelSideColours::Advance(PushjewelType type, int last_side, const PushjewelBoard& board,
                                   GameRandom& random) {
    // A side out of range counts as the nearest valid one, so -1 becomes 0 and the array accesses
    // below stay in bounds.
    const int side = std::clamp(last_side, 0, PushjewelBoard::SIDES - 1);
    switch (type) {
    case PushjewelType::Unicolor:
    case PushjewelType::Quadcolor:
        // The old next colours must reach the sides before anything below redraws or shuffles
        // them, otherwise the player would get colours that were not announced.
        m_sides = m_next;
        break;
    case PushjewelType::SmartMix:
    case PushjewelType::AdvancedMix:
        m_sides[side] = m_next[side];
        break;
    }
    // ADV. MIX leaves before the keep decision, so it spends no draw on it and leaves the repeat
    // count alone.
    if (type == PushjewelType::AdvancedMix) {
        m_next[side] = board.RandomPresentColour(random);
        return;
    }
    // Called exactly once per move, because it both spends a draw and changes the repeat count.
    // For QUADCOLOR, keeping means the same four colours in a shuffled order; for UNICOLOR and
    // SMART MIX it leaves them untouched.
    const bool kept = KeepsNext(random);
    if (type == PushjewelType::Quadcolor && kept)
        ShuffleNext(random);
    else if (type == PushjewelType::Quadcolor)
        DrawEachNext(board, random);
    else if (!kept)
        DrawOneNextForAll(board, random);
}

void PushjewelSideColours::ReplaceAbsentNext(PushjewelType type, const PushjewelBoard& board,
                                             GameRandom& random) {
    const std::vector<int> present = board.PresentColours();
    const auto absent = [&](int colour) {
        return std::find(present.begin(), present.end(), colour) == present.end();
    };
    if (type == PushjewelType::Unicolor || type == PushjewelType::SmartMix) {
        if (std::any_of(m_next.begin(), m_next.end(), absent))
            DrawOneNextForAll(board, random);
        return;
    }
    for (int& colour : m_next) {
        if (absent(colour))
            colour = board.RandomPresentColour(random);
    }
}

bool PushjewelSideColours::KeepsNext(GameRandom& random) {
    // The count is tested first, so at 3 the draw is skipped. Otherwise 51 to 99 keeps the
    // colours, which is 49 of the 100 possible values.
    if (m_repeat_count < MOST_KEPT_IN_A_ROW &&
        PushjewelDraw(random, KEEP_DRAW_BOUND) >= KEEP_AT_LEAST) {
        ++m_repeat_count;
        return true;
    }
    m_repeat_count = 0;
    return false;
}

void PushjewelSideColours::DrawOneNextForAll(const PushjewelBoard& board, GameRandom& random) {
    m_next.fill(board.RandomPresentColour(random));
}

void PushjewelSideColours::DrawEachNext(const PushjewelBoard& board, GameRandom& random) {
    for (int& colour : m_next)
        colour = board.RandomPresentColour(random);
}

void PushjewelSideColours::ShuffleNext(GameRandom& random) {
    for (int pass = 0; pass < SHUFFLE_PASSES; ++pass) {
        for (int side = 0; side < PushjewelBoard::SIDES; ++side)
            std::swap(m_next[side], m_next[PushjewelDraw(random, PushjewelBoard::SIDES)]);
    }
}

} // namespace orvela
