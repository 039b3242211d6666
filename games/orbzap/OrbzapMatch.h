#pragma once
// One game of Orbzap after its rules: the settings it is played in, the grid, the
// launcher's and the next colour, spare shots, reserve, score and the ARCADE timer
// or the MARATHON level. A shot is resolved whole when it is fired, up to the start
// of the next turn (new rows, the end checks, the next colours), and comes back as a
// report the screen plays step by step; the state is never left half resolved. No
// drawing, no files: the state goes in and out as an OrbzapGameState. Every chance
// goes through the injected GameRandom.

#include "games/orbzap/OrbzapGameState.h"
#include "games/orbzap/OrbzapGrid.h"
#include "games/orbzap/OrbzapPath.h"
#include "games/orbzap/OrbzapSettings.h"
#include "games/orbzap/OrbzapShot.h"
#include "games/shell/GameRandom.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvela {

enum class OrbzapRestore {
    Refused,   // nothing changed: start a new game instead
    Continued, // the saved board and colours, as they were left
    NewBoard,  // the saved board held no coloured bubble: a new one was dealt
};

class OrbzapMatch {
public:
    // A spare shot is lost every three seconds of aiming in ARCADE.
    static constexpr int ARCADE_TIME_LIMIT_MS = 3000;
    // MARATHON stops climbing here; every new board keeps a coloured bubble per row,
    // so even at this level a board never starts cleared.
    static constexpr int MAX_MARATHON_LEVEL = 98;
    static constexpr int BURST_SIZE = 3;
    static constexpr int NEW_BOARD_ROWS = 7;
    // Rows due and score steps count down from 7 as colours leave: 7 - colours.
    static constexpr int STEP_BASE = 7;
    static constexpr int FULL_COLOURS = 6;
    static constexpr int COLOURED_UNITS = 1;
    static constexpr int BLACK_UNITS = 6;
    static constexpr int CHANCE_RANGE = 100; // MARATHON's black bubbles: a draw below this
    static constexpr int FALL_DELAY_MIN_TICKS = 3;
    static constexpr int FALL_DELAY_MAX_TICKS = 7;
    // The pace at which the screen adds the increments of a report, and the chance per
    // tick of aiming that a resting bubble wobbles.
    static constexpr int BURST_INCREMENT_TICKS = 3;
    static constexpr int CUT_OFF_FIRST_INCREMENT_TICKS = 10;
    static constexpr int CUT_OFF_INCREMENT_TICKS = 5;
    static constexpr int WOBBLE_CHANCE_PER_THOUSAND = 11;

    // Settings out of range take their defaults. No game runs until NewGame or
    // Restore.
    explicit OrbzapMatch(GameRandom& random, OrbzapSettings settings = {});

    const OrbzapSettings& Settings() const { return m_settings; }
    // Meant for between games: it applies at once, and Restore replaces it with the
    // saved game's settings.
    void SetSettings(OrbzapSettings settings);
    // The mode and level label of the game screen, e.g. "STN".
    std::string Label() const { return ModeLabel(m_settings); }

    // Deals a new board (score, timer and MARATHON level at 0) and loads the
    // launcher for the first shot.
    void NewGame();

    // A game runs and waits for a shot.
    bool IsAiming() const { return m_in_play; }
    OrbzapOutcome Outcome() const { return m_outcome; }

    const OrbzapGrid& Grid() const { return m_grid; }
    int LauncherColour() const { return m_launcher_colour; }
    int NextColour() const { return m_next_colour; }
    int SpareShots() const { return m_spare_shots; }
    int Reserve() const { return m_reserve; }
    int Score() const { return m_score; }
    int ArcadeTimer() const { return m_timer; }
    int MarathonLevel() const { return m_marathon_level; }
    // The colours 1 to 6 in the grid and the next colour, lowest first.
    std::vector<int> PresentColours() const;
    // What the spare-shot display shows now; no bubble while no game is aiming.
    OrbzapSpareDisplay SpareDisplay() const;

    // The path a shot towards (x, y) would take now, for an aiming guide; changes
    // nothing. nullopt when no game is aiming or for a tap at y 308 or below.
    std::optional<OrbzapPath> Aim(int x, int y) const;
    // Fires the launcher towards (x, y) and resolves the shot completely: flight and
    // landing, burst and scoring or miss, cut-offs, new rows, the end checks and the
    // next turn's colours. nullopt, changing nothing, when no game is aiming or for a
    // tap at y 308 or below.
    std::optional<OrbzapShot> Shoot(int x, int y);
    // ARCADE, while aiming: the milliseconds since the last tick. The first call of
    // every aiming phase only starts the clock (the phase before it is not counted).
    // When the timer reaches the limit it restarts from 0 and a spare shot is lost,
    // which may bring new rows; that is reported. nullopt otherwise and in the other
    // modes.
    std::optional<OrbzapTimeUp> PassTime(int elapsed_ms);

    // The state to keep when the player leaves: in progress while the board is in
    // play and the score is above 0, or MARATHON has cleared a board; a cleared board
    // is kept as zeros.
    OrbzapGameState SavedState() const;
    // Continues a saved game with its settings. Refused, changing nothing, for a state
    // not in progress, a mode, level or cell out of range (cells above 7), a MARATHON
    // level outside 0 to 98, or launcher and next colours outside 1 to 6 on a board
    // that holds a coloured bubble. A board without one gets a new board instead (in
    // MARATHON at the saved level, with the saved score).
    OrbzapRestore Restore(const OrbzapGameState& state);

private:
    void DealBoard();
    OrbzapGrid::Row DrawNewRow();
    int DrawPresentColour(const std::vector<int>& colours);
    void StartTurn(std::vector<OrbzapNewRows>& rows);
    void LoadLauncher();
    bool RoundEnds();
    void EndRound(OrbzapOutcome outcome);
    void Burst(const std::vector<OrbzapCell>& group, OrbzapShot& shot);
    void Miss(OrbzapShot& shot);
    OrbzapSpareShotLoss LoseSpareShot();
    bool AddRows(int count, OrbzapRowsCause cause, std::vector<OrbzapNewRows>& rows);
    OrbzapCutOff DropLoose(int step);
    void AddToScore(std::int64_t points);
    int PresentCount() const;
    bool IsMode(OrbzapMode mode) const { return m_settings.mode == mode; }

    GameRandom& m_random;
    OrbzapSettings m_settings;
    OrbzapGrid m_grid;
    int m_launcher_colour = 0;
    int m_next_colour = 0;
    int m_spare_shots = 0;
    int m_reserve = 0;
    int m_score = 0;
    int m_timer = 0;
    int m_marathon_level = 0;
    int m_previous_count = 0;
    bool m_in_play = false;
    bool m_clock_running = false;
    OrbzapOutcome m_outcome = OrbzapOutcome::Aiming;
};

} // namespace orvela
