/*
 * Runs the life of a screen made of items: building, fading, pressing and repainting them. Enter
 * has the subclass fill the item list and starts the entering phase; Tick moves the phases on and
 * repaints what can have changed; PenDown and PenUp turn a tap into OnAction or OnTapElsewhere.
 * Opacity and slide are not stored but worked out from the phase time and the item's index, so the
 * order of the list sets both the timing and what is drawn on top. Painting goes through Redraw,
 * which must be given an area that covers the old and the new look of whatever changed.
 */
#include "games/shell/ItemScreen.h"

#include "storage/PictureBank.h"

#include <algorithm>

namespace orvela {

namespace {

constexpr int TAP_MARGIN = 3;
constexpr int TAP_SPARKLES = 10;

} // namespace

ItemScreen::ItemScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random)
    : m_canvas(canvas), m_look(look), m_random(random) {}

ScreenItem ItemScreen::Text(ItemFont font, std::string text, int x, int y, TextAlign align,
                            int action) const {
    ScreenItem item;
    item.text = std::move(text);
    item.font = font;
    item.align = align;
    item.x = x;
    item.y = y;
    item.action = action;
    return item;
}

ScreenItem ItemScreen::Button(std::string text, int cx, int cy, int action, bool small) const {
    const int plate = small ? m_look.small_plate_picture : m_look.plate_picture;
    const ItemFont font = small ? ItemFont::BUTTON : ItemFont::TITLE;
    ScreenItem item = Text(font, std::move(text), cx, cy - m_look.Font(font).Height() / 2,
                           TextAlign::CENTRE, action);
    // Without a bank or plate picture the item keeps picture -1 and shows as text alone, still
    // tappable through the area of its text.
    if (const BankPicture* picture = m_look.bank ? m_look.bank->Picture(plate) : nullptr) {
        item.picture = plate;
        item.picture_x = cx - picture->width / 2;
        item.picture_y = cy - picture->height / 2;
    }
    return item;
}

ScreenItem ItemScreen::Picture(int picture, int x, int y, int action) const {
    ScreenItem item;
    item.picture = picture;
    item.picture_x = x;
    item.picture_y = y;
    item.action = action;
    return item;
}

// Covers the item at rest, without slide or press offset; callers that repaint add those
// themselves.
Rect ItemScreen::AreaOf(const ScreenItem& item) const {
    Rect area;
    if (!item.text.empty()) {
        const SpriteFont& font = m_look.Font(item.font);
        // A justified line is taken to reach the mirrored margin: with x = 16 the area runs from
        // 16 to 304.
        if (item.align == TextAlign::JUSTIFIED) {
            area = Rect{item.x, item.y, GameCanvas::SIZE - item.x, item.y + font.Height()};
        } else {
            const int left = font.Placement(item.text, item.x, item.align).first;
            area = Rect::FromSize(left, item.y, font.TextWidth(item.text), font.Height());
        }
        // Moving letters can leave the line's height by the font's bob, above as well as below.
        area.top -= font.Bob();
        area.bottom += font.Bob();
    }
    if (const BankPicture* picture = m_look.bank ? m_look.bank->Picture(item.picture) : nullptr)
        area = UnionOf(
            area, Rect::FromSize(item.picture_x, item.picture_y, picture->width, picture->height));
    return area;
}

Rect ItemScreen::HitArea(const ScreenItem& item) const {
    const Rect area = AreaOf(item);
    return Rect{area.left - TAP_MARGIN, area.top - TAP_MARGIN, area.right + TAP_MARGIN,
                area.bottom + TAP_MARGIN};
}

// While entering, each item waits its turn and then fades in over ITEM_FADE_MS. With a stagger of
// 30, item 2 starts at 60 ms, and at 150 ms it has opacity 256 * 90 / 180 = 128. While leaving,
// all items fade together.
int ItemScreen::OpacityOf(std::size_t index) const {
    if (!Animates())
        return GameCanvas::FULL_OPACITY;
    if (State() == ENTERING) {
        const int start = static_cast<int>(index) * StaggerMs();
        const int time = std::clamp(PhaseTime() - start, 0, ITEM_FADE_MS);
        return GameCanvas::FULL_OPACITY * time / ITEM_FADE_MS;
    }
    if (State() == LEAVING)
        return GameCanvas::FULL_OPACITY * std::max(0, LEAVE_MS - PhaseTime()) / LEAVE_MS;
    return GameCanvas::FULL_OPACITY;
}

// Up to 12 items keep the full 30 ms; 20 items get 360 / 20 = 18 ms each. The empty list is
// handled first to avoid dividing by zero.
int ItemScreen::StaggerMs() const {
    if (m_items.empty())
        return ITEM_STAGGER_MS;
    return std::min(ITEM_STAGGER_MS, MOST_STAGGER_MS / static_cast<int>(m_items.size()));
}

// The slide follows the fade: at opacity 128 the item is still 14 * 128 / 256 = 7 pixels left of
// its place, and at full opacity it has arrived.
int ItemScreen::SlideOf(std::size_t index) const {
    if (!Animates() || State() != ENTERING)
        return 0;
    return SLIDE_PIXELS * (GameCanvas::FULL_OPACITY - OpacityOf(index)) / GameCanvas::FULL_OPACITY;
}

void ItemScreen::DrawItem(std::size_t index) {
    const ScreenItem& item = m_items[index];
    const int opacity = OpacityOf(index);
    if (opacity <= 0)
        return;
    const int dx = -SlideOf(index);
    const int dy = static_cast<int>(index) == m_pressed ? 1 : 0;
    const bool faded = opacity < GameCanvas::FULL_OPACITY;
    // Mode 3 is asked for only when a faded picture has a mask, because a mask mode without one
    // draws nothing; otherwise the picture keeps its own mode.
    if (const BankPicture* picture = m_look.bank ? m_look.bank->Picture(item.picture) : nullptr)
        m_canvas.DrawPicture(*picture, item.picture_x + dx, item.picture_y + dy,
                             faded && !picture->mask.empty() ? 3 : -1, opacity);
    if (!item.text.empty())
        m_look.Font(item.font).Draw(m_canvas, item.text, item.x + dx, item.y + dy, item.align,
                                    opacity, m_clock_ms);
}

// Repaints everything from the background up, with the clip keeping the result inside the area.
// Items need no test of their own for overlap, and whatever lies under a moved item is restored.
void ItemScreen::Redraw(const Rect& area) {
    if (area.IsEmpty())
        return;
    m_canvas.Clip(area);
    const BankPicture* background =
        m_look.bank ? m_look.bank->Picture(m_look.background_picture) : nullptr;
    if (background)
        m_canvas.DrawPicture(*background, 0, 0, 0);
    else
        m_canvas.Fill(m_look.background_colour);
    for (std::size_t index = 0; index < m_items.size(); ++index)
        DrawItem(index);
    if (m_look.bank)
        m_particles.Draw(*m_look.bank, m_canvas);
    m_canvas.Unclip();
}

void ItemScreen::Enter() {
    m_pressed = -1;
    m_particles.Clear();
    m_items.clear();
    Build(m_items);
    SetState(Animates() ? ENTERING : SHOWING);
    Redraw(GameCanvas::Screen());
}

// The area joins the items before and after the build, so that those which vanished or moved are
// painted over. The press is dropped because its index belonged to the old list.
void ItemScreen::Rebuild() {
    Rect area;
    for (const ScreenItem& item : m_items)
        area = UnionOf(area, AreaOf(item));
    m_items.clear();
    Build(m_items);
    for (const ScreenItem& item : m_items)
        area = UnionOf(area, AreaOf(item));
    m_pressed = -1;
    // The extra room on the left covers items still sliding in, and the extra row below covers a
    // pressed item, drawn one pixel lower.
    Redraw(Rect{area.left - SLIDE_PIXELS, area.top, area.right, area.bottom + 1});
}

void ItemScreen::Tick(int elapsed_ms) {
    AddPhaseTime(elapsed_ms);
    m_clock_ms += std::max(0, elapsed_ms);
    Rect area;
    // Letters that move are drawn again at every tick.
    for (const ScreenItem& item : m_items)
        if (!item.text.empty() && m_look.Font(item.font).Bob() > 0)
            area = UnionOf(area, AreaOf(item));
    if (State() == ENTERING || State() == LEAVING) {
        for (const ScreenItem& item : m_items) {
            const Rect item_area = AreaOf(item);
            area = UnionOf(area, Rect{item_area.left - SLIDE_PIXELS, item_area.top, item_area.right,
                                      item_area.bottom + 1});
        }
        // With 12 items this is 180 + 12 * 30 = 540 ms, while the last one is fully in at 330 +
        // 180 = 510. The phase changes before the redraw below, so the last entering frame shows
        // the items at rest.
        const int entering_ms = ITEM_FADE_MS + static_cast<int>(m_items.size()) * StaggerMs();
        if (State() == ENTERING && PhaseTime() >= entering_ms)
            SetState(SHOWING);
    }
    if (m_look.bank && !m_particles.IsEmpty())
        area = UnionOf(area, m_particles.Advance(*m_look.bank, elapsed_ms));
    Redraw(area);
}

void ItemScreen::PenDown(int x, int y) {
    if (State() == LEAVING)
        return;
    // Searches from the last item back, since later items are drawn on top and the widened hit
    // areas of neighbours can overlap.
    for (std::size_t index = m_items.size(); index-- > 0;) {
        if (m_items[index].action >= 0 && HitArea(m_items[index]).Contains(x, y)) {
            m_pressed = static_cast<int>(index);
            const Rect area = AreaOf(m_items[index]);
            Redraw(Rect{area.left - SLIDE_PIXELS, area.top, area.right, area.bottom + 1});
            return;
        }
    }
}

void ItemScreen::PenUp(int x, int y) {
    if (State() == LEAVING)
        return;
    const int pressed = m_pressed;
    // Cleared before the redraw so that the item is painted back in its raised place.
    m_pressed = -1;
    if (pressed >= 0 && pressed < static_cast<int>(m_items.size())) {
        // A copy, because OnAction may rebuild the list and would leave a reference dangling.
        const ScreenItem item = m_items[static_cast<std::size_t>(pressed)];
        const Rect area = AreaOf(item);
        Redraw(Rect{area.left - SLIDE_PIXELS, area.top, area.right, area.bottom + 1});
        // Lifting the pen off the pressed item cancels the tap; it does not count as a tap
        // elsewhere.
        if (!HitArea(item).Contains(x, y))
            return;
        if (m_look.effects == ShellLook::EFFECTS_HIGH && m_look.sparkle_picture >= 0)
            m_particles.Burst(m_random, m_look.sparkle_picture, TAP_SPARKLES, x, y, 120, 500);
        OnAction(item.action);
        return;
    }
    OnTapElsewhere(x, y);
}

void ItemScreen::BeginLeaving() {
    GameScreen::BeginLeaving();
    m_pressed = -1;
    // SetState restarts the phase time, from which the fade and HasLeft count. With effects off
    // the phase is not LEAVING, so HasLeft is true at once.
    SetState(Animates() ? LEAVING : SHOWING);
}

bool ItemScreen::HasLeft() const {
    return IsLeaving() && (State() != LEAVING || PhaseTime() >= LEAVE_MS);
}

} // namespace orvela
