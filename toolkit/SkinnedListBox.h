#pragma once
// The list of the history panel: one column of 8-bit strings in rows of 15
// pixels, single selection, keyboard (Up, Down, Home, End, Page Up, Page Down,
// Delete), mouse selection, double click and wheel scrolling. It lives on its
// window's stage as a control and paints its rows into its own picture in the
// colours and sizes of the skin node "ListBox/Colors", read at every paint. The
// owner places it (SetBounds) and keeps any data parallel to the rows.

#include "platform/Geometry.h"
#include "toolkit/ToolkitControl.h"

#include <functional>
#include <string>
#include <vector>

namespace orvela {

class SpriteStage;
class Surface;

class SkinnedListBox : public ToolkitControl {
public:
    static constexpr int ROW_HEIGHT = 15;
    static constexpr int WHEEL_ROWS = 3;
    static constexpr const char* FACE = "Courier New";

    // The stage is the window it paints for; it is repainted after a Delete.
    explicit SkinnedListBox(SpriteStage* owner = nullptr);

    // --- Rows ---
    int AddString(std::string text);
    // Inserts before index (at the end for -1 or past the end); returns the index.
    int InsertString(int index, std::string text);
    bool DeleteString(int index);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // The row's text; empty out of range.
    std::string GetText(int index) const;
    // -1 when no row is selected.
    int GetCurSel() const { return m_selected; }
    // Selects the row (-1 or out of range: no selection) and scrolls it into view.
    void SetCurSel(int index);
    int TopIndex() const { return m_top; }
    void SetTopIndex(int index);

    // --- Placement and painting ---
    // Window coordinates of the list; an empty rectangle hides it.
    void SetBounds(const Rect& bounds);
    Rect BoundsRect() const { return m_bounds; }
    // Rows that fit in the list's height (at least 1).
    int VisibleRows() const;
    // Paints every visible row again (or applies the empty-list rule).
    void Repaint();
    // Paints one row into the device; a row below 0 (an empty list) shrinks the
    // list to nothing at (0, 0) instead.
    void DrawRow(int index, bool selected, Surface& device, const Rect& rect);

    // --- Notifications to the owner ---
    void SetSelectionHandler(std::function<void(int)> handler) { m_on_select = std::move(handler); }
    void SetDoubleClickHandler(std::function<void(int)> handler) {
        m_on_double_click = std::move(handler);
    }

    // --- Control ---
    bool MouseDown(int x, int y) override;
    bool OnKey(int key_code, int modifiers) override;
    void SetFocusState(bool on) override;
    void OnDoubleClick(int x, int y) override;
    void OnWheel(int delta) override;

private:
    int RowAt(int y) const;
    void Choose(int index);
    void ScrollIntoView();

    SpriteStage* m_owner;
    std::vector<std::string> m_rows;
    int m_selected = -1;
    int m_top = 0;
    Rect m_bounds;
    std::function<void(int)> m_on_select;
    std::function<void(int)> m_on_double_click;
};

} // namespace orvela
