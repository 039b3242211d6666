/*
 * Keeps the rows, one selected index and the index of the top row, and paints the visible part
 * into the control's single frame. Mouse and keyboard selection both go through Choose, which
 * selects, scrolls, repaints and then tells the owner. The row methods change only the data, so a
 * caller that adds or deletes rows must call Repaint or SetBounds to see the result. Painting an
 * empty list also clears its bounds, so the owner must place it again once it has rows.
 */
#include "toolkit/SkinnedListBox.h"

#include "platform/Events.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "skin/Surface.h"
#include "storage/SkinConfig.h"

#include <algorithm>

namespace orvela {

SkinnedListBox::SkinnedListBox(SpriteStage* owner) : m_owner(owner) {
    // A stage takes only pictures with a frame; the list starts as an empty one.
    Surface placeholder;
    placeholder.Create(1, 1, 0);
    AddFrame(placeholder);
    SetVisible(false);
}

int SkinnedListBox::AddString(std::string text) {
    return InsertString(-1, std::move(text));
}

int SkinnedListBox::InsertString(int index, std::string text) {
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_rows.insert(m_rows.begin() + index, std::move(text));
    // The selection stays on the same text: inserting at or before the selected row moves it down
    // by one. No selection (-1) is below every index and stays -1.
    if (m_selected >= index)
        ++m_selected;
    return index;
}

bool SkinnedListBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    m_rows.erase(m_rows.begin() + index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    // Keeps the top on an existing row, or at 0 once the list is empty.
    m_top = std::clamp(m_top, 0, std::max(0, GetCount() - 1));
    return true;
}

void SkinnedListBox::ResetContent() {
    m_rows.clear();
    m_selected = -1;
    m_top = 0;
}

std::string SkinnedListBox::GetText(int index) const {
    if (index < 0 || index >= GetCount())
        return {};
    return m_rows[static_cast<std::size_t>(index)];
}

void SkinnedListBox::SetCurSel(int index) {
    m_selected = index >= 0 && index < GetCount() ? index : -1;
    ScrollIntoView();
}

void SkinnedListBox::SetTopIndex(int index) {
    // The last top row still fills the list: 20 rows with 10 visible allow tops 0 to 10. A list
    // shorter than its height stays at 0.
    const int last_top = std::max(0, GetCount() - VisibleRows());
    m_top = std::clamp(index, 0, last_top);
}

int SkinnedListBox::VisibleRows() const {
    return std::max(1, m_bounds.Height() / ROW_HEIGHT);
}

void SkinnedListBox::ScrollIntoView() {
    if (m_selected < 0)
        return;
    // Scrolls only as far as needed. With top 0 and 10 visible rows, selecting row 12 sets the top
    // to 3, which makes row 12 the last full row.
    if (m_selected < m_top)
        m_top = m_selected;
    else if (m_selected >= m_top + VisibleRows())
        m_top = m_selected - VisibleRows() + 1;
}

void SkinnedListBox::SetBounds(const Rect& bounds) {
    m_bounds = bounds;
    // A taller list shows more rows at the end before it scrolls.
    SetTopIndex(m_top);
    // Runs after the clamp so that the selected row wins over the old scroll position.
    ScrollIntoView();
    Repaint();
}

void SkinnedListBox::Repaint() {
    Surface picture;
    if (m_rows.empty()) {
        // The row index -1 makes DrawRow hide the list and clear its bounds; it uses neither the
        // surface nor the rectangle.
        DrawRow(-1, false, picture, Rect{});
        return;
    }
    if (m_bounds.IsEmpty()) {
        SetVisible(false);
        return;
    }
    picture.Create(m_bounds.Width(), m_bounds.Height(),
                   SkinInt("ListBox/Colors", "ColorBkground", 0));
    for (int row = m_top; row < GetCount(); ++row) {
        const int top = (row - m_top) * ROW_HEIGHT;
        // A row that starts inside the list is drawn even if it does not fit: at height 50, row 3
        // from the top starts at 45 and shows 5 pixels, though VisibleRows counts only 3.
        if (top >= m_bounds.Height())
            break;
        DrawRow(row, row == m_selected, picture,
                Rect::FromSize(0, top, m_bounds.Width(), ROW_HEIGHT));
    }
    Clear();
    AddFrame(picture);
    SetPosition(m_bounds.left, m_bounds.top, Z());
    SetVisible(true);
    Redraw().force_redraw = true;
}

void SkinnedListBox::DrawRow(int index, bool selected, Surface& device, const Rect& rect) {
    if (index < 0) {
        // An empty list shrinks itself to nothing at (0, 0).
        m_bounds = Rect{};
        SetPosition(0, 0, Z());
        SetVisible(false);
        return;
    }
    const std::string text = GetText(index);
    Surface row;
    const int back =
        SkinInt("ListBox/Colors", selected ? "ColorBkgroundSelected" : "ColorBkground", 0);
    const int colour = SkinInt("ListBox/Colors", selected ? "ColorTextSelected" : "ColorText", 0);
    // The selected row takes "Size", the others "SizeSelected".
    const int size = SkinInt("ListBox/Colors", selected ? "Size" : "SizeSelected", 0);
    row.Create(rect.Width(), rect.Height(), back);
    row.Clear();
    FontSpec font;
    font.SetFace(FACE);
    font.size = size;
    font.style = FontSpec::STYLE_BOLD;
    font.text_colour = colour;
    font.background_colour = back;
    SetDrawingFont(font);
    row.DrawText(text, 0, 0);
    device.Draw(row, rect.left, rect.top);
}

int SkinnedListBox::RowAt(int y) const {
    const int row = m_top + (y - static_cast<int>(Y())) / ROW_HEIGHT;
    // The test on y is needed because integer division rounds towards zero: 5 pixels above the
    // list would otherwise give the top row. With top 4 and the list at 100, y 131 gives 4 + 31 /
    // 15 = 6.
    return y >= Y() && row < GetCount() ? row : -1;
}

// Out-of-range rows leave the selection alone. The handler runs last and only on a real change, so
// it sees the new selection already in place.
void SkinnedListBox::Choose(int index) {
    if (index < 0 || index >= GetCount())
        return;
    const bool changed = index != m_selected;
    SetCurSel(index);
    Repaint();
    if (changed && m_on_select)
        m_on_select(index);
}

bool SkinnedListBox::MouseDown(int x, int y) {
    if (!ToolkitControl::MouseDown(x, y))
        return false;
    // A click below the last row gives -1, which Choose ignores, yet the click still counts as
    // handled.
    Choose(RowAt(y));
    return true;
}

void SkinnedListBox::OnDoubleClick(int, int y) {
    const int row = RowAt(y);
    if (row >= 0 && m_on_double_click)
        m_on_double_click(row);
}

void SkinnedListBox::OnWheel(int delta) {
    // A positive delta moves towards the first row, three rows a step. The selection does not
    // follow and may scroll out of view.
    SetTopIndex(m_top - delta * WHEEL_ROWS);
    Repaint();
}

void SkinnedListBox::SetFocusState(bool on) {
    ToolkitControl::SetFocusState(on);
}

bool SkinnedListBox::OnKey(int key_code, int) {
    const int last = GetCount() - 1;
    // A page is one row less than the visible count, so one row stays in sight as context; at
    // least one row is always moved.
    const int page = std::max(1, VisibleRows() - 1);
    const int current = m_selected;
    switch (key_code) {
    case KeyCode::DELETE: {
        const int index = m_selected;
        if (index < 0)
            return true;
        DeleteString(index);
        // DeleteString has cleared the selection, so this selects the row that moved up into the
        // gap. Deleting the last row leaves the index out of range and thus nothing selected.
        SetCurSel(index);
        Repaint();
        if (m_owner)
            m_owner->Invalidate(Rect{0, 0, m_owner->Width(), m_owner->Height()});
        return true;
    }
    case KeyCode::UP:
        // Without a selection the arrow keys start at row 0. On an empty list the index passed is
        // out of range here and in the cases below, so Choose does nothing, but the key is still
        // consumed.
        Choose(current < 0 ? 0 : std::max(0, current - 1));
        return true;
    case KeyCode::DOWN:
        Choose(current < 0 ? 0 : std::min(last, current + 1));
        return true;
    case KeyCode::HOME:
        Choose(0);
        return true;
    case KeyCode::END:
        Choose(last);
        return true;
    case KeyCode::PAGE_UP:
        Choose(std::max(0, (current < 0 ? 0 : current) - page));
        return true;
    case KeyCode::PAGE_DOWN:
        Choose(std::min(last, (current < 0 ? 0 : current) + page));
        return true;
    default:
        return false;
    }
}

} // namespace orvela
