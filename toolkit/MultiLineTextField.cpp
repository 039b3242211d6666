#include "toolkit/MultiLineTextField.h"

#include "platform/Events.h"
#include "platform/NativeWindow.h"
#include "platform/Platform.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "toolkit/ToolkitPlatform.h"

#include <algorithm>

namespace orvela {

// The toolkit platform's clipboard; empty while there is no platform.
class MultiLineTextField::PlatformClipboard final : public EditClipboard {
public:
    void SetText(std::string_view text) override {
        if (Platform* platform = ToolkitPlatform())
            platform->SetClipboardText(text);
    }
    std::string Text() override {
        Platform* platform = ToolkitPlatform();
        return platform ? platform->ClipboardText() : std::string();
    }
};

MultiLineTextField::MultiLineTextField(SpriteStage& owner, NativeWindow* window)
    : m_owner(owner), m_window(window), m_clipboard(std::make_unique<PlatformClipboard>()) {
    // A stage takes only pictures with a frame; the field starts as a hidden one.
    Surface placeholder;
    placeholder.Create(1, 1, 0);
    AddFrame(placeholder);
    SetVisible(false);
    m_widths.fill(-1);
}

MultiLineTextField::~MultiLineTextField() = default;

// [SECTION] Placement and font

void MultiLineTextField::SetBounds(const Rect& bounds) {
    m_bounds = bounds;
    if (bounds.IsEmpty()) {
        m_canvas = Surface();
        SetVisible(false);
        return;
    }
    m_canvas.Create(bounds.Width(), bounds.Height(), m_font.background_colour);
    ClpImage::Clear();
    AddFrame(m_canvas);
    SetPosition(bounds.left, bounds.top, Z());
    SetVisible(true);
    m_model.SetPageLines(VisibleLines());
    ScrollToCaret();
    Paint();
}

void MultiLineTextField::SetFont(const FontSpec& font) {
    m_font = font;
    m_widths.fill(-1);
    MeasureFont();
    m_model.SetPageLines(VisibleLines());
    ScrollToCaret();
    Paint();
}

void MultiLineTextField::MeasureFont() {
    SetDrawingFont(m_font);
    m_line_height = std::max(m_canvas.MeasureText("Xg").height, 1);
}

int MultiLineTextField::TextAreaWidth() const {
    return std::max(m_bounds.Width() - 2 * MARGIN_X, 0);
}

int MultiLineTextField::TextAreaHeight() const {
    return std::max(m_bounds.Height() - 2 * MARGIN_Y, 0);
}

int MultiLineTextField::VisibleLines() const {
    return std::max(TextAreaHeight() / m_line_height, 1);
}

int MultiLineTextField::CharacterWidth(unsigned char character) const {
    int& width = m_widths[character];
    if (width < 0) {
        SetDrawingFont(m_font);
        const char text[1] = {static_cast<char>(character)};
        width = Surface().MeasureText(std::string_view(text, 1)).width;
    }
    return width;
}

// Width of the text from index start to end, all on one line.
int MultiLineTextField::TextWidth(int start, int end) const {
    const std::string& text = m_model.Text();
    int width = 0;
    for (int at = start; at < end; ++at)
        width += CharacterWidth(static_cast<unsigned char>(text[static_cast<std::size_t>(at)]));
    return width;
}

// [SECTION] Content

void MultiLineTextField::SetText(std::string_view text, bool notify) {
    m_model.SetText(text);
    ScrollToCaret();
    Paint();
    if (notify)
        m_owner.OnControlChanged(this);
}

void MultiLineTextField::SetSelection(int start, int end) {
    m_model.SetSelection(start, end);
    ScrollToCaret();
    Paint();
}

void MultiLineTextField::AfterCommand(bool text_changed) {
    m_blink.Restart();
    ScrollToCaret();
    Paint();
    if (text_changed)
        m_owner.OnControlChanged(this);
}

// [SECTION] Scrolling

void MultiLineTextField::ClampTopLine() {
    const int last_top = std::max(LineCount() - VisibleLines(), 0);
    m_top_line = std::clamp(m_top_line, 0, last_top);
}

// The caret's line among the whole visible lines, and its column inside the
// text area; moving left shows a quarter of the area before the caret.
void MultiLineTextField::ScrollToCaret() {
    const int caret = m_model.Caret();
    const int line = m_model.LineOf(caret);
    if (line < m_top_line)
        m_top_line = line;
    else if (line >= m_top_line + VisibleLines())
        m_top_line = line - VisibleLines() + 1;
    ClampTopLine();
    const int caret_x = TextWidth(m_model.LineStart(line), caret);
    const int area_width = TextAreaWidth();
    if (caret_x < m_scroll_x)
        m_scroll_x = std::max(caret_x - area_width / 4, 0);
    else if (caret_x + CARET_WIDTH > m_scroll_x + area_width)
        m_scroll_x = caret_x + CARET_WIDTH - area_width;
    m_scroll_x = std::max(m_scroll_x, 0);
}

void MultiLineTextField::OnWheel(int delta) {
    m_top_line -= delta * WHEEL_LINES;
    ClampTopLine();
    Paint();
}

// [SECTION] Mouse

// The index nearest to a window point. A point above or below the text area
// counts as one line beyond it, so that a drag there scrolls line by line.
int MultiLineTextField::IndexAtPoint(int x, int y) const {
    const int offset_y = y - static_cast<int>(Y()) - MARGIN_Y;
    int line = m_top_line + (offset_y < 0 ? -1 : offset_y / m_line_height);
    line = std::clamp(line, m_top_line - 1, m_top_line + VisibleLines());
    line = std::clamp(line, 0, LineCount() - 1);
    const int target = x - static_cast<int>(X()) - MARGIN_X + m_scroll_x;
    int index = m_model.LineStart(line);
    const int end = m_model.LineEnd(line);
    int left = 0;
    for (; index < end; ++index) {
        const int width = CharacterWidth(
            static_cast<unsigned char>(m_model.Text()[static_cast<std::size_t>(index)]));
        if (target < left + width / 2)
            break;
        left += width;
    }
    return index;
}

bool MultiLineTextField::MouseDown(int x, int y) {
    if (!IsVisible() || !Contains(x, y))
        return false;
    m_model.MoveCaret(IndexAtPoint(x, y), false);
    m_dragging = true;
    m_drag_point = Point{x, y};
    m_drag_time = 0;
    if (m_window)
        m_window->CaptureMouse();
    AfterCommand(false);
    return true;
}

void MultiLineTextField::DragTo(int x, int y) {
    m_drag_point = Point{x, y};
    m_model.MoveCaret(IndexAtPoint(x, y), true);
    AfterCommand(false);
}

void MultiLineTextField::EndDrag() {
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_window)
        m_window->ReleaseMouse();
}

bool MultiLineTextField::HitHover(int x, int y, bool button_held) {
    if (m_dragging && button_held)
        DragTo(x, y);
    else if (m_dragging)
        EndDrag();
    return IsVisible() && Contains(x, y);
}

bool MultiLineTextField::MouseUp(int x, int y) {
    if (m_dragging) {
        DragTo(x, y);
        EndDrag();
    }
    return false;
}

// The window has just passed the press to MouseDown, which placed the caret.
void MultiLineTextField::OnDoubleClick(int x, int y) {
    EndDrag();
    m_model.SelectWordAt(IndexAtPoint(x, y));
    AfterCommand(false);
}

// [SECTION] Keyboard and focus

bool MultiLineTextField::OnKey(int key_code, int modifiers) {
    const TextCommand command = MultiLineEditModel::CommandForKey(key_code, modifiers);
    if (command == TextCommand::None)
        return false;
    const bool extend = (modifiers & MODIFIER_SHIFT) != 0;
    AfterCommand(m_model.Run(command, extend, *m_clipboard));
    return true;
}

void MultiLineTextField::OnChar(int character, int) {
    if (m_model.TypeCharacter(character))
        AfterCommand(true);
}

void MultiLineTextField::SetFocusState(bool on) {
    // The stage takes the focus from every focused control before it gives it
    // to the one pressed, so a drag that just began must outlive this.
    ToolkitControl::SetFocusState(on);
    m_blink.Restart();
    Paint();
}

void MultiLineTextField::Tick(int elapsed_ms) {
    ToolkitControl::Tick(elapsed_ms);
    const int top = static_cast<int>(Y()) + MARGIN_Y;
    if (m_dragging && (m_drag_point.y < top || m_drag_point.y >= top + TextAreaHeight())) {
        m_drag_time += elapsed_ms;
        if (m_drag_time >= DRAG_SCROLL_MS) {
            m_drag_time = 0;
            DragTo(m_drag_point.x, m_drag_point.y);
        }
    }
    if (!IsFocused())
        return;
    if (m_blink.Advance(elapsed_ms))
        Paint();
}

int MultiLineTextField::MillisecondsToNextChange() const {
    const int top = static_cast<int>(Y()) + MARGIN_Y;
    if (m_dragging && (m_drag_point.y < top || m_drag_point.y >= top + TextAreaHeight()))
        return RemainingTime(DRAG_SCROLL_MS, m_drag_time);
    const int caret = IsFocused() ? m_blink.MillisecondsToNextChange() : NO_DEADLINE;
    return SoonerDeadline(caret, ToolkitControl::MillisecondsToNextChange());
}

// [SECTION] Drawing

Rect MultiLineTextField::CaretRectInField() const {
    const int caret = m_model.Caret();
    const int line = m_model.LineOf(caret);
    const int x = MARGIN_X - m_scroll_x + TextWidth(m_model.LineStart(line), caret);
    const int y = MARGIN_Y + (line - m_top_line) * m_line_height;
    return Rect::FromSize(x, y, CARET_WIDTH, m_line_height);
}

bool MultiLineTextField::IsCaretShown() const {
    if (!IsFocused() || !m_blink.IsOn() || m_model.HasSelection() || m_canvas.IsEmpty())
        return false;
    const Rect caret = CaretRectInField();
    return caret.left >= 0 && caret.right <= m_bounds.Width() && caret.top >= 0 &&
           caret.bottom <= m_bounds.Height();
}

Rect MultiLineTextField::CaretRect() const {
    if (!IsCaretShown())
        return Rect{};
    const Rect caret = CaretRectInField();
    return Rect::FromSize(caret.left + m_bounds.left, caret.top + m_bounds.top, caret.Width(),
                          caret.Height());
}

void MultiLineTextField::Paint() {
    if (m_canvas.IsEmpty())
        return;
    // The font may have come before the text platform did.
    if (m_line_height <= 1)
        MeasureFont();
    const int width = m_canvas.Width();
    const int height = m_canvas.Height();
    m_canvas.FillRect(m_canvas.Bounds(), m_font.background_colour);
    ClampTopLine();
    // The selection shows only while the field has the focus.
    const auto selection =
        IsFocused() ? m_model.Selection() : std::pair{m_model.Caret(), m_model.Caret()};
    m_canvas.BeginText();
    for (int line = m_top_line; line < LineCount(); ++line) {
        const int y = MARGIN_Y + (line - m_top_line) * m_line_height;
        if (y >= height)
            break;
        PaintLine(line, y, selection);
    }
    m_canvas.EndText();
    // Text scrolled sideways or cut at the bottom stays out of the margins.
    m_canvas.FillRect(Rect{0, 0, MARGIN_X, height}, m_font.background_colour);
    m_canvas.FillRect(Rect{width - MARGIN_X, 0, width, height}, m_font.background_colour);
    m_canvas.FillRect(Rect{0, 0, width, MARGIN_Y}, m_font.background_colour);
    m_canvas.FillRect(Rect{0, height - MARGIN_Y, width, height}, m_font.background_colour);
    if (IsCaretShown())
        m_canvas.FillRect(CaretRectInField(), m_font.text_colour);
    Redraw().force_redraw = true;
}

// One line in up to three parts: before, inside and after the selection. A
// selected line break shows as a block of a blank's width.
void MultiLineTextField::PaintLine(int line, int y, std::pair<int, int> selection) {
    FontSpec selected_font = m_font;
    std::swap(selected_font.text_colour, selected_font.background_colour);
    const std::string_view text = m_model.Text();
    const int start = m_model.LineStart(line);
    const int end = m_model.LineEnd(line);
    const int cuts[] = {start, std::clamp(selection.first, start, end),
                        std::clamp(selection.second, start, end), end};
    int x = MARGIN_X - m_scroll_x;
    for (int part = 0; part < 3; ++part) {
        if (cuts[part] >= cuts[part + 1])
            continue;
        SetDrawingFont(part == 1 ? selected_font : m_font);
        // Drawing takes y one greater than the top row.
        m_canvas.DrawText(text.substr(static_cast<std::size_t>(cuts[part]),
                                      static_cast<std::size_t>(cuts[part + 1] - cuts[part])),
                          x, y + 1);
        x += TextWidth(cuts[part], cuts[part + 1]);
    }
    if (end < m_model.Length() && selection.first <= end && end < selection.second)
        m_canvas.FillRect(Rect::FromSize(x, y, CharacterWidth(' '), m_line_height),
                          m_font.text_colour);
}

} // namespace orvela
