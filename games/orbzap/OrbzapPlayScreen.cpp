/*
 * Plays the turns of a match as animations: the match answers a shot with its whole outcome at
 * once, and this code replays that report on its own copies of the field, launcher, spare display
 * and score. Tick drives the states from AIMING through FLYING, BURSTING, NEW_ROWS and SETTLING
 * back to AIMING, or on to ENDING and ENDED. A miss skips BURSTING, and a turn without new rows
 * skips NEW_ROWS. Painting is limited to what changed: handlers add to m_pending, DynamicArea
 * covers what moves, and Tick repaints both together with the moving area of the last frame.
 */
#include "games/orbzap/OrbzapPlayScreen.h"

#include "games/orbzap/OrbzapArt.h"
#include "storage/PictureBank.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvela {

namespace art = orbzap_art;

namespace {

constexpr std::uint16_t BACKGROUND_COLOUR = 0xC61F;
constexpr std::uint16_t TIMER_TRACK_COLOUR = GameCanvas::Rgb565(0x9A, 0x96, 0xD8);
constexpr std::uint16_t TIMER_COLOUR = GameCanvas::Rgb565(0xE8, 0x4A, 0x5F);
constexpr int HALF = 11;       // half a bubble
constexpr int STRIP_TOP = 296; // the launcher, spare shots, score and label below
constexpr int LAUNCHER_Y = 308;
constexpr int LAUNCHER_X = 160;
constexpr int LABEL_RIGHT = 316;
constexpr int TEXT_Y = 305;
constexpr int TIMER_LEFT = 98;
constexpr int TIMER_RIGHT = 122;
// With 24 dots the drawn aim reaches at most 24 * 14 = 336 path steps, however long the path is.
constexpr int AIM_DOT_STEPS = 14; // path steps between two dots of the aim
constexpr int AIM_DOTS = 24;
constexpr int PASSING_DISTANCE = 21;
constexpr int WOBBLE_CHANCE_RANGE = 1000;
constexpr int MESSAGE_Y = 130;
constexpr int ENDING_MOST_MS = 3000;

// The share part / whole as an opacity, with part kept within 0 and whole: Scaled(50, 200) is a
// quarter of full opacity and Scaled(-25, 200) is 0. A whole of 0 or less counts as finished,
// which also avoids dividing by zero.
int Scaled(int part, int whole) {
    if (whole <= 0)
        return GameCanvas::FULL_OPACITY;
    return GameCanvas::FULL_OPACITY * std::clamp(part, 0, whole) / whole;
}

} // namespace

OrbzapPlayScreen::OrbzapPlayScreen(GameCanvas& canvas, const ShellLook& look, GameRandom& random,
                                   OrbzapMatch& match,
                                   const std::array<std::uint8_t, 6>& bubble_looks,
                                   const bool& detailed_effects, Callbacks callbacks)
    : m_canvas(canvas), m_look(look), m_random(random), m_match(match),
      m_bubble_looks(bubble_looks), m_detailed_effects(detailed_effects),
      m_callbacks(std::move(callbacks)) {}

// Drops whatever the animation has built up and takes over the state of the match, then asks for a
// full repaint. The score is shown without its sign, here and wherever else it is taken from the
// match or a shot.
void OrbzapPlayScreen::SyncFromMatch() {
    m_shown = m_match.Grid();
    m_launcher_shown = m_match.LauncherColour();
    m_display_shown = m_match.SpareDisplay();
    m_score_shown = std::abs(m_match.Score());
    m_pending = GameCanvas::Screen();
}

// --- Entering and aiming --------------------------------------------------------

void OrbzapPlayScreen::Enter() {
    // Runs for a new game and also from FinishTurn for the next board, so what is left of the
    // previous turn has to go first: a remaining flight or score step would otherwise play on over
    // the new field.
    m_shot.reset();
    m_flight.reset();
    m_aim.reset();
    m_bursting.clear();
    m_falling.clear();
    m_score_steps.clear();
    m_wobbles.clear();
    m_particles.Clear();
    m_row_offset = 0;
    m_pen_down = false;
    SyncFromMatch();
    if (m_match.Settings().mode == OrbzapMode::Marathon)
        ShowMessage("LEVEL " + std::to_string(m_match.MarathonLevel() + 1));
    // The state is set before Redraw, which reads it to choose the opacity of the rows. Redraw
    // covers the whole screen, so there is no old moving area to erase and the pending area can be
    // dropped afterwards.
    SetState(m_look.effects != ShellLook::EFFECTS_OFF ? ENTERING : AIMING);
    m_last_dynamic = {};
    Redraw(GameCanvas::Screen());
    m_pending = {};
}

void OrbzapPlayScreen::PenDown(int x, int y) {
    // A press during the fade-in ends it and aims at once. The whole field is then repainted,
    // since the dots can lie anywhere on it and the rows must go to full opacity.
    if (State() == ENTERING)
        SetState(AIMING);
    if (State() != AIMING)
        return;
    m_pen_down = true;
    m_aim = m_match.Aim(x, y);
    m_pending = UnionOf(m_pending, FieldArea());
}

void OrbzapPlayScreen::PenUp(int x, int y) {
    // A shot needs both a press that was accepted while aiming and a state that is still AIMING. A
    // press made during an animation is not remembered, and if the clock takes a spare shot while
    // the pen is held, lifting it shoots nothing.
    const bool was_down = m_pen_down;
    m_pen_down = false;
    if (m_aim) {
        m_aim.reset();
        m_pending = UnionOf(m_pending, FieldArea());
    }
    if (was_down && State() == AIMING)
        Fire(x, y);
}

void OrbzapPlayScreen::MenuButton() {
    // Leaving is possible only between turns; during a shot or the ending the button does nothing.
    if (State() == AIMING || State() == ENTERING)
        m_callbacks.left();
}

void OrbzapPlayScreen::Fire(int x, int y) {
    m_shot = m_match.Shoot(x, y);
    // Without a shot the state stays AIMING and nothing shown has changed yet.
    if (!m_shot)
        return;
    // Colour 0 draws no bubble, so the launcher looks empty during the flight. The score goes back
    // to its value before the shot, because the queued increments are added to it one by one.
    m_launcher_shown = 0;
    m_score_shown = std::abs(m_shot->score_before);
    m_flight.emplace(m_shot->path);
    m_pending = UnionOf(m_pending, StripArea());
    SetState(FLYING);
}

// --- A shot, step by step ----------------------------------------------------------

void OrbzapPlayScreen::Shake(OrbzapCell cell) {
    if (m_shown.At(cell) == 0)
        return;
    // A cell has at most one wobble: shaking it again restarts the running one. The flight calls
    // this at each of its ticks for the bubbles it passes, so the list would otherwise fill with
    // duplicates.
    for (Wobble& wobble : m_wobbles) {
        if (wobble.cell == cell) {
            wobble.start_ms = m_clock_ms;
            return;
        }
    }
    m_wobbles.push_back({cell, m_clock_ms});
}

void OrbzapPlayScreen::PlayLoss(const OrbzapSpareDisplay& display) {
    m_display_shown = display;
    m_pending = UnionOf(m_pending, StripArea());
}

void OrbzapPlayScreen::StartBurst() {
    const OrbzapCell landing = m_shot->landing;
    // The bubble has to be in the shown field before Shake is called, as Shake ignores empty
    // cells.
    m_shown.Set(landing, m_shot->colour);
    Shake(landing);
    for (const OrbzapCell& neighbour : OrbzapGrid::Neighbours(landing))
        Shake(neighbour);
    m_pending =
        UnionOf(m_pending, BubbleArea(OrbzapGrid::CentreX(landing), OrbzapGrid::CentreY(landing)));
    // A miss has nothing to burst. It goes through StartNewRows even if no rows are due, because
    // that is also the way to settling and to the end of the turn.
    if (m_shot->miss) {
        if (m_shot->spare_shot_lost)
            PlayLoss(m_shot->spare_shot_lost->display);
        StartNewRows();
        return;
    }
    m_bursting = m_shot->burst;
    // The first increment is due at once and each further one BURST_INCREMENT_TICKS later than the
    // one before.
    int due = 0;
    for (int increment : m_shot->burst_increments) {
        m_score_steps.push_back({m_clock_ms + due, increment});
        due += OrbzapMatch::BURST_INCREMENT_TICKS * TICK_MS;
    }
    SetState(BURSTING);
}

void OrbzapPlayScreen::QueueCutOff(const OrbzapCutOff& cut_off, int first_increment_ms,
                                   int increment_ms) {
    int delay = 0;
    for (const OrbzapFallingBubble& bubble : cut_off.bubbles) {
        // Delays add up along the list: bubbles with delays of 2 and 3 ticks start to fall after 2
        // and 5 ticks.
        delay += bubble.delay_ticks * TICK_MS;
        Falling falling;
        falling.colour = bubble.colour;
        falling.x = OrbzapGrid::CentreX(bubble.cell);
        falling.y = OrbzapGrid::CentreY(bubble.cell);
        // Speeds are in pixels per second: -40 to 40 sideways and 60 to 119 upwards, so a bubble
        // hops before gravity pulls it down.
        falling.speed_x = m_random.Below(81) - 40;
        falling.speed_y = -60 - m_random.Below(60);
        falling.delay_ms = delay;
        m_falling.push_back(falling);
        // The bubble leaves the field at once and hangs where it was until it falls.
        m_shown.Set(bubble.cell, 0);
    }
    int due = first_increment_ms;
    for (int increment : cut_off.increments) {
        m_score_steps.push_back({m_clock_ms + due, increment});
        due += increment_ms;
    }
}

void OrbzapPlayScreen::StartNewRows() {
    m_batches.assign(m_shot->new_rows.begin(), m_shot->new_rows.end());
    m_next_row = 0;
    m_row_offset = 0;
    AddNextRow();
}

// Slides the next due row in; after each batch's last row, the bubbles it left
// hanging fall. Without more rows the turn settles.
void OrbzapPlayScreen::AddNextRow() {
    // A loop, not a single test, so that a batch without rows still drops its cut-off bubbles. The
    // cut-off waits for the last row of its batch because its cells are looked up in the field as
    // those rows have left it.
    while (!m_batches.empty() && m_next_row >= m_batches.front().rows.size()) {
        QueueCutOff(m_batches.front().cut_off, 0, 0);
        m_batches.pop_front();
        m_next_row = 0;
    }
    if (m_batches.empty()) {
        m_row_offset = 0;
        StartSettling();
        return;
    }
    // The field takes its new arrangement at once, and the offset of one row height draws it where
    // it was before. The slide is timed by PhaseTime(), so this relies on SetState starting that
    // time again even though, from the second row on, the state is NEW_ROWS already.
    m_shown.MoveDown(m_batches.front().rows[m_next_row++]);
    m_row_offset = -OrbzapGrid::ROW_HEIGHT;
    m_pending = UnionOf(m_pending, FieldArea());
    SetState(NEW_ROWS);
}

void OrbzapPlayScreen::StartSettling() {
    SetState(SETTLING);
}

void OrbzapPlayScreen::FinishTurn() {
    // A lost or cleared round keeps m_shot, since its outcome is still to be reported through
    // round_over. An ordinary turn ends by copying the state of the match over what the animation
    // arrived at, and only then lets go of the shot.
    const OrbzapOutcome outcome = m_shot ? m_shot->outcome : OrbzapOutcome::Aiming;
    if (outcome == OrbzapOutcome::Lost || outcome == OrbzapOutcome::Cleared) {
        StartEnding();
        return;
    }
    if (outcome == OrbzapOutcome::NextBoard) {
        // The next board is dealt already: it comes in like a new game.
        Enter();
        return;
    }
    m_shown = m_match.Grid();
    m_launcher_shown = m_match.LauncherColour();
    m_display_shown = m_match.SpareDisplay();
    m_score_shown = std::abs(m_match.Score());
    m_pending = UnionOf(m_pending, UnionOf(FieldArea(), StripArea()));
    m_shot.reset();
    SetState(AIMING);
}

void OrbzapPlayScreen::StartEnding() {
    // The field falls away, the bottom rows first.
    int delay = 0;
    // Each row starts 2 ticks after the one below it, whether or not that one held bubbles: the
    // bottom row falls at once and row 0 after 28 ticks.
    for (int row = OrbzapGrid::ROWS - 1; row >= 0; --row) {
        for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
            const OrbzapCell cell{row, column};
            const int colour = m_shown.At(cell);
            if (colour == 0)
                continue;
            Falling falling;
            falling.colour = colour;
            falling.x = OrbzapGrid::CentreX(cell);
            falling.y = OrbzapGrid::CentreY(cell);
            falling.speed_x = m_random.Below(61) - 30;
            falling.speed_y = -40 - m_random.Below(60);
            falling.delay_ms = delay;
            m_falling.push_back(falling);
        }
        delay += 2 * TICK_MS;
    }
    // The bubbles now live in m_falling; left in the field as well, they would be drawn twice.
    m_shown.Clear();
    m_launcher_shown = 0;
    m_pending = UnionOf(m_pending, GameCanvas::Screen());
    if (m_shot && m_shot->outcome == OrbzapOutcome::Cleared)
        ShowMessage("CLEARED");
    // Without effects the round is reported here, otherwise by the ENDING case of Tick. Both set
    // ENDED before the call, so a later Tick does not report it again.
    SetState(m_look.effects != ShellLook::EFFECTS_OFF ? ENDING : ENDED);
    if (State() == ENDED)
        m_callbacks.round_over(m_shot ? m_shot->outcome : OrbzapOutcome::Lost);
}

void OrbzapPlayScreen::ShowMessage(std::string text) {
    m_message = std::move(text);
    m_message_ms = MESSAGE_MS;
    m_pending = UnionOf(m_pending, FieldArea());
}

// --- Ticks ------------------------------------------------------------------------

void OrbzapPlayScreen::Tick(int elapsed_ms) {
    elapsed_ms = std::max(0, elapsed_ms);
    m_clock_ms += elapsed_ms;
    AddPhaseTime(elapsed_ms);
    // Repainting the area that moved in the last frame erases the old pictures. m_pending is
    // emptied before the states are handled, so what they add to it is kept for the next tick,
    // while additions to area are painted in this one.
    Rect area = UnionOf(m_pending, m_last_dynamic);
    m_pending = {};

    switch (State()) {
    case ENTERING:
        if (PhaseTime() >= ENTERING_MS) {
            SetState(AIMING);
            area = UnionOf(area, FieldArea());
        }
        break;
    case AIMING: {
        // The list of bubbles is built only when the draw succeeds, and an empty field shakes
        // nothing.
        if (m_random.Below(WOBBLE_CHANCE_RANGE) < OrbzapMatch::WOBBLE_CHANCE_PER_THOUSAND) {
            std::vector<OrbzapCell> bubbles;
            for (int row = 0; row < OrbzapGrid::ROWS; ++row)
                for (int column = 0; column < OrbzapGrid::COLUMNS; ++column)
                    if (m_shown.At({row, column}) != 0)
                        bubbles.push_back({row, column});
            if (!bubbles.empty())
                Shake(bubbles[static_cast<std::size_t>(
                    m_random.Below(static_cast<int>(bubbles.size())))]);
        }
        // The match clock advances only here, so it stands still while a shot or new rows are
        // playing. A report that time is up is wrapped in a shot without flight or burst, which
        // lets the usual path through StartNewRows and FinishTurn play the rows and read the
        // outcome.
        if (auto time_up = m_match.PassTime(elapsed_ms)) {
            // The clock took a spare shot, which may bring rows.
            OrbzapShot shot;
            shot.new_rows = time_up->new_rows;
            shot.outcome = time_up->outcome;
            shot.score = time_up->score;
            m_shot = shot;
            PlayLoss(time_up->loss.display);
            StartNewRows();
        }
        break;
    }
    case FLYING:
        // At least one flight tick per call, even if less than TICK_MS has passed; after a long
        // gap several are made up, so that the bubble passes near the same cells as it would at
        // full speed. The loop stops on landing.
        for (int step = 0; step < std::max(1, elapsed_ms / TICK_MS) && !m_flight->Landed();
             ++step) {
            m_flight->Tick();
            const OrbzapPoint at = m_flight->Position();
            for (int row = 0; row < OrbzapGrid::ROWS; ++row) {
                for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
                    const OrbzapCell cell{row, column};
                    if (m_shown.At(cell) == 0)
                        continue;
                    const double dx = OrbzapGrid::CentreX(cell) - at.x / 256.0;
                    const double dy = OrbzapGrid::CentreY(cell) - at.y / 256.0;
                    if (dx * dx + dy * dy < PASSING_DISTANCE * PASSING_DISTANCE)
                        Shake(cell);
                }
            }
        }
        if (m_flight->Landed()) {
            // Taken before the flight is reset, because DynamicArea covers the flying bubble only
            // while m_flight exists; its last position would otherwise stay on the screen.
            area = UnionOf(area, DynamicArea());
            m_flight.reset();
            StartBurst();
        }
        break;
    case BURSTING: {
        // The first bubble pops at once and another every BURST_STAGGER_MS: at twice that time
        // three have popped. Cells already emptied are skipped below, so each bubble throws its
        // shards once.
        const int popped =
            std::min(static_cast<int>(m_bursting.size()), PhaseTime() / BURST_STAGGER_MS + 1);
        for (int index = 0; index < popped; ++index) {
            const OrbzapCell cell = m_bursting[static_cast<std::size_t>(index)];
            if (m_shown.At(cell) == 0)
                continue;
            const int x = OrbzapGrid::CentreX(cell);
            const int y = OrbzapGrid::CentreY(cell);
            m_shown.Set(cell, 0);
            area = UnionOf(area, BubbleArea(x, y));
            if (m_look.effects != ShellLook::EFFECTS_OFF) {
                m_particles.Burst(m_random, art::SHARD, m_detailed_effects ? 6 : 3, x - 2, y - 2,
                                  160, 450);
                if (m_detailed_effects)
                    m_particles.Burst(m_random, art::SPARKLE, 1, x - 4, y - 4, 60, 500);
            }
        }
        // The last ring starts one stagger before size * BURST_STAGGER_MS and lasts BURST_MS, so
        // all rings have faded by now. The cut-off bubbles are queued before the new rows, while
        // their cells still match the shown field.
        if (PhaseTime() >= static_cast<int>(m_bursting.size()) * BURST_STAGGER_MS + BURST_MS) {
            m_bursting.clear();
            QueueCutOff(m_shot->cut_off, OrbzapMatch::CUT_OFF_FIRST_INCREMENT_TICKS * TICK_MS,
                        OrbzapMatch::CUT_OFF_INCREMENT_TICKS * TICK_MS);
            StartNewRows();
        }
        break;
    }
    case NEW_ROWS:
        if (PhaseTime() >= ROW_SLIDE_MS)
            AddNextRow();
        else
            m_row_offset =
                -OrbzapGrid::ROW_HEIGHT + OrbzapGrid::ROW_HEIGHT * PhaseTime() / ROW_SLIDE_MS;
        area = UnionOf(area, FieldArea());
        break;
    case SETTLING:
        // The turn is held until the last bubble has dropped off the screen and the last points
        // are counted, so the next shot starts from a field at rest.
        if (m_falling.empty() && m_score_steps.empty())
            FinishTurn();
        break;
    case ENDING:
        // The time limit ends the round even if bubbles are still falling or points are still
        // queued.
        if ((m_falling.empty() && m_score_steps.empty()) || PhaseTime() >= ENDING_MOST_MS) {
            SetState(ENDED);
            m_callbacks.round_over(m_shot ? m_shot->outcome : OrbzapOutcome::Lost);
        }
        break;
    default:
        break;
    }

    // Falling bubbles: each leaves the field when its delay is over.
    const double seconds = elapsed_ms / 1000.0;
    for (Falling& falling : m_falling) {
        // A bubble whose delay runs out in this tick moves for the whole tick, not just for the
        // time left over.
        if (falling.delay_ms > 0) {
            falling.delay_ms -= elapsed_ms;
            if (falling.delay_ms > 0)
                continue;
        }
        falling.x += falling.speed_x * seconds;
        falling.y += falling.speed_y * seconds;
        falling.speed_y += GRAVITY * seconds;
    }
    // Removed only when its upper edge is below the screen. SETTLING and ENDING wait for this list
    // to empty.
    std::erase_if(m_falling,
                  [](const Falling& falling) { return falling.y - HALF > GameCanvas::SIZE; });
    // Only the front is tested, so a step that is due later holds back those queued behind it.
    while (!m_score_steps.empty() && m_score_steps.front().due_ms <= m_clock_ms) {
        m_score_shown += m_score_steps.front().increment;
        m_score_steps.pop_front();
        area = UnionOf(area, StripArea());
    }
    // Finished wobbles go before anything is drawn, which keeps the amplitude in WobbleOffset from
    // turning negative. The area is added once more so that the bubble is painted at rest.
    std::erase_if(m_wobbles, [&](const Wobble& wobble) {
        if (m_clock_ms - wobble.start_ms < WOBBLE_MS)
            return false;
        area = UnionOf(
            area, BubbleArea(OrbzapGrid::CentreX(wobble.cell), OrbzapGrid::CentreY(wobble.cell)));
        return true;
    });
    if (m_message_ms > 0) {
        m_message_ms -= elapsed_ms;
        if (m_message_ms <= 0) {
            m_message.clear();
            area = UnionOf(area, FieldArea());
        }
    }
    if (m_look.bank && !m_particles.IsEmpty())
        area = UnionOf(area, m_particles.Advance(*m_look.bank, elapsed_ms));

    // Measured after everything has moved, so it covers the new positions, while area already
    // holds the old ones.
    const Rect dynamic = DynamicArea();
    Redraw(UnionOf(area, dynamic));
    m_last_dynamic = dynamic;
}

// --- Drawing ------------------------------------------------------------------------

int OrbzapPlayScreen::BubblePicture(int colour) const {
    // The black bubble has one picture and no entry among the looks. Other colours count from 1,
    // hence the - 1, and a stored look beyond the last one is drawn as the last. DrawBubble checks
    // the colour before it calls this.
    if (colour == art::BLACK)
        return art::BLACK_BUBBLE;
    const int look =
        std::min<int>(m_bubble_looks[static_cast<std::size_t>(colour - 1)], art::LOOKS - 1);
    return art::Bubble(colour, look);
}

Point OrbzapPlayScreen::WobbleOffset(OrbzapCell cell) const {
    for (const Wobble& wobble : m_wobbles) {
        if (!(wobble.cell == cell))
            continue;
        const int time = m_clock_ms - wobble.start_ms;
        // The swing shrinks from 2 pixels to 0 over WOBBLE_MS and is 1 at half time. At time 0 the
        // offset is (0, 1), since 0.6 * 2 rounds to 1.
        const double amplitude = 2.0 * (1.0 - static_cast<double>(time) / WOBBLE_MS);
        return Point{static_cast<int>(std::lround(amplitude * std::sin(time / 24.0))),
                     static_cast<int>(std::lround(amplitude * 0.6 * std::cos(time / 31.0)))};
    }
    return Point{0, 0};
}

// The margin of 3 pixels leaves room for a wobble, which moves a bubble by 2 at most.
Rect OrbzapPlayScreen::BubbleArea(int centre_x, int centre_y) const {
    return Rect{centre_x - HALF - 3, centre_y - HALF - 3, centre_x + HALF + 3, centre_y + HALF + 3};
}

Rect OrbzapPlayScreen::FieldArea() const {
    return Rect{0, 0, GameCanvas::SIZE, STRIP_TOP};
}

Rect OrbzapPlayScreen::StripArea() const {
    // The launcher's bubble, centred on y 308, begins at 297 and so lies within this strip.
    return Rect{0, STRIP_TOP, GameCanvas::SIZE, GameCanvas::SIZE};
}

Rect OrbzapPlayScreen::DynamicArea() const {
    // Covers what can look different in the next frame without anyone asking for a repaint. A new
    // kind of moving picture has to be added here, or it leaves traces behind.
    Rect area;
    if (State() == ENTERING || State() == NEW_ROWS || m_aim || !m_message.empty())
        area = FieldArea();
    if (m_flight) {
        const OrbzapPoint at = m_flight->Position();
        area = UnionOf(area, BubbleArea(at.x / 256, at.y / 256));
    }
    for (const Falling& falling : m_falling)
        area = UnionOf(area, BubbleArea(static_cast<int>(falling.x), static_cast<int>(falling.y)));
    for (const Wobble& wobble : m_wobbles)
        area = UnionOf(
            area, BubbleArea(OrbzapGrid::CentreX(wobble.cell), OrbzapGrid::CentreY(wobble.cell)));
    if (State() == BURSTING)
        for (const OrbzapCell& cell : m_bursting)
            area = UnionOf(area, BubbleArea(OrbzapGrid::CentreX(cell), OrbzapGrid::CentreY(cell)));
    // The timer bar shrinks while the player aims, so the strip is repainted in each such frame.
    if (State() == AIMING && m_match.Settings().mode == OrbzapMode::Arcade)
        area = UnionOf(area, StripArea());
    if (m_look.bank)
        area = UnionOf(area, m_particles.Covered(*m_look.bank));
    return area;
}

void OrbzapPlayScreen::DrawBubble(int colour, int centre_x, int centre_y, int opacity) {
    if (colour < 1 || colour > art::BLACK || opacity <= 0 || !m_look.bank)
        return;
    if (const BankPicture* bubble = m_look.bank->Picture(BubblePicture(colour)))
        m_canvas.DrawPicture(*bubble, centre_x - bubble->width / 2, centre_y - bubble->height / 2,
                             opacity < GameCanvas::FULL_OPACITY && !bubble->mask.empty() ? 3 : -1,
                             opacity);
}

void OrbzapPlayScreen::DrawStrip() {
    // Needs a bank: Redraw, the caller, returns early without one.
    const PictureBank& bank = *m_look.bank;
    if (const BankPicture* launcher = bank.Picture(art::LAUNCHER))
        m_canvas.DrawPicture(*launcher, LAUNCHER_X - launcher->width / 2,
                             GameCanvas::SIZE - launcher->height);
    DrawBubble(m_launcher_shown, LAUNCHER_X, LAUNCHER_Y);
    if (m_display_shown.colour >= 1 && m_display_shown.colour <= art::COLOURS) {
        if (const BankPicture* spare = bank.Picture(art::Spare(m_display_shown.colour))) {
            for (int index = 0; index < m_display_shown.bubbles; ++index) {
                const int x = OrbzapSpareDisplay::BubbleX(index);
                // Spares stop short of the timer's place, at x 94, in modes without a timer too.
                if (x + spare->width / 2 > TIMER_LEFT - 4)
                    break;
                m_canvas.DrawPicture(*spare, x - spare->width / 2,
                                     OrbzapSpareDisplay::Y - spare->height / 2);
            }
        }
    }
    if (m_match.Settings().mode == OrbzapMode::Arcade && State() == AIMING) {
        // Multiplied first, as the quotient alone would be 0 until the limit is reached: half the
        // limit gives 24 / 2 = 12 pixels.
        const int length =
            (TIMER_RIGHT - TIMER_LEFT) * m_match.ArcadeTimer() / OrbzapMatch::ARCADE_TIME_LIMIT_MS;
        m_canvas.FillRect(Rect{TIMER_LEFT, 310, TIMER_RIGHT, 314}, TIMER_TRACK_COLOUR);
        m_canvas.FillRect(Rect{TIMER_LEFT, 310,
                               TIMER_LEFT + std::clamp(length, 0, TIMER_RIGHT - TIMER_LEFT), 314},
                          TIMER_COLOUR);
    }
    const std::string label = m_match.Label();
    m_look.text_font.Draw(m_canvas, label, LABEL_RIGHT, TEXT_Y, TextAlign::RIGHT);
    m_look.text_font.Draw(m_canvas, std::to_string(m_score_shown),
                          LABEL_RIGHT - m_look.text_font.TextWidth(label) - 8, TEXT_Y,
                          TextAlign::RIGHT);
}

void OrbzapPlayScreen::Redraw(const Rect& area) {
    if (area.IsEmpty() || !m_look.bank)
        return;
    const PictureBank& bank = *m_look.bank;
    // Everything is drawn again from back to front, and the clip confines it to the changed area.
    // Later pictures cover earlier ones, so the order matters: field, rings, falling bubbles, aim,
    // flight, strip, particles, message.
    m_canvas.Clip(area);
    if (const BankPicture* background = bank.Picture(art::PLAY_BACKGROUND))
        m_canvas.DrawPicture(*background, 0, 0, 0);
    else
        m_canvas.Fill(BACKGROUND_COLOUR);

    for (int row = 0; row < OrbzapGrid::ROWS; ++row) {
        // Rows fade in from the top, each starting 25 ms after the one above and taking 200 ms: at
        // 150 ms row 4 has a quarter of full opacity, and row 14 is complete at 550 ms.
        const int opacity =
            State() == ENTERING ? Scaled(PhaseTime() - row * 25, 200) : GameCanvas::FULL_OPACITY;
        for (int column = 0; column < OrbzapGrid::COLUMNS; ++column) {
            const OrbzapCell cell{row, column};
            const int colour = m_shown.At(cell);
            if (colour == 0)
                continue;
            const Point wobble = WobbleOffset(cell);
            DrawBubble(colour, OrbzapGrid::CentreX(cell) + wobble.x,
                       OrbzapGrid::CentreY(cell) + wobble.y + m_row_offset, opacity);
        }
    }
    if (State() == BURSTING) {
        if (const BankPicture* ring = bank.Picture(art::BURST_RING)) {
            for (std::size_t index = 0; index < m_bursting.size(); ++index) {
                // Each ring runs on its own time, starting when its bubble pops, and fades from
                // full opacity to nothing.
                const int time = PhaseTime() - static_cast<int>(index) * BURST_STAGGER_MS;
                if (time < 0 || time >= BURST_MS)
                    continue;
                const OrbzapCell cell = m_bursting[index];
                m_canvas.DrawPicture(*ring, OrbzapGrid::CentreX(cell) - ring->width / 2,
                                     OrbzapGrid::CentreY(cell) - ring->height / 2,
                                     ring->mask.empty() ? -1 : 3,
                                     GameCanvas::FULL_OPACITY - Scaled(time, BURST_MS));
            }
        }
    }
    for (const Falling& falling : m_falling)
        DrawBubble(falling.colour, static_cast<int>(falling.x), static_cast<int>(falling.y));
    if (m_aim) {
        if (const BankPicture* dot = bank.Picture(art::AIM_DOT)) {
            for (int index = 1; index <= AIM_DOTS; ++index) {
                const int step = index * AIM_DOT_STEPS;
                if (step > m_aim->Steps())
                    break;
                const OrbzapPoint at = m_aim->PositionAt(step);
                m_canvas.DrawPicture(*dot, at.x / 256 - dot->width / 2,
                                     at.y / 256 - dot->height / 2, dot->mask.empty() ? -1 : 3,
                                     GameCanvas::FULL_OPACITY - index * 8);
            }
        }
    }
    if (m_flight) {
        const OrbzapPoint at = m_flight->Position();
        // A flight exists only together with its shot: Fire sets both, and the flight is reset no
        // later than the shot.
        DrawBubble(m_shot->colour, at.x / 256, at.y / 256);
    }
    DrawStrip();
    m_particles.Draw(bank, m_canvas);
    if (!m_message.empty())
        m_look.title_font.Draw(m_canvas, m_message, GameCanvas::SIZE / 2, MESSAGE_Y,
                               TextAlign::CENTRE, GameCanvas::FULL_OPACITY, m_clock_ms);
    m_canvas.Unclip();
}

} // namespace orvela
