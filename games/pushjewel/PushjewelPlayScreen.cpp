/*
 * Plays a Pushjewel game on the canvas: a tap goes to the match, which resolves the move at once,
 * and the screen then acts out the report. m_shown holds the colours on the screen; it lags behind
 * the match during a move until SyncFromMatch evens them out. Launch starts SLIDING, then come
 * PUSHING if a gem was pushed, REMOVING and NEW_GEMS, and FinishMove returns to WAITING or ends
 * the game. Tick drives the phases and redraws only what changed: the marked area, what moves now
 * and what moved in the last frame. With effects off the phases are skipped.
 */
#include "games/pushjewel/PushjewelPlayScreen.h"

#include "games/pushjewel/PushjewelArt.h"
#include "games/pushjewel/PushjewelGeometry.h"
#include "storage/PictureBank.h"

#include <algorithm>
#include <cstdlib>

namespace orvela {

namespace geometry = pushjewel_geometry;
namespace art = pushjewel_art;

namespace {

constexpr int RING_FADE_MS = 150;
constexpr int RING_STAGGER_MS = 8;
constexpr int GLOW_MS = 320;
constexpr int HINT_STAGGER_MS = 70;
constexpr int LANDING_GLOW_MS = 220;
constexpr int FLOAT_RISE_PIXELS = 22;
constexpr int SPARKLES_PER_GEM = 3;
constexpr int TEXT_MARGIN = 4;
constexpr int TITLE_Y = 128;
constexpr int MESSAGE_Y = 188;
constexpr int SCORE_MESSAGE_Y = 148;
constexpr int MESSAGE_SHADE = 150;
constexpr int BAND_MARGIN = 8;
constexpr int BAND_PADDING = 3;

// The share part / whole of full opacity: 75 of 150 gives half. Clamping lets callers pass times
// before the start (0) or after the end (full), which the staggered fades depend on.
int Scaled(int part, int whole) {
    if (whole <= 0)
        return GameCanvas::FULL_OPACITY;
    return GameCanvas::FULL_OPACITY * std::clamp(part, 0, whole) / whole;
}

Point CentreOf(PushjewelCell cell) {
    const Point origin = geometry::Origin(cell);
    return Point{origin.x + geometry::CELL / 2, origin.y + geometry::CELL / 2};
}

// The sum of both axes, which is the true length for two points in the same row or column.
int Distance(Point from, Point to) {
    return std::abs(to.x - from.x) + std::abs(to.y - from.y);
}

// Gives -1 for a cell that is not in the list; CellOpacity takes that as "not fading".
int IndexIn(const std::vector<PushjewelCell>& cells, PushjewelCell cell) {
    const auto found = std::find(cells.begin(), cells.end(), cell);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

} // namespace

PushjewelPlayScreen::PushjewelPlayScreen(GameCanvas& canvas, const ShellLook& look,
                                         GameRandom& random, PushjewelMatch& match,
                                         const std::uint8_t& gameplay_effects,
                                         const std::array<std::uint8_t, 6>& gem_looks,
                                         Callbacks callbacks)
    : m_canvas(canvas), m_look(look), m_random(random), m_match(match),
      m_gameplay_effects(gameplay_effects), m_gem_looks(gem_looks),
      m_callbacks(std::move(callbacks)) {}

bool PushjewelPlayScreen::Animates() const {
    return m_gameplay_effects != ShellLook::EFFECTS_OFF;
}

bool PushjewelPlayScreen::Sparkles() const {
    return m_gameplay_effects == ShellLook::EFFECTS_HIGH;
}

// The phases in which m_shown may differ from the match. ENDING is not among them, because
// FinishMove has synchronised the board by then.
bool PushjewelPlayScreen::IsMoving() const {
    const int phase = State();
    return phase == SLIDING || phase == PUSHING || phase == REMOVING || phase == NEW_GEMS;
}

int PushjewelPlayScreen::ShownAt(PushjewelCell cell) const {
    if (cell.row < 0 || cell.row >= PushjewelBoard::SIZE || cell.column < 0 ||
        cell.column >= PushjewelBoard::SIZE)
        return 0;
    return m_shown[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
}

// Marks only cells whose colour differs, so a call with nothing new causes no drawing.
void PushjewelPlayScreen::SyncFromMatch() {
    for (int row = 0; row < PushjewelBoard::SIZE; ++row) {
        for (int column = 0; column < PushjewelBoard::SIZE; ++column) {
            const PushjewelCell cell{row, column};
            const int colour = m_match.ColourShownAt(cell);
            int& shown = m_shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (shown != colour) {
                shown = colour;
                MarkCell(cell);
            }
        }
    }
}

// Only collects the area; the drawing happens in the next Tick.
void PushjewelPlayScreen::MarkCell(PushjewelCell cell) {
    m_pending = UnionOf(m_pending, geometry::Square(cell));
}

// --- Entering and waiting ------------------------------------------------------

void PushjewelPlayScreen::Enter() {
    // Drops whatever an earlier game or visit left behind. m_shown is emptied as well and filled
    // again from the match. The clock runs on, as glows are timed by their start on it.
    m_move.reset();
    m_sprites.clear();
    m_fading_out.clear();
    m_fading_in.clear();
    m_glows.clear();
    m_texts.clear();
    m_particles.Clear();
    for (auto& row : m_shown)
        row.fill(0);
    SyncFromMatch();
    const PushjewelSettings& settings = m_match.Settings();
    // Title, level and misses stand at heights 128, 156 and 188. They have to differ, since
    // AddFloatingText lets a message replace another at the same height.
    AddFloatingText(GameTitle(settings), GameCanvas::SIZE / 2, TITLE_Y, MESSAGE_MS, false);
    AddFloatingText(std::string(LevelName(settings.level)), GameCanvas::SIZE / 2, TITLE_Y + 28,
                    MESSAGE_MS, false);
    if (m_opening_notice && m_opening_notice->kind == PushjewelMissesNotice::Kind::Message)
        AddFloatingText(m_opening_notice->text, GameCanvas::SIZE / 2, MESSAGE_Y, MESSAGE_MS, false);
    m_opening_notice.reset();
    // Without effects there is no ENTERING phase whose end would start the move timer, so it is
    // started right here.
    SetState(Animates() ? ENTERING : WAITING);
    if (State() == WAITING)
        m_match.StartWaiting(m_clock_ms);
    // The whole screen is drawn at once, so no area is left over for the next Tick to wipe or draw
    // again.
    m_last_dynamic = {};
    m_pending = GameCanvas::Screen();
    Redraw(m_pending);
    m_pending = {};
}

void PushjewelPlayScreen::PenDown(int x, int y) {
    // A tap during the entrance ends it and still counts as a tap on the board, so it can launch a
    // gem straight away. The whole screen is marked because the ring may have been drawn half
    // faded.
    if (State() == ENTERING) {
        SetState(WAITING);
        m_pending = GameCanvas::Screen();
        m_match.StartWaiting(m_clock_ms);
    }
    if (State() != WAITING || !m_match.IsWaiting())
        return;
    const std::optional<PushjewelCell> cell = geometry::CellAt(x, y);
    // A press beside all cells counts as ShowScore. Launch and Hint therefore come only with a
    // cell, and the cases below may read it without asking again.
    const PushjewelTap tap = cell ? m_match.WhatTapDoes(*cell) : PushjewelTap::ShowScore;
    switch (tap) {
    case PushjewelTap::Launch:
        Launch(*cell);
        break;
    case PushjewelTap::Hint: {
        // The gems light up one after another in the order HintFor gives: the third starts 2 * 70
        // = 140 ms after the tap. Glows whose start lies ahead stay undrawn until then.
        int start = m_clock_ms;
        for (const PushjewelCell& gem : m_match.HintFor(*cell)) {
            m_glows.push_back({gem, start, GLOW_MS});
            start += HINT_STAGGER_MS;
        }
        break;
    }
    case PushjewelTap::ShowScore: {
        // Inside the screen only: a press beside it is no tap on the board.
        if (!GameCanvas::Screen().Contains(x, y))
            break;
        // The limits keep the centre at least 70 pixels from either side and leave room at the
        // bottom for the second line, 15 pixels lower.
        const int centre = std::clamp(x, 70, GameCanvas::SIZE - 70);
        const int top = std::clamp(y - 24, 4, GameCanvas::SIZE - 40);
        AddFloatingText("SCORE: " + std::to_string(std::abs(m_match.Score())), centre, top,
                        FLOATING_TEXT_MS, true);
        AddFloatingText("MISSES: " + std::to_string(m_match.MissesLeft()), centre, top + 15,
                        FLOATING_TEXT_MS, true);
        break;
    }
    }
}

// Ignored while a move is played and while the game ends; during ENTERING it works as in WAITING.
void PushjewelPlayScreen::MenuButton() {
    if (State() == ENTERING || State() == WAITING)
        m_callbacks.left();
}

bool PushjewelPlayScreen::CanClose() {
    return !IsMoving();
}

// --- A move, step by step -----------------------------------------------------

void PushjewelPlayScreen::Launch(PushjewelCell cell) {
    // From here on the match already stands at the end of the move, and the phases only read
    // m_move. A refused launch leaves the board on the screen as it is.
    m_move = m_match.Launch(cell, m_clock_ms);
    if (!m_move)
        return;
    // A hint ends with the launch. The cells it lit are still part of m_last_dynamic, so the next
    // Tick wipes them.
    m_glows.clear();
    if (!Animates()) {
        // Every step at once; the messages still show.
        SyncFromMatch();
        FinishMove();
        return;
    }
    // The gem is drawn as a sprite from now on and would otherwise appear twice. The side's other
    // ring cells keep their old colour until FinishMove.
    m_shown[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = 0;
    MarkCell(cell);
    StartSliding();
}

// A gem that will push travels only as far as the contact cell, and StartPushing takes it on from
// there; without a push it goes straight to its final cell. The time follows from the distance:
// 100 pixels at 200 pixels per second would take 500 ms.
void PushjewelPlayScreen::StartSliding() {
    const PushjewelSlide& slide = m_move->slide;
    const Point from = geometry::Origin(slide.from);
    const Point to = geometry::Origin(slide.pushed ? slide.contact : slide.to);
    m_sprites = {
        {m_move->colour, from, to, 0, Distance(from, to) * 1000 / SLIDE_PIXELS_PER_SECOND}};
    SetState(SLIDING);
}

// The pushed gem leaves its cell and becomes a sprite. Both sprites get the time of the pushed
// gem's way, so they arrive together and AdvancePhase needs to look only at the first.
void PushjewelPlayScreen::StartPushing() {
    const PushjewelSlide& slide = m_move->slide;
    m_shown[static_cast<std::size_t>(slide.pushed_from.row)]
           [static_cast<std::size_t>(slide.pushed_from.column)] = 0;
    MarkCell(slide.pushed_from);
    const Point pushed_from = geometry::Origin(slide.pushed_from);
    const Point pushed_to = geometry::Origin(slide.pushed_to);
    const int duration = Distance(pushed_from, pushed_to) * 1000 / SLIDE_PIXELS_PER_SECOND;
    m_sprites = {
        {slide.pushed_colour, pushed_from, pushed_to, 0, duration},
        {m_move->colour, geometry::Origin(slide.contact), geometry::Origin(slide.to), 0, duration}};
    SetState(PUSHING);
}

// Turns the sprites back into cells: both gems are entered in m_shown where they came to rest,
// even if they are about to vanish, so that they can fade out with their group. The phase also
// runs when no group was removed.
void PushjewelPlayScreen::StartRemoving() {
    m_sprites.clear();
    const PushjewelSlide& slide = m_move->slide;
    auto place = [this](PushjewelCell cell, int colour) {
        m_shown[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = colour;
        MarkCell(cell);
    };
    place(slide.to, m_move->colour);
    if (slide.pushed)
        place(slide.pushed_to, slide.pushed_colour);
    if (Sparkles())
        m_glows.push_back({slide.to, static_cast<int>(m_clock_ms), LANDING_GLOW_MS});

    m_fading_out.clear();
    const bool sniper = m_match.Settings().mode == PushjewelMode::Sniper;
    for (const PushjewelRemovedGroup& group : m_move->groups) {
        // The groups share one list, so the fading runs on from one to the next: after a first
        // group of 4 the second begins at index 4.
        m_fading_out.insert(m_fading_out.end(), group.cells.begin(), group.cells.end());
        if (!sniper && !group.cells.empty()) {
            const Point centre = CentreOf(group.cells[group.cells.size() / 2]);
            AddFloatingText(std::to_string(group.score_after), centre.x, centre.y - 6,
                            FLOATING_TEXT_MS, Sparkles());
        }
        if (Sparkles()) {
            for (const PushjewelCell& cell : group.cells) {
                const Point centre = CentreOf(cell);
                m_particles.Burst(m_random, art::SPARKLE, 1, centre.x - 5, centre.y - 5, 90, 600);
                m_particles.Burst(m_random, art::SHARD, SPARKLES_PER_GEM, centre.x - 3,
                                  centre.y - 3, 140, 700);
            }
        }
    }
    SetState(REMOVING);
}

// Called once a move: by StartNewGems after the removed gems are gone, or by FinishMove when there
// are no phases.
void PushjewelPlayScreen::ShowNotices() {
    const PushjewelMissesNotice& notice = m_move->misses;
    if (notice.kind == PushjewelMissesNotice::Kind::Message) {
        AddFloatingText(notice.text, GameCanvas::SIZE / 2, MESSAGE_Y, MESSAGE_MS, false);
    } else if (notice.kind == PushjewelMissesNotice::Kind::Number) {
        const Point centre = CentreOf(m_move->slide.to);
        AddFloatingText(notice.text, centre.x, centre.y - 8, FLOATING_TEXT_MS, true);
    }
    if (!m_move->score_message.empty())
        AddFloatingText(m_move->score_message, GameCanvas::SIZE / 2, SCORE_MESSAGE_Y, MESSAGE_MS,
                        false);
}

void PushjewelPlayScreen::StartNewGems() {
    ShowNotices();
    // The colours enter m_shown at once, but CellOpacity keeps each gem invisible until its turn
    // comes.
    m_fading_in = m_move->new_gems;
    for (const PushjewelNewGem& gem : m_fading_in) {
        m_shown[static_cast<std::size_t>(gem.cell.row)][static_cast<std::size_t>(gem.cell.column)] =
            gem.colour;
        MarkCell(gem.cell);
    }
    SetState(NEW_GEMS);
}

void PushjewelPlayScreen::FinishMove() {
    m_fading_in.clear();
    if (!Animates())
        ShowNotices();
    // Brings in what the phases leave alone, such as the sides' new colours on the ring and the
    // next ones in the corners.
    SyncFromMatch();
    const PushjewelOutcome outcome = m_move ? m_move->outcome : PushjewelOutcome::Waiting;
    if (outcome == PushjewelOutcome::Waiting) {
        SetState(WAITING);
        m_match.StartWaiting(m_clock_ms);
        return;
    }
    SetState(Animates() ? ENDING : ENDED);
    if (State() == ENDED)
        m_callbacks.game_over(outcome);
}

// Goes on by at most one phase a call, so even a very long Tick skips none of them.
void PushjewelPlayScreen::AdvancePhase() {
    switch (State()) {
    case ENTERING:
        if (PhaseTime() >= ENTERING_MS) {
            SetState(WAITING);
            m_match.StartWaiting(m_clock_ms);
        }
        break;
    case SLIDING:
        // StartSliding and StartPushing have always put a sprite in the list before these two
        // phases are reached.
        if (PhaseTime() >= m_sprites.front().duration_ms) {
            if (m_move->slide.pushed)
                StartPushing();
            else
                StartRemoving();
        }
        break;
    case PUSHING:
        if (PhaseTime() >= m_sprites.front().duration_ms)
            StartRemoving();
        break;
    case REMOVING: {
        // The last gem starts count - 1 staggers late and then needs its full time: 4 gems take 3
        // * REMOVE_STAGGER_MS + REMOVE_MS. An empty list still takes REMOVE_MS, a pause before the
        // notices.
        const int count = static_cast<int>(m_fading_out.size());
        if (PhaseTime() >= std::max(0, count - 1) * REMOVE_STAGGER_MS + REMOVE_MS) {
            // Emptied before StartNewGems writes its colours; the other way round, a new gem on a
            // cell just vacated would be wiped out.
            for (const PushjewelCell& cell : m_fading_out) {
                m_shown[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] =
                    0;
                MarkCell(cell);
            }
            m_fading_out.clear();
            StartNewGems();
        }
        break;
    }
    case NEW_GEMS: {
        const int count = static_cast<int>(m_fading_in.size());
        if (PhaseTime() >= std::max(0, count - 1) * NEW_GEM_STAGGER_MS + NEW_GEM_MS)
            FinishMove();
        break;
    }
    case ENDING:
        if (PhaseTime() >= ENDING_MS) {
            SetState(ENDED);
            m_callbacks.game_over(m_move ? m_move->outcome : PushjewelOutcome::Lost);
        }
        break;
    default:
        break;
    }
}

// The order matters: the clock goes first so that a phase starting now uses the new time, then the
// phase, then texts, glows and particles, and the drawing last. A negative time counts as 0.
void PushjewelPlayScreen::Tick(int elapsed_ms) {
    elapsed_ms = std::max(0, elapsed_ms);
    m_clock_ms += static_cast<std::uint32_t>(elapsed_ms);
    AddPhaseTime(elapsed_ms);
    // Kept to notice the end of the entrance. The ring may have been drawn half faded, and
    // DynamicArea no longer covers the whole screen after it.
    const int phase = State();
    AdvancePhase();
    if (phase == ENTERING && State() != ENTERING)
        m_pending = GameCanvas::Screen();

    // The last frame's moving area is drawn again too; without it sprites and rising texts would
    // leave traces where they have been.
    Rect area = UnionOf(m_pending, m_last_dynamic);
    for (FloatingText& text : m_texts)
        text.age_ms += elapsed_ms;
    // An expired text no longer counts in DynamicArea, so its area is added while it is being
    // removed. The glows below are handled alike.
    std::erase_if(m_texts, [&](const FloatingText& text) {
        if (text.age_ms < text.life_ms)
            return false;
        area = UnionOf(area, TextArea(text));
        return true;
    });
    std::erase_if(m_glows, [&](const Glow& glow) {
        if (static_cast<int>(m_clock_ms) < glow.start_ms + glow.duration_ms)
            return false;
        area = UnionOf(area, geometry::Square(glow.cell));
        return true;
    });
    if (m_look.bank && !m_particles.IsEmpty())
        area = UnionOf(area, m_particles.Advance(*m_look.bank, elapsed_ms));
    const Rect dynamic = DynamicArea();
    Redraw(UnionOf(area, dynamic));
    m_last_dynamic = dynamic;
    m_pending = {};
}

// --- Drawing ------------------------------------------------------------------

int PushjewelPlayScreen::GemPicture(int colour) const {
    // The colour must be at least 1, which DrawGem checks before it calls. A stored look beyond
    // the last one shows the last.
    const int look =
        std::min<int>(m_gem_looks[static_cast<std::size_t>(colour - 1)], art::LOOKS - 1);
    return art::Gem(colour, look);
}

Point PushjewelPlayScreen::SpritePosition(const Sprite& sprite) const {
    // Even movement along the way: from x 100 to 180 in 400 ms, the sprite is at 100 + 80 * 100 /
    // 400 = 120 after 100 ms. A way of length 0 has duration 0, which is raised to 1 so that the
    // division holds.
    const int time = std::clamp(PhaseTime() - sprite.start_ms, 0, std::max(1, sprite.duration_ms));
    const int duration = std::max(1, sprite.duration_ms);
    return Point{sprite.from.x + (sprite.to.x - sprite.from.x) * time / duration,
                 sprite.from.y + (sprite.to.y - sprite.from.y) * time / duration};
}

// The opacity of a resting cell in the current phase; cells that take no part in a fade are drawn
// in full.
int PushjewelPlayScreen::CellOpacity(PushjewelCell cell) const {
    switch (State()) {
    case ENTERING:
        if (PushjewelBoard::IsRing(cell) || PushjewelBoard::IsCorner(cell)) {
            // Ring cells start 8 ms apart in the order of RingCells. All corners share index 44,
            // so they start at 44 * 8 = 352 ms and are complete at 502 ms.
            const int index =
                PushjewelBoard::IsCorner(cell) ? 44 : IndexIn(PushjewelBoard::RingCells(), cell);
            return Scaled(PhaseTime() - index * RING_STAGGER_MS, RING_FADE_MS);
        }
        break;
    case REMOVING: {
        const int index = IndexIn(m_fading_out, cell);
        if (index >= 0)
            return GameCanvas::FULL_OPACITY -
                   Scaled(PhaseTime() - index * REMOVE_STAGGER_MS, REMOVE_MS);
        break;
    }
    case NEW_GEMS:
        for (std::size_t index = 0; index < m_fading_in.size(); ++index)
            if (m_fading_in[index].cell == cell)
                return Scaled(PhaseTime() - static_cast<int>(index) * NEW_GEM_STAGGER_MS,
                              NEW_GEM_MS);
        break;
    case ENDING:
    case ENDED:
        return GameCanvas::FULL_OPACITY - Scaled(PhaseTime(), ENDING_MS);
    default:
        break;
    }
    return GameCanvas::FULL_OPACITY;
}

Rect PushjewelPlayScreen::BandOf(const FloatingText& text) const {
    const SpriteFont& font = text.large ? m_look.title_font : m_look.text_font;
    return Rect{BAND_MARGIN, text.y - BAND_PADDING, GameCanvas::SIZE - BAND_MARGIN,
                text.y + font.Height() + BAND_PADDING};
}

// For a rising text this is the whole way from its start to its highest point, not its present
// place, so one area serves its entire life. A message needs its band, which is also what gets
// shaded.
Rect PushjewelPlayScreen::TextArea(const FloatingText& text) const {
    if (!text.rises)
        return BandOf(text);
    const SpriteFont& font = text.large ? m_look.title_font : m_look.text_font;
    const int width = font.TextWidth(text.text);
    return Rect{text.x - width / 2 - TEXT_MARGIN, text.y - FLOAT_RISE_PIXELS - TEXT_MARGIN,
                text.x + width / 2 + TEXT_MARGIN, text.y + font.Height() + TEXT_MARGIN};
}

// What has to be drawn again in every frame, marked or not. Tick keeps the result to wipe these
// places in the next frame.
Rect PushjewelPlayScreen::DynamicArea() const {
    Rect area;
    for (const Sprite& sprite : m_sprites)
        area = UnionOf(area, Rect::FromSize(SpritePosition(sprite).x, SpritePosition(sprite).y,
                                            geometry::CELL, geometry::CELL));
    switch (State()) {
    case ENTERING:
    case ENDING:
        area = GameCanvas::Screen();
        break;
    case REMOVING:
        for (const PushjewelCell& cell : m_fading_out)
            area = UnionOf(area, geometry::Square(cell));
        break;
    case NEW_GEMS:
        for (const PushjewelNewGem& gem : m_fading_in)
            area = UnionOf(area, geometry::Square(gem.cell));
        break;
    default:
        break;
    }
    for (const Glow& glow : m_glows)
        if (static_cast<int>(m_clock_ms) >= glow.start_ms)
            area = UnionOf(area, geometry::Square(glow.cell));
    // A message stays unchanged for the first half of its life and is left out until it begins to
    // fade; opacity_of in Redraw uses the same half.
    for (const FloatingText& text : m_texts)
        if (text.rises || text.age_ms >= text.life_ms / 2)
            area = UnionOf(area, TextArea(text));
    if (m_look.bank)
        area = UnionOf(area, m_particles.Covered(*m_look.bank));
    return area;
}

void PushjewelPlayScreen::DrawGem(int colour, Point at, int opacity) {
    if (colour < 1 || colour > art::COLOURS || opacity <= 0 || !m_look.bank)
        return;
    if (const BankPicture* gem = m_look.bank->Picture(GemPicture(colour)))
        m_canvas.DrawPicture(*gem, at.x, at.y,
                             opacity < GameCanvas::FULL_OPACITY && !gem->mask.empty() ? 3 : -1,
                             opacity);
}

// A corner shows the side's next colour as a smaller marker centred in the cell, all other cells a
// gem. The bank is used unchecked here because Redraw, the caller, returns early without one.
void PushjewelPlayScreen::DrawCell(PushjewelCell cell) {
    const int colour = ShownAt(cell);
    if (colour == 0)
        return;
    const int opacity = CellOpacity(cell);
    const Point origin = geometry::Origin(cell);
    if (!PushjewelBoard::IsCorner(cell)) {
        DrawGem(colour, origin, opacity);
        return;
    }
    const int inset = (geometry::CELL - geometry::CORNER_MARKER) / 2;
    if (const BankPicture* marker = m_look.bank->Picture(art::NextMarker(colour)))
        m_canvas.DrawPicture(*marker, origin.x + inset, origin.y + inset,
                             opacity < GameCanvas::FULL_OPACITY && !marker->mask.empty() ? 3 : -1,
                             opacity);
}

// Draws from back to front: background, cells, sliding gems, glows, particles, bands, texts.
// Everything is clipped to the area, so the layers can be drawn anew without touching pixels
// outside it.
void PushjewelPlayScreen::Redraw(const Rect& area) {
    if (area.IsEmpty() || !m_look.bank)
        return;
    m_canvas.Clip(area);
    if (const BankPicture* background = m_look.bank->Picture(art::PLAY_BACKGROUND))
        m_canvas.DrawPicture(*background, 0, 0, 0);
    else
        m_canvas.Fill(m_look.background_colour);
    for (int row = 0; row < PushjewelBoard::SIZE; ++row)
        for (int column = 0; column < PushjewelBoard::SIZE; ++column)
            if (!geometry::Square({row, column}).Intersected(m_canvas.ClipArea()).IsEmpty())
                DrawCell({row, column});
    for (const Sprite& sprite : m_sprites)
        DrawGem(sprite.colour, SpritePosition(sprite), GameCanvas::FULL_OPACITY);
    if (const BankPicture* glow = m_look.bank->Picture(art::GLOW)) {
        for (const Glow& lit : m_glows) {
            const int time = static_cast<int>(m_clock_ms) - lit.start_ms;
            if (time < 0)
                continue;
            // Up and down again over its time.
            const int half = std::max(1, lit.duration_ms / 2);
            // With 320 ms the half is 160: half opacity at 80 ms, full at 160 and half again at
            // 240.
            const int opacity =
                time < half ? Scaled(time, half) : Scaled(lit.duration_ms - time, half);
            const Point origin = geometry::Origin(lit.cell);
            m_canvas.DrawPicture(*glow, origin.x, origin.y, glow->mask.empty() ? -1 : 3, opacity);
        }
    }
    m_particles.Draw(*m_look.bank, m_canvas);
    // Full for the first half of the life, then fading evenly: a text of 1000 ms is at half
    // opacity after 750.
    auto opacity_of = [](const FloatingText& text) {
        const int half = std::max(1, text.life_ms / 2);
        return text.age_ms < half ? GameCanvas::FULL_OPACITY
                                  : Scaled(text.life_ms - text.age_ms, half);
    };
    // Messages stand on a dark band across the board, so that they read over gems.
    for (const FloatingText& text : m_texts)
        if (!text.rises)
            m_canvas.ShadeRect(BandOf(text),
                               MESSAGE_SHADE * opacity_of(text) / GameCanvas::FULL_OPACITY);
    // A pass of its own after all bands, so that no band darkens a text already drawn.
    for (const FloatingText& text : m_texts) {
        const SpriteFont& font = text.large ? m_look.title_font : m_look.text_font;
        const int opacity = opacity_of(text);
        // Grows evenly with age up to 22 pixels, 11 at half the life, which keeps the text inside
        // TextArea.
        const int rise = text.rises ? FLOAT_RISE_PIXELS * std::min(text.age_ms, text.life_ms) /
                                          std::max(1, text.life_ms)
                                    : 0;
        font.Draw(m_canvas, text.text, text.x, text.y - rise, TextAlign::CENTRE, opacity);
    }
    m_canvas.Unclip();
}

void PushjewelPlayScreen::AddFloatingText(const std::string& text, int x, int y, int life_ms,
                                          bool rises) {
    if (!rises) {
        // A message replaces the one at the same height.
        std::erase_if(m_texts, [&](const FloatingText& other) {
            if (other.rises || other.y != y)
                return false;
            // Marked before it goes, since the old text may be wider or its band higher than the
            // new one's.
            m_pending = UnionOf(m_pending, TextArea(other));
            return true;
        });
    }
    // Messages stand in the large font unless they would not fit the screen.
    const bool large =
        !rises && m_look.title_font.TextWidth(text) <= GameCanvas::SIZE - 2 * TEXT_MARGIN;
    // The font is chosen once and kept with the text, so that measuring, wiping and drawing agree
    // on its size.
    FloatingText floating{text, x, y, 0, life_ms, rises, large};
    m_texts.push_back(floating);
    // A new message is not part of DynamicArea yet, so this mark is what gets it drawn at all.
    m_pending = UnionOf(m_pending, TextArea(floating));
}

} // namespace orvela
