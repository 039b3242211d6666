#include "games/orbzap/OrbzapMatch.h"

#include <algorithm>
#include <limits>

namespace orvela {

namespace {

// Scores and timers stay within 32 bits however long a game runs or whatever a saved
// game held.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int8_t AsSignedByte(int value) {
    return static_cast<std::int8_t>(std::clamp(value, -128, 127));
}

OrbzapSpareDisplay DisplayOf(int next_colour, int spare_shots) {
    return {next_colour, 1 + std::max(0, spare_shots)};
}

OrbzapSettings Sanitized(OrbzapSettings settings) {
    return OrbzapSettings::FromRecord(static_cast<int>(settings.mode), settings.level,
                                      settings.slippy_bubbles);
}

} // namespace

OrbzapMatch::OrbzapMatch(GameRandom& random, OrbzapSettings settings)
    : m_random(random), m_settings(Sanitized(settings)) {}

void OrbzapMatch::SetSettings(OrbzapSettings settings) {
    m_settings = Sanitized(settings);
}

void OrbzapMatch::NewGame() {
    m_score = 0;
    m_timer = 0;
    m_marathon_level = 0;
    DealBoard();
    std::vector<OrbzapNewRows> none;
    StartTurn(none);
}

std::vector<int> OrbzapMatch::PresentColours() const {
    std::vector<int> colours = m_grid.Colours();
    if (OrbzapGrid::IsColour(m_next_colour) &&
        std::find(colours.begin(), colours.end(), m_next_colour) == colours.end()) {
        colours.push_back(m_next_colour);
        std::sort(colours.begin(), colours.end());
    }
    return colours;
}

int OrbzapMatch::PresentCount() const {
    return static_cast<int>(PresentColours().size());
}

OrbzapSpareDisplay OrbzapMatch::SpareDisplay() const {
    if (!m_in_play)
        return {0, 0};
    return DisplayOf(m_next_colour, m_spare_shots);
}

// Rows 0 to 6 of random colours, one draw per cell row by row. In MARATHON a cell is
// black when a draw below 100 is at most the level + 1, and only then takes no colour
// draw; a row that came out all black gets one coloured bubble (a column draw, then
// a colour draw), so a board never starts without a colour, whatever the level.
void OrbzapMatch::DealBoard() {
    m_grid.Clear();
    const bool marathon = IsMode(OrbzapMode::Marathon);
    const int black_up_to = m_marathon_level + 1;
    for (int row = 0; row < NEW_BOARD_ROWS; ++row) {
        bool coloured = false;
        for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
            int value = OrbzapGrid::BLACK;
            if (!marathon || OrbzapDraw(m_random, CHANCE_RANGE) > black_up_to) {
                value = 1 + OrbzapDraw(m_random, FULL_COLOURS);
                coloured = true;
            }
            m_grid.Set({row, column}, value);
        }
        if (!coloured) {
            const int column = OrbzapDraw(m_random, OrbzapGrid::COLUMNS);
            m_grid.Set({row, column}, 1 + OrbzapDraw(m_random, FULL_COLOURS));
        }
    }
    m_spare_shots = 0;
    m_reserve = 0;
    if (!marathon) {
        m_score = 0;
        m_timer = 0;
    }
    m_next_colour = 1 + OrbzapDraw(m_random, FULL_COLOURS);
    m_previous_count = PresentCount();
    m_in_play = true;
    m_outcome = OrbzapOutcome::Aiming;
}

int OrbzapMatch::DrawPresentColour(const std::vector<int>& colours) {
    // A game in play always has a next colour; any colour is a safe stand-in.
    if (colours.empty())
        return 1 + OrbzapDraw(m_random, FULL_COLOURS);
    return colours[OrbzapDraw(m_random, static_cast<int>(colours.size()))];
}

// Each new bubble is a random present colour; in MARATHON it is black when a draw
// below 100 is at most the level + (7 - colours present), and then takes no colour
// draw.
OrbzapGrid::Row OrbzapMatch::DrawNewRow() {
    const std::vector<int> colours = PresentColours();
    const int black_up_to = m_marathon_level + STEP_BASE - static_cast<int>(colours.size());
    OrbzapGrid::Row row{};
    for (std::uint8_t& cell : row) {
        const bool black =
            IsMode(OrbzapMode::Marathon) && OrbzapDraw(m_random, CHANCE_RANGE) <= black_up_to;
        cell = static_cast<std::uint8_t>(black ? OrbzapGrid::BLACK : DrawPresentColour(colours));
    }
    return row;
}

// A colour that left the field brings 7 - colours rows first; then a bubble in the
// bottom row loses and a field without colour is cleared; otherwise the next colour
// goes onto the launcher.
void OrbzapMatch::StartTurn(std::vector<OrbzapNewRows>& rows) {
    const int count = PresentCount();
    if (count != m_previous_count) {
        m_previous_count = count;
        if (!AddRows(STEP_BASE - count, OrbzapRowsCause::ColoursGone, rows))
            return;
    }
    if (RoundEnds())
        return;
    LoadLauncher();
}

void OrbzapMatch::LoadLauncher() {
    const std::vector<int> colours = PresentColours();
    m_launcher_colour = m_next_colour;
    m_next_colour = DrawPresentColour(colours);
    m_clock_running = false;
}

bool OrbzapMatch::RoundEnds() {
    if (m_grid.RowHasBubble(OrbzapGrid::LOSING_ROW)) {
        EndRound(OrbzapOutcome::Lost);
        return true;
    }
    if (!m_grid.HasColouredBubble()) {
        EndRound(OrbzapOutcome::Cleared);
        return true;
    }
    return false;
}

// MARATHON goes on to its next board at once, one level higher (up to the cap), with
// its score; the other rounds are over. A cleared SNIPER board keeps its number of
// shots negated, which marks it for the top-10, where lower is better.
void OrbzapMatch::EndRound(OrbzapOutcome outcome) {
    if (outcome == OrbzapOutcome::Cleared && IsMode(OrbzapMode::Marathon)) {
        m_marathon_level = std::min(m_marathon_level + 1, MAX_MARATHON_LEVEL);
        DealBoard();
        LoadLauncher();
        m_outcome = OrbzapOutcome::NextBoard;
        return;
    }
    m_outcome = outcome;
    m_in_play = false;
    if (outcome == OrbzapOutcome::Cleared && IsMode(OrbzapMode::Sniper))
        m_score = -m_score;
}

std::optional<OrbzapPath> OrbzapMatch::Aim(int x, int y) const {
    if (!m_in_play)
        return std::nullopt;
    return OrbzapPath::Compute(m_grid, x, y, m_settings.StickRadius());
}

std::optional<OrbzapShot> OrbzapMatch::Shoot(int x, int y) {
    std::optional<OrbzapPath> path = Aim(x, y);
    if (!path)
        return std::nullopt;
    OrbzapShot shot;
    shot.colour = m_launcher_colour;
    shot.landing = path->Landing();
    shot.path = std::move(*path);
    m_outcome = OrbzapOutcome::Aiming;
    if (IsMode(OrbzapMode::Sniper))
        AddToScore(1);
    shot.score_before = m_score;

    m_grid.Set(shot.landing, m_launcher_colour);
    const std::vector<OrbzapCell> group = m_grid.GroupOf(shot.landing);
    if (static_cast<int>(group.size()) >= BURST_SIZE)
        Burst(group, shot);
    else
        Miss(shot);
    if (m_outcome == OrbzapOutcome::Aiming)
        StartTurn(shot.new_rows);

    shot.outcome = m_outcome;
    shot.score = m_score;
    shot.marathon_level = m_marathon_level;
    shot.launcher_colour = m_in_play ? m_launcher_colour : 0;
    shot.next_colour = m_in_play ? m_next_colour : 0;
    shot.display = SpareDisplay();
    return shot;
}

// E.g. four bubbles with three colours present: step 4, increments 4, 8, 12, 16. The
// bubbles the burst leaves hanging score with the colours counted before the burst.
void OrbzapMatch::Burst(const std::vector<OrbzapCell>& group, OrbzapShot& shot) {
    const int colours = PresentCount();
    const bool scores = !IsMode(OrbzapMode::Sniper);
    shot.burst = group;
    shot.burst_step = scores ? STEP_BASE - colours : 0;
    if (scores) {
        for (int index = 1; index <= static_cast<int>(group.size()); ++index) {
            shot.burst_increments.push_back(shot.burst_step * index);
            AddToScore(shot.burst_increments.back());
        }
    }
    m_grid.Remove(group);
    shot.cut_off = DropLoose(scores ? 2 * (STEP_BASE - colours) : 0);
}

// An ARCADE miss costs a spare shot only when the clock has run out at that moment.
void OrbzapMatch::Miss(OrbzapShot& shot) {
    shot.miss = true;
    if (IsMode(OrbzapMode::Arcade)) {
        if (m_timer < ARCADE_TIME_LIMIT_MS)
            return;
        m_timer = 0;
    }
    shot.spare_shot_lost = LoseSpareShot();
    if (shot.spare_shot_lost->rows_due > 0)
        AddRows(shot.spare_shot_lost->rows_due, OrbzapRowsCause::SpareShotsOut, shot.new_rows);
}

// E.g. a new NOVICE game with six colours: spare shots 0 - 1 < 0, reserve 0 - 1 < 0
// becomes 5 - (6 - 6) = 5, spare shots 5 and 7 - 6 = 1 row.
OrbzapSpareShotLoss OrbzapMatch::LoseSpareShot() {
    OrbzapSpareShotLoss loss;
    --m_spare_shots;
    if (m_spare_shots < 0) {
        const int colours = PresentCount();
        if (--m_reserve < 0)
            m_reserve = std::max(0, m_settings.ReserveBase() - (FULL_COLOURS - colours));
        m_spare_shots = m_reserve;
        loss.rows_due = STEP_BASE - colours;
    }
    loss.spare_shots = m_spare_shots;
    loss.reserve = m_reserve;
    loss.display = DisplayOf(m_next_colour, m_spare_shots);
    return loss;
}

// Before each row the end checks run; a round that ends there ends the rows (false).
// After the last row the bubbles the move left hanging fall without points.
bool OrbzapMatch::AddRows(int count, OrbzapRowsCause cause, std::vector<OrbzapNewRows>& rows) {
    OrbzapNewRows batch;
    batch.cause = cause;
    bool going_on = true;
    for (int index = 0; index < count; ++index) {
        if (RoundEnds()) {
            going_on = false;
            break;
        }
        batch.rows.push_back(DrawNewRow());
        m_grid.MoveDown(batch.rows.back());
    }
    if (going_on)
        batch.cut_off = DropLoose(0);
    if (!batch.rows.empty())
        rows.push_back(std::move(batch));
    return going_on;
}

// Every bubble after the first begins to fall 3 to 7 ticks after the one before it
// (one draw each); a step of 0 scores nothing.
OrbzapCutOff OrbzapMatch::DropLoose(int step) {
    OrbzapCutOff cut_off;
    const std::vector<OrbzapCell> loose = m_grid.Unanchored();
    for (const OrbzapCell cell : loose) {
        OrbzapFallingBubble bubble;
        bubble.cell = cell;
        bubble.colour = m_grid.At(cell);
        bubble.units = bubble.colour == OrbzapGrid::BLACK ? BLACK_UNITS : COLOURED_UNITS;
        if (!cut_off.bubbles.empty()) {
            bubble.delay_ticks =
                FALL_DELAY_MIN_TICKS +
                OrbzapDraw(m_random, FALL_DELAY_MAX_TICKS - FALL_DELAY_MIN_TICKS + 1);
        }
        cut_off.units += bubble.units;
        cut_off.bubbles.push_back(bubble);
    }
    m_grid.Remove(loose);
    if (step <= 0)
        return cut_off;
    cut_off.step = step;
    for (int unit = 1; unit <= cut_off.units; ++unit) {
        cut_off.increments.push_back(step * unit);
        AddToScore(cut_off.increments.back());
    }
    return cut_off;
}

void OrbzapMatch::AddToScore(std::int64_t points) {
    m_score = Saturated(std::int64_t{m_score} + points);
}

std::optional<OrbzapTimeUp> OrbzapMatch::PassTime(int elapsed_ms) {
    if (!m_in_play || !IsMode(OrbzapMode::Arcade))
        return std::nullopt;
    if (!m_clock_running) {
        m_clock_running = true;
        return std::nullopt;
    }
    m_timer = Saturated(std::int64_t{m_timer} + std::max(0, elapsed_ms));
    if (m_timer < ARCADE_TIME_LIMIT_MS)
        return std::nullopt;
    m_timer = 0;
    m_outcome = OrbzapOutcome::Aiming;
    OrbzapTimeUp time_up;
    time_up.loss = LoseSpareShot();
    if (time_up.loss.rows_due > 0) {
        // The rows may push the field into the bottom row, where no shot could leave
        // the launcher: the end checks run at once. The rows' animation is no aiming.
        if (AddRows(time_up.loss.rows_due, OrbzapRowsCause::SpareShotsOut, time_up.new_rows))
            RoundEnds();
        m_clock_running = false;
    }
    time_up.outcome = m_outcome;
    time_up.score = m_score;
    time_up.marathon_level = m_marathon_level;
    time_up.launcher_colour = m_in_play ? m_launcher_colour : 0;
    time_up.next_colour = m_in_play ? m_next_colour : 0;
    time_up.display = SpareDisplay();
    return time_up;
}

OrbzapGameState OrbzapMatch::SavedState() const {
    const bool marathon = IsMode(OrbzapMode::Marathon);
    OrbzapGameState state;
    state.mode = static_cast<std::uint8_t>(m_settings.mode);
    state.level = static_cast<std::uint8_t>(m_settings.level);
    state.slippy_bubbles = m_settings.slippy_bubbles;
    state.next_colour = static_cast<std::uint8_t>(m_next_colour);
    state.launcher_colour = static_cast<std::uint8_t>(m_launcher_colour);
    state.reserve = AsSignedByte(m_reserve);
    state.spare_shots = AsSignedByte(m_spare_shots);
    state.score = m_score;
    state.timer_or_marathon_level = marathon ? m_marathon_level : m_timer;
    state.game_in_progress = m_in_play && (m_score > 0 || (marathon && m_marathon_level > 0));
    if (m_outcome != OrbzapOutcome::Cleared)
        state.cells = m_grid.SavedCellsOf();
    return state;
}

OrbzapRestore OrbzapMatch::Restore(const OrbzapGameState& state) {
    if (!state.game_in_progress || !OrbzapSettings::IsMode(state.mode) ||
        !OrbzapSettings::IsLevel(state.level))
        return OrbzapRestore::Refused;
    const std::optional<OrbzapGrid> grid = OrbzapGrid::FromSavedCells(state.cells);
    if (!grid)
        return OrbzapRestore::Refused;
    const auto mode = static_cast<OrbzapMode>(state.mode);
    const bool marathon = mode == OrbzapMode::Marathon;
    const int level_or_timer = state.timer_or_marathon_level;
    if (marathon && (level_or_timer < 0 || level_or_timer > MAX_MARATHON_LEVEL))
        return OrbzapRestore::Refused;
    const bool coloured = grid->HasColouredBubble();
    if (coloured &&
        (!OrbzapGrid::IsColour(state.launcher_colour) || !OrbzapGrid::IsColour(state.next_colour)))
        return OrbzapRestore::Refused;

    m_settings = {mode, state.level, state.slippy_bubbles};
    m_spare_shots = state.spare_shots;
    m_reserve = state.reserve;
    m_score = state.score;
    m_marathon_level = marathon ? level_or_timer : 0;
    m_timer = marathon ? 0 : level_or_timer;
    m_outcome = OrbzapOutcome::Aiming;
    if (!coloured) {
        DealBoard();
        std::vector<OrbzapNewRows> none;
        StartTurn(none);
        return OrbzapRestore::NewBoard;
    }
    m_grid = *grid;
    m_launcher_colour = state.launcher_colour;
    m_next_colour = state.next_colour;
    m_previous_count = PresentCount();
    m_in_play = true;
    m_clock_running = false;
    return OrbzapRestore::Continued;
}

} // namespace orvela
