#pragma once
// One game of Pushjewel after its rules: the settings it is played in, the board,
// the sides' colours, score, misses, reserve and the ARCADE move timer. A move is
// resolved whole when it is launched and comes back as a report the screen plays
// step by step; the state is never left half resolved. No drawing, no files: the
// state goes in and out as a PushjewelGameState. Every chance goes through the
// injected GameRandom.

#include "games/pushjewel/PushjewelBoard.h"
#include "games/pushjewel/PushjewelGameState.h"
#include "games/pushjewel/PushjewelMove.h"
#include "games/pushjewel/PushjewelSettings.h"
#include "games/pushjewel/PushjewelSideColours.h"
#include "games/shell/GameRandom.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvela {

// What a tap on a cell does while the game waits for a move.
enum class PushjewelTap {
    Launch,    // an active ring position: Launch
    Hint,      // an interior gem: HintFor
    ShowScore, // anywhere else, inactive ring positions included: show score and misses
};

class PushjewelMatch {
public:
    static constexpr int STEP_VALUE = 10;
    static constexpr int TIME_POINTS = 10;
    static constexpr int GROUP_SIZE = 4;

    // Settings out of range take their defaults. No game runs until NewGame or
    // Restore.
    explicit PushjewelMatch(GameRandom& random, PushjewelSettings settings = {});

    const PushjewelSettings& Settings() const { return m_settings; }
    // For the next NewGame or Restore; the running game is left as it is.
    void SetSettings(PushjewelSettings settings);

    // Deals a new board and its colours. Returns what to show of the misses left at
    // the start (SHOOT-OUT only; nothing in the other modes).
    PushjewelMissesNotice NewGame();

    // A game is running and waits for a move (not won, lost or never started).
    bool IsWaiting() const;
    // Whether the game can still be continued; false once it was won or lost.
    bool InProgress() const { return m_in_progress; }
    PushjewelOutcome Outcome() const { return m_outcome; }

    const PushjewelBoard& Board() const { return m_board; }
    const PushjewelSideColours& Colours() const { return m_colours; }
    int Score() const { return m_score; }
    int MissesLeft() const { return m_misses_left; }
    int Reserve() const { return m_reserve; }
    int LastSide() const { return m_last_side; }
    std::uint32_t MoveTimer() const { return m_move_timer; }

    // What a cell of the 13 x 13 board shows: an interior gem, a side's colour on an
    // active ring position (nothing on an inactive one), a side's next colour in its
    // corner; 0 for nothing and for cells off the board.
    int ColourShownAt(PushjewelCell cell) const;
    PushjewelTap WhatTapDoes(PushjewelCell cell) const;

    // ARCADE: the wait for a move begins at now_ms (the first tick of the wait);
    // only when the timer is not running (0), and never in other modes. A tick
    // count of 0 is taken as 1, since 0 means "not started".
    void StartWaiting(std::uint32_t now_ms);
    // Stops the timer; for a game loaded from a file, whose tick count belongs to
    // an earlier run. The next StartWaiting starts it afresh.
    void ClearMoveTimer() { m_move_timer = 0; }
    // ARCADE time points of a gem launched at now_ms: 10 - whole seconds waited, at
    // least 0; 10 while the timer is not running.
    int TimePoints(std::uint32_t now_ms) const;

    // Launches the gem of the ring cell's side at now_ms and resolves the move
    // completely: slide and push, groups removed and scored, misses, cleared
    // colours, new gems, the end check and the next colours (which also stops the
    // move timer). nullopt, changing nothing, when no game waits or the cell is not
    // an active ring position.
    std::optional<PushjewelMove> Launch(PushjewelCell ring_cell, std::uint32_t now_ms);

    // The gems of an interior gem's colour in random order (one shuffle), for the
    // hint; empty for any other cell.
    std::vector<PushjewelCell> HintFor(PushjewelCell cell);

    // What to show of the misses left now: in SHOOT-OUT the message up to the
    // level's limit (7; 5 and 3 for levels 1 and 2), in the other modes the message
    // when only one colour is present; otherwise the number.
    PushjewelMissesNotice MissesNotice() const;

    PushjewelGameState SavedState() const;
    // Continues a saved game exactly as it was saved, move timer included (see
    // ClearMoveTimer). False, changing nothing, for a state that is not in
    // progress, a cell above 6, a side or next colour outside 1 to 6, a last side
    // above 3, an empty board, or a board the end check would already have closed.
    bool Restore(const PushjewelGameState& state);

private:
    struct Scoring {
        int step_value = STEP_VALUE;
        int time_points = 0;
        int time_step = 0;
    };

    void FillNewBoard();
    void RemoveGroupAt(PushjewelCell cell, Scoring& scoring, PushjewelMove& move);
    void FinishMove(PushjewelMove& move, int colours_before);
    bool CountMiss(PushjewelMove& move, bool& new_gems_due);
    void ClearColours(int cleared, PushjewelMove& move);
    void PlaceNewGems(PushjewelMove& move);
    void End(PushjewelOutcome outcome);
    bool IsMode(PushjewelMode mode) const { return m_settings.mode == mode; }

    GameRandom& m_random;
    PushjewelSettings m_settings;
    PushjewelLevelRules m_level;
    PushjewelBoard m_board;
    PushjewelSideColours m_colours;
    int m_score = 0;
    int m_misses_left = 0;
    int m_reserve = 0;
    int m_last_side = 0;
    std::uint32_t m_move_timer = 0;
    bool m_in_progress = false;
    PushjewelOutcome m_outcome = PushjewelOutcome::Waiting;
};

} // namespace orvela
