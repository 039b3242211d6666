#include "games/pushjewel/PushjewelMatch.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace orvela {

namespace {

constexpr std::uint32_t MILLISECONDS_PER_POINT = 1000;
constexpr int BONUS_PER_MISS = 200;

// Scores stay within 32 bits however long a game runs or whatever a saved game held.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

PushjewelSettings Sanitized(PushjewelSettings settings) {
    return PushjewelSettings::FromRecord(static_cast<int>(settings.type),
                                         static_cast<int>(settings.mode), settings.level);
}

std::int8_t AsSignedByte(int value) {
    return static_cast<std::int8_t>(std::clamp(value, -128, 127));
}

bool IsGemColour(int colour) {
    return colour >= 1 && colour <= PushjewelBoard::HIGHEST_COLOUR;
}

} // namespace

PushjewelMatch::PushjewelMatch(GameRandom& random, PushjewelSettings settings)
    : m_random(random), m_settings(Sanitized(settings)), m_level(LevelRules(m_settings.level)) {}

void PushjewelMatch::SetSettings(PushjewelSettings settings) {
    m_settings = Sanitized(settings);
    m_level = LevelRules(m_settings.level);
}

PushjewelMissesNotice PushjewelMatch::NewGame() {
    m_score = 0;
    FillNewBoard();
    const int colours = m_board.PresentColourCount();
    if (IsMode(PushjewelMode::ShootOut)) {
        m_misses_left = m_level.ShootOutMisses(colours);
    } else {
        m_reserve = m_level.Reserve(colours);
        m_misses_left = m_reserve;
    }
    m_colours.DealNewGame(m_settings.type, m_board, m_random);
    m_last_side = 0;
    m_move_timer = 0;
    m_in_progress = true;
    m_outcome = PushjewelOutcome::Waiting;
    return IsMode(PushjewelMode::ShootOut) ? MissesNotice() : PushjewelMissesNotice{};
}

// Every other cell gets a gem, beginning with row 1, column 1: the cells whose row
// and column add up to an even number (61 gems), one draw of colour each.
void PushjewelMatch::FillNewBoard() {
    m_board.Clear();
    for (int row = PushjewelBoard::FIRST; row <= PushjewelBoard::LAST; ++row) {
        for (int column = PushjewelBoard::FIRST; column <= PushjewelBoard::LAST; ++column) {
            if ((row + column) % 2 == 0)
                m_board.Set({row, column}, 1 + PushjewelDraw(m_random, m_level.full_colours));
        }
    }
}

bool PushjewelMatch::IsWaiting() const {
    return m_in_progress && m_outcome == PushjewelOutcome::Waiting;
}

int PushjewelMatch::ColourShownAt(PushjewelCell cell) const {
    if (PushjewelBoard::IsInterior(cell))
        return m_board.At(cell);
    if (PushjewelBoard::IsCorner(cell))
        return m_colours.NextOf(PushjewelBoard::SideOfCorner(cell));
    if (m_board.IsActive(cell))
        return m_colours.Side(PushjewelBoard::SideOfRingCell(cell));
    return 0;
}

PushjewelTap PushjewelMatch::WhatTapDoes(PushjewelCell cell) const {
    if (IsWaiting() && m_board.IsActive(cell))
        return PushjewelTap::Launch;
    if (m_board.At(cell) != 0)
        return PushjewelTap::Hint;
    return PushjewelTap::ShowScore;
}

void PushjewelMatch::StartWaiting(std::uint32_t now_ms) {
    if (IsWaiting() && IsMode(PushjewelMode::Arcade) && m_move_timer == 0)
        m_move_timer = std::max<std::uint32_t>(now_ms, 1);
}

int PushjewelMatch::TimePoints(std::uint32_t now_ms) const {
    if (m_move_timer == 0)
        return TIME_POINTS;
    // Unsigned subtraction stays right when the tick count wraps around.
    const std::uint32_t waited = now_ms - m_move_timer;
    const std::uint32_t seconds = waited / MILLISECONDS_PER_POINT;
    return seconds >= TIME_POINTS ? 0 : TIME_POINTS - static_cast<int>(seconds);
}

std::optional<PushjewelMove> PushjewelMatch::Launch(PushjewelCell ring_cell, std::uint32_t now_ms) {
    const int side = PushjewelBoard::SideOfRingCell(ring_cell);
    if (!IsWaiting() || side < 0)
        return std::nullopt;
    const int colour = m_colours.Side(side);
    const int colours_before = m_board.PresentColourCount();
    const int time_points = TimePoints(now_ms);
    const std::optional<PushjewelSlide> slide = m_board.Slide(ring_cell, colour);
    if (!slide)
        return std::nullopt;
    PushjewelMove move;
    move.side = side;
    move.colour = colour;
    move.slide = *slide;
    m_last_side = side;

    Scoring scoring{STEP_VALUE, time_points, time_points};
    RemoveGroupAt(slide->to, scoring, move);
    if (slide->pushed && m_board.At(slide->pushed_to) != 0)
        RemoveGroupAt(slide->pushed_to, scoring, move);
    move.miss = move.groups.empty();
    FinishMove(move, colours_before);
    move.outcome = m_outcome;
    move.score = m_score;
    return move;
}

// A group of four or more is removed and scored gem by gem: SHOOT-OUT and STRATEGY
// add the step value and raise it by 10, ARCADE adds the time points and raises
// them by their starting value, SNIPER adds nothing. A second group goes on from
// where the first left the values.
void PushjewelMatch::RemoveGroupAt(PushjewelCell cell, Scoring& scoring, PushjewelMove& move) {
    std::vector<PushjewelCell> cells = m_board.GroupOf(cell);
    if (static_cast<int>(cells.size()) < GROUP_SIZE)
        return;
    PushjewelRemovedGroup group;
    group.colour = m_board.At(cell);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        int points = 0;
        if (IsMode(PushjewelMode::ShootOut) || IsMode(PushjewelMode::Strategy))
            points = scoring.step_value;
        else if (IsMode(PushjewelMode::Arcade))
            points = scoring.time_points;
        scoring.step_value += STEP_VALUE;
        scoring.time_points += scoring.time_step;
        m_score = Saturated(std::int64_t{m_score} + points);
        group.points.push_back(points);
    }
    m_board.Remove(cells);
    group.cells = std::move(cells);
    group.score_after = m_score;
    move.groups.push_back(std::move(group));
}

// Counts the move, its miss and its cleared colours, adds the new gems that are
// due and runs the end check; a game that goes on gets its next colours.
void PushjewelMatch::FinishMove(PushjewelMove& move, int colours_before) {
    if (IsMode(PushjewelMode::Sniper))
        m_score = Saturated(std::int64_t{m_score} + 1);
    bool new_gems_due = false;
    if (move.miss && !CountMiss(move, new_gems_due))
        return;
    const int cleared = colours_before - m_board.PresentColourCount();
    if (!new_gems_due && cleared >= 1) {
        ClearColours(cleared, move);
        new_gems_due = true;
    }
    if (new_gems_due) {
        if (m_board.IsEmpty()) {
            End(PushjewelOutcome::Won);
            return;
        }
        PlaceNewGems(move);
    }
    if (m_board.IsFilledUp()) {
        End(PushjewelOutcome::Lost);
        return;
    }
    m_colours.Advance(m_settings.type, m_last_side, m_board, m_random);
    m_move_timer = 0;
}

// SHOOT-OUT loses below 0 misses left. The other modes then refill the misses from
// the reserve, lower the reserve (recomputed below 0) and bring new gems, unless
// fewer than two colours are left, which loses. False when the game is lost.
bool PushjewelMatch::CountMiss(PushjewelMove& move, bool& new_gems_due) {
    --m_misses_left;
    if (m_misses_left >= 0) {
        move.misses = MissesNotice();
        return true;
    }
    if (IsMode(PushjewelMode::ShootOut)) {
        End(PushjewelOutcome::Lost);
        return false;
    }
    const int colours = m_board.PresentColourCount();
    m_misses_left = m_reserve;
    if (--m_reserve < 0)
        m_reserve = m_level.Reserve(colours);
    new_gems_due = true;
    if (colours < 2) {
        End(PushjewelOutcome::Lost);
        return false;
    }
    return true;
}

// E.g. SHOOT-OUT, score 100, one colour cleared with 3 misses left: 100 x 2 + 1 x
// 200 x 3 = 800, "SCORE: 100*2 BONUS: 200*3".
void PushjewelMatch::ClearColours(int cleared, PushjewelMove& move) {
    const int before = m_score;
    const int multiplier = 2 * cleared;
    if (!IsMode(PushjewelMode::Sniper))
        m_score = Saturated(std::int64_t{m_score} * multiplier);
    move.cleared_colours = cleared;
    move.score_message = "SCORE: " + std::to_string(before) + "*" + std::to_string(multiplier);
    if (IsMode(PushjewelMode::ShootOut)) {
        const int bonus = cleared * BONUS_PER_MISS;
        m_score = Saturated(std::int64_t{m_score} + std::int64_t{bonus} * m_misses_left);
        move.score_message +=
            " BONUS: " + std::to_string(bonus) + "*" + std::to_string(m_misses_left);
        m_misses_left = m_level.ShootOutMisses(m_board.PresentColourCount());
        move.misses = MissesNotice();
    }
    m_colours.ReplaceAbsentNext(m_settings.type, m_board, m_random);
}

// All empty cells are shuffled twice and the first of them, as many as the level
// gives for the colours present (or all), get a random present colour each.
void PushjewelMatch::PlaceNewGems(PushjewelMove& move) {
    std::vector<PushjewelCell> cells = m_board.EmptyCells();
    PushjewelShuffle(cells, m_random);
    PushjewelShuffle(cells, m_random);
    const std::size_t count =
        std::min<std::size_t>(cells.size(), m_level.NewGems(m_board.PresentColourCount()));
    for (std::size_t index = 0; index < count; ++index) {
        const int colour = m_board.RandomPresentColour(m_random);
        m_board.Set(cells[index], colour);
        move.new_gems.push_back({cells[index], colour});
    }
}

// A won SNIPER game keeps its number of moves negated: that marks it for the
// top-10, where lower is better.
void PushjewelMatch::End(PushjewelOutcome outcome) {
    m_outcome = outcome;
    m_in_progress = false;
    if (outcome == PushjewelOutcome::Won && IsMode(PushjewelMode::Sniper))
        m_score = -m_score;
}

std::vector<PushjewelCell> PushjewelMatch::HintFor(PushjewelCell cell) {
    const int colour = m_board.At(cell);
    if (colour == 0)
        return {};
    std::vector<PushjewelCell> cells = m_board.CellsOfColour(colour);
    PushjewelShuffle(cells, m_random);
    return cells;
}

PushjewelMissesNotice PushjewelMatch::MissesNotice() const {
    PushjewelMissesNotice notice;
    notice.misses_left = m_misses_left;
    const bool spelled_out = IsMode(PushjewelMode::ShootOut)
                                 ? m_misses_left <= m_level.misses_message_up_to
                                 : m_board.PresentColourCount() == 1;
    if (spelled_out) {
        notice.kind = PushjewelMissesNotice::Kind::Message;
        notice.text = "YOU HAVE " + std::to_string(m_misses_left) +
                      (m_misses_left == 1 ? " MISS LEFT" : " MISSES LEFT");
    } else {
        notice.kind = PushjewelMissesNotice::Kind::Number;
        notice.text = std::to_string(m_misses_left);
    }
    return notice;
}

PushjewelGameState PushjewelMatch::SavedState() const {
    PushjewelGameState state;
    for (int side = 0; side < PushjewelBoard::SIDES; ++side) {
        state.side_colours[side] = static_cast<std::uint8_t>(m_colours.Side(side));
        state.next_colours[side] = static_cast<std::uint8_t>(m_colours.NextOf(side));
    }
    state.repeat_count = static_cast<std::uint8_t>(std::clamp(m_colours.RepeatCount(), 0, 255));
    state.misses_left = AsSignedByte(m_misses_left);
    state.reserve = AsSignedByte(m_reserve);
    state.score = m_score;
    state.last_side = static_cast<std::uint8_t>(m_last_side);
    state.move_timer = m_move_timer;
    state.game_in_progress = m_in_progress;
    state.cells = m_board.InteriorCells();
    return state;
}

bool PushjewelMatch::Restore(const PushjewelGameState& state) {
    const auto colours_sound = [](const auto& colours) {
        return std::all_of(colours.begin(), colours.end(), IsGemColour);
    };
    if (!state.game_in_progress || state.last_side >= PushjewelBoard::SIDES ||
        !colours_sound(state.side_colours) || !colours_sound(state.next_colours))
        return false;
    const std::optional<PushjewelBoard> board = PushjewelBoard::FromCells(state.cells);
    if (!board || board->IsEmpty() || board->IsFilledUp())
        return false;
    m_board = *board;
    PushjewelSideColours::Colours sides{};
    PushjewelSideColours::Colours next{};
    std::copy(state.side_colours.begin(), state.side_colours.end(), sides.begin());
    std::copy(state.next_colours.begin(), state.next_colours.end(), next.begin());
    m_colours.Set(sides, next, state.repeat_count);
    m_misses_left = state.misses_left;
    m_reserve = state.reserve;
    m_score = state.score;
    m_last_side = state.last_side;
    m_move_timer = state.move_timer;
    m_in_progress = true;
    m_outcome = PushjewelOutcome::Waiting;
    return true;
}

} // namespace orvela
