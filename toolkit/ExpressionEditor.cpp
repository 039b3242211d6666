/*
 * Edits one line of text on a sprite stage, from keys, mouse and program calls through to the
 * drawn picture. Input goes to the edit model first and then into Changed, which records, notifies
 * and redraws. Draw splits the text into font runs, measures them into m_edges, scrolls, paints
 * and places the caret sprite, in that order, because each step uses the result of the one before.
 * Mouse positions are looked up in those same edges, so they refer to the text as last drawn. A
 * drag past either edge leaves a scroll flag set, and Tick moves the view on from there.
 */
#include "toolkit/ExpressionEditor.h"

#include "platform/NativeWindow.h"
#include "platform/Platform.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"

#include <algorithm>

namespace orvela {

// The desktop clipboard as the edit model sees it.
class ExpressionEditor::PlatformClipboard final : public EditClipboard {
public:
    // Only a reference is kept, so the platform must outlive the editor that owns this clipboard.
    explicit PlatformClipboard(Platform& platform) : m_platform(platform) {}
    void SetText(std::string_view text) override { m_platform.SetClipboardText(text); }
    std::string Text() override { return m_platform.ClipboardText(); }

private:
    Platform& m_platform;
};

ExpressionEditor::ExpressionEditor(Platform& platform, SpriteStage& owner, NativeWindow* window)
    : m_owner(owner), m_window(window), m_clipboard(std::make_unique<PlatformClipboard>(platform)) {
}

// Defined here because the unique_ptr member needs the complete PlatformClipboard, which the
// header only declares.
ExpressionEditor::~ExpressionEditor() = default;

// [SECTION] Placement and fonts

void ExpressionEditor::Attach(int x, int y, int width, int height, double background_depth) {
    // Negative sizes become 0, which also keeps the upper bound of the clamps in TextAreaWidth and
    // TextAreaHeight from falling below their lower bound.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Drops the frames of an earlier Attach, so that attaching again replaces the text picture.
    // Margins and fonts are read here, so they must be set beforehand.
    ClpImage::Clear();
    m_text.Create(TextAreaWidth(), TextAreaHeight(), m_default_font.background_colour);
    m_text.SetOffset(m_margin_left, m_margin_top);
    AddFrame(m_text);
    SetPosition(x, y, background_depth - 1000);
    // The caret is created on the first Attach only and handed to the stage; m_caret is a plain
    // pointer to it. The bar starts one pixel high, and UpdateCaret rebuilds it to the height of
    // the text area.
    if (m_caret == nullptr) {
        auto caret = std::make_unique<ClpImage>();
        Surface bar;
        bar.Create(CARET_WIDTH, 1, m_default_font.text_colour);
        caret->AddFrame(bar);
        m_caret = m_owner.AddSprite(std::move(caret));
        m_owner.SortByDepth();
    }
    Draw();
}

void ExpressionEditor::SetMargins(int left, int top, int right, int bottom) {
    m_margin_left = left;
    m_margin_top = top;
    m_margin_right = right;
    m_margin_bottom = bottom;
}

// Only stores the fonts. Widths measured with the old ones are dropped later, when CharacterWidth
// finds that the font at the same address has changed.
void ExpressionEditor::SetFonts(const FontSpec& default_font, const FontSpec& selection_font) {
    m_default_font = default_font;
    m_selection_font = selection_font;
}

// Does not draw; the runs take effect at the next Draw and stay in use until they are replaced.
void ExpressionEditor::SetRuns(std::vector<EditorRun> runs) {
    m_runs = std::move(runs);
}

// Margins come from the skin: absurd ones must neither overflow nor make the
// text a picture larger than its field.
int ExpressionEditor::TextAreaWidth() const {
    // The sum is done in 64 bits, so large margins cannot overflow it. A width of 100 with margins
    // 5 and 3 gives 92; margins of 80 and 80 give -60, clamped to 0; two margins of -10 give 120,
    // clamped to 100.
    const long long width = static_cast<long long>(m_width) - m_margin_left - m_margin_right;
    return static_cast<int>(std::clamp<long long>(width, 0, m_width));
}

int ExpressionEditor::TextAreaHeight() const {
    const long long height = static_cast<long long>(m_height) - m_margin_top - m_margin_bottom;
    return static_cast<int>(std::clamp<long long>(height, 0, m_height));
}

// [SECTION] Editing

void ExpressionEditor::SetText(std::string_view text, bool refresh, bool notify) {
    m_model.Reset();
    // The range 0 to -1 stands for the whole text, as in InsertFunction, where the replacement
    // already contains the old text.
    m_model.SelectRange(0, -1);
    Insert(text, refresh, notify);
}

void ExpressionEditor::Insert(std::string_view text, bool refresh, bool notify) {
    m_model.Insert(text);
    m_model.RecordTextChange();
    // RecordTextChange has just stored the step, so Changed must not record a second one.
    Changed(refresh, notify, false);
}

void ExpressionEditor::SelectRange(int a, int b, bool refresh, bool notify) {
    m_model.SelectRange(a, b);
    Changed(refresh, notify, true);
}

// Neither records an undo step nor notifies the stage.
void ExpressionEditor::Clear(bool redraw) {
    m_model.Reset();
    if (redraw) {
        Draw();
    }
}

void ExpressionEditor::Changed(bool refresh, bool notify, bool record) {
    // Editing restarts the caret's time awake, whatever the three flags say.
    m_blink.KeepAwake();
    if (record) {
        m_model.Record();
    }
    // Notification needs refresh as well: notify alone sends nothing. It comes before Draw, so an
    // owner that answers by calling SetRuns gets its new colours in this same draw.
    if (refresh && notify) {
        m_owner.OnControlChanged(this);
    }
    if (refresh) {
        Draw();
    }
}

void ExpressionEditor::InsertFunction(std::string_view name) {
    const int start = m_model.SelectionStart();
    const int end = m_model.SelectionEnd();
    const int caret = m_model.Caret();
    // The name and its opening bracket are put before the old characters, so positions move right
    // by this much: 4 for 'sin'.
    const int shift = static_cast<int>(name.size()) + 1;
    std::string text = m_model.Text();
    if (start == end) {
        text = std::string(name) + "(" + text + ")";
    } else {
        // The closing bracket goes in first because inserting at start would shift end. With '2'
        // selected in '2+3' (0 to 1), the text becomes '2)+3' and then 'sin(2)+3', and the
        // selection moves to 4 to 5.
        text.insert(static_cast<std::size_t>(end), ")");
        text.insert(static_cast<std::size_t>(start), std::string(name) + "(");
    }
    m_model.SelectRange(0, -1);
    m_model.Insert(text);
    if (start == end) {
        m_model.SelectRange(caret + shift, caret + shift);
    } else {
        m_model.SelectRange(start + shift, end + shift);
    }
    m_model.SetAnchor(m_model.SelectionEnd());
    m_model.RecordTextChange();
    // SetFocus draws once by itself; Changed then notifies the stage and draws again with any runs
    // it has set.
    SetFocus(true);
    Changed(true, true, false);
}

void ExpressionEditor::RememberRecent(std::vector<std::string>& list, std::string_view name) {
    constexpr std::size_t MAX_KEPT = 9;
    auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end()) {
        // Moves the found entry to the front and shifts those before it back by one, keeping their
        // order: a, b, c with c found becomes c, a, b. The size stays the same, so no trimming is
        // needed.
        std::rotate(list.begin(), found, found + 1);
        return;
    }
    list.insert(list.begin(), std::string(name));
    // One entry was added, so dropping the last one is enough to get a list of nine back to nine.
    if (list.size() > MAX_KEPT) {
        list.pop_back();
    }
}

bool ExpressionEditor::KeyDown(int key_code, int modifiers) {
    bool consumed = false;
    EditCommand command = ExpressionEditModel::CommandForKey(key_code, modifiers, consumed);
    // An edit that Run reports as without effect causes no undo step, notification or redraw. The
    // key's consumed state is returned either way.
    if (command != EditCommand::None && m_model.Run(command, modifiers, *m_clipboard)) {
        Changed(true, true, true);
    }
    return consumed;
}

void ExpressionEditor::Character(int code, int) {
    if (m_model.TypeCharacter(code)) {
        Changed(true, true, true);
    }
}

void ExpressionEditor::SetFocus(bool on) {
    m_has_focus = on;
    SetFocused(on);
    // Focus changes more than the caret: RunsToDraw shows the selection font only while focused,
    // so the text must be redrawn too.
    m_blink.Restart();
    Draw();
}

// [SECTION] Mouse

// The index before which the caret goes for a pointer at x (element
// coordinates); sets the scroll flags when x lies beyond an edge.
int ExpressionEditor::PositionAt(int x) {
    x -= m_margin_left;
    m_scroll_left = x < 0;
    m_scroll_right = x > TextAreaWidth();
    // Left of the area the first visible index is returned; the step further left is taken by
    // Tick, at its own pace.
    if (m_scroll_left) {
        return m_first_visible;
    }
    return IndexAtTextX(std::min(x, TextAreaWidth()));
}

// The first index, from the first visible character on, whose right edge lies
// at or beyond x (text-area coordinates).
int ExpressionEditor::IndexAtTextX(int x) const {
    const int origin = EdgeBefore(m_first_visible);
    int index = m_first_visible;
    // With edges 10, 20, 30 and nothing scrolled, x = 12 passes the first edge and gives index 1,
    // while x = 10 still gives 0. Beyond the last character the result is the text length.
    while (index < static_cast<int>(m_edges.size()) && m_edges[index] - origin < x) {
        ++index;
    }
    return index;
}

void ExpressionEditor::MousePress(int x, int y) {
    (void)y;
    SetFocus(true);
    int position = PositionAt(x);
    if (m_window != nullptr) {
        // With capture, moves and the release still arrive when the pointer leaves the window
        // during a drag.
        m_window->CaptureMouse();
    }
    // The anchor is the fixed end of the selection; MouseMove, MouseRelease and Tick select from
    // the current position back to it.
    m_model.SetAnchor(position);
    m_dragging = true;
    SelectRange(position, position, true, true);
}

void ExpressionEditor::MouseMove(int x, int) {
    if (!m_dragging) {
        return;
    }
    int position = PositionAt(x);
    m_model.SetCaret(position);
    m_model.SelectRange(position, m_model.Anchor());
    // Set again after SelectRange so that the caret ends at the pointer, whichever side of the
    // anchor that is.
    m_model.SetCaret(position);
    Changed(true, true, true);
}

void ExpressionEditor::MouseRelease(int x, int) {
    if (!m_dragging) {
        return;
    }
    int position = PositionAt(x);
    // Must follow PositionAt, which sets these flags afresh from x.
    m_scroll_left = m_scroll_right = false;
    m_dragging = false;
    if (m_window != nullptr) {
        m_window->ReleaseMouse();
    }
    m_model.SelectRange(position, m_model.Anchor());
    m_model.SetCaret(position);
    Changed(true, true, true);
}

bool ExpressionEditor::HitHover(int x, int y, bool button_held) {
    // A drag goes on outside the control too, so this comes before and apart from the Contains
    // test.
    if (m_dragging && button_held) {
        MouseMove(x - static_cast<int>(X()), y - static_cast<int>(Y()));
    }
    return Contains(x, y);
}

bool ExpressionEditor::MouseDown(int x, int y) {
    if (!Contains(x, y)) {
        return false;
    }
    MousePress(x - static_cast<int>(X()), y - static_cast<int>(Y()));
    return true;
}

bool ExpressionEditor::MouseUp(int x, int y) {
    // Passed on wherever the pointer is, so that a drag can end outside the field; MouseRelease
    // ignores it when no drag is running.
    MouseRelease(x - static_cast<int>(X()), y - static_cast<int>(Y()));
    return false;
}

bool ExpressionEditor::OnKey(int key_code, int modifiers) {
    return KeyDown(key_code, modifiers);
}

void ExpressionEditor::OnChar(int character, int modifiers) {
    Character(character, modifiers);
}

void ExpressionEditor::SetFocusState(bool on) {
    // An unchanged state is skipped, since SetFocus would restart the blink and redraw.
    if (on != m_has_focus) {
        SetFocus(on);
    }
}

void ExpressionEditor::Tick(int elapsed_ms) {
    ClpImage::Tick(elapsed_ms);
    if (m_dragging && (m_scroll_left || m_scroll_right)) {
        m_scroll_time += elapsed_ms;
        // Takes one step per tick at most and discards the excess: 70 ms at once still scrolls a
        // single character.
        if (m_scroll_time >= SCROLL_STEP_MS) {
            m_scroll_time = 0;
            if (m_scroll_left && m_first_visible > 0) {
                int position = m_first_visible - 1;
                m_first_visible = position;
                m_model.SetCaret(position);
                m_model.SelectRange(position, m_model.Anchor());
                m_model.SetCaret(position);
                // Changed draws at once, so m_edges and the scroll position are up to date before
                // the next step.
                Changed(true, true, true);
            } else if (m_scroll_right &&
                       EdgeBefore(m_model.Length()) - EdgeBefore(m_first_visible) >
                           TextAreaWidth()) {
                ++m_first_visible;
                int position =
                    std::min(PositionAt(m_margin_left + TextAreaWidth()), m_model.Length());
                // PositionAt was asked for exactly the right edge, which does not count as beyond
                // it, and so cleared the flag. Without setting it again the scrolling would stop
                // after one step.
                m_scroll_right = true;
                m_model.SelectRange(position, m_model.Anchor());
                m_model.SetCaret(position);
                Changed(true, true, true);
            }
        }
    } else {
        m_scroll_time = 0;
    }
    if (m_blink.Advance(elapsed_ms))
        UpdateCaret();
}

int ExpressionEditor::MillisecondsToNextChange() const {
    if (m_dragging && (m_scroll_left || m_scroll_right))
        return RemainingTime(SCROLL_STEP_MS, m_scroll_time);
    // A caret outside the window (the bar hides the field below its edge)
    // blinks unseen and need not wake it.
    const bool seen =
        X() < m_owner.Width() && Y() < m_owner.Height() && X() + Width() > 0 && Y() + Height() > 0;
    // A selection hides the caret, so there is no blink to wake up for.
    const int caret = m_has_focus && seen && !m_model.HasSelection()
                          ? m_blink.MillisecondsToNextChange()
                          : NO_DEADLINE;
    return SoonerDeadline(caret, ClpImage::MillisecondsToNextChange());
}

// [SECTION] Measuring and drawing

int ExpressionEditor::CharacterWidth(const FontSpec& font, unsigned char character) {
    auto known = m_width_fonts.find(&font);
    // The cache is keyed by the font's address, and a font can be overwritten in place, as
    // SetFonts does. The stored copy reveals that and resets the widths to -1, meaning not
    // measured yet.
    if (known == m_width_fonts.end() || !(known->second == font)) {
        m_width_fonts[&font] = font;
        m_widths[&font].fill(-1);
    }
    short& width = m_widths[&font][character];
    if (width < 0) {
        SetDrawingFont(font);
        char text[1] = {static_cast<char>(character)};
        width = static_cast<short>(m_text.MeasureText(std::string_view(text, 1)).width);
    }
    return width;
}

int ExpressionEditor::EdgeBefore(int index) const {
    // An index past the end gives the last edge: with edges 8 and 15, index 1 gives 8 and index 5
    // gives 15.
    if (index <= 0 || m_edges.empty()) {
        return 0;
    }
    return m_edges[std::min(index, static_cast<int>(m_edges.size())) - 1];
}

// Whole text in the default font when there are no runs; with a focused
// selection, the selected parts of every run take the selection font.
std::vector<EditorRun> ExpressionEditor::RunsToDraw() const {
    const int length = m_model.Length();
    std::vector<EditorRun> runs = m_runs;
    // Runs may be older than the text. Characters added beyond the last run get a run in the
    // default font, so the tail is still measured and drawn.
    if (runs.empty() || runs.back().end < length) {
        runs.push_back(EditorRun{runs.empty() ? 0 : runs.back().end, length, &m_default_font});
    }
    const int start = m_model.SelectionStart();
    const int end = m_model.SelectionEnd();
    if (start == end || !m_has_focus) {
        return runs;
    }
    std::vector<EditorRun> split;
    for (const EditorRun& run : runs) {
        // The selection is clamped into the run, giving up to three pieces. Run 0 to 5 with 2 to 4
        // selected gives 0-2, 2-4 and 4-5; a run outside the selection gives one piece in its own
        // font, and the empty pieces are dropped.
        int cuts[] = {run.start, std::clamp(start, run.start, run.end),
                      std::clamp(end, run.start, run.end), run.end};
        for (int i = 0; i < 3; ++i) {
            if (cuts[i] < cuts[i + 1]) {
                bool selected = i == 1;
                split.push_back(
                    EditorRun{cuts[i], cuts[i + 1], selected ? &m_selection_font : run.font});
            }
        }
    }
    return split;
}

void ExpressionEditor::Measure(const std::vector<EditorRun>& runs) {
    const std::string& text = m_model.Text();
    m_edges.assign(text.size(), 0);
    int x = 0;
    int index = 0;
    for (const EditorRun& run : runs) {
        // Starting at index counts characters shared by overlapping runs once, and the test
        // against the text size stops runs that reach past the end.
        for (int i = std::max(run.start, index); i < run.end && i < static_cast<int>(text.size());
             ++i) {
            x += CharacterWidth(*run.font, static_cast<unsigned char>(text[i]));
            m_edges[i] = x;
            index = i + 1;
        }
    }
}

// Keeps the caret inside the text area, and the text's end at the right edge
// when scrolled text would leave needless space there.
void ExpressionEditor::Scroll() {
    const int area_width = TextAreaWidth();
    const int caret = std::clamp(m_model.Caret(), 0, m_model.Length());
    m_first_visible = std::min(m_first_visible, m_model.Length());
    if (caret < m_first_visible) {
        m_first_visible = caret;
    } else if (EdgeBefore(caret) - EdgeBefore(m_first_visible) > area_width) {
        // With characters 10 wide, an area of 35 and the caret at edge 60, the first visible index
        // moves from 0 to 3, leaving the caret at 30.
        while (m_first_visible < caret &&
               EdgeBefore(caret) - EdgeBefore(m_first_visible) >= area_width) {
            ++m_first_visible;
        }
    }
    const int end = EdgeBefore(m_model.Length());
    // When the visible rest fills less than three quarters of the area, the smallest start at
    // which the text's end still fits is taken. This only moves the view left, and the caret,
    // never beyond the end, stays inside.
    if (m_first_visible != 0 && end - EdgeBefore(m_first_visible) < 0.75 * area_width) {
        int first = 0;
        while (first < m_first_visible && end - EdgeBefore(first) >= area_width) {
            ++first;
        }
        m_first_visible = first;
    }
}

void ExpressionEditor::Draw() {
    // The surface is empty before Attach or when the margins leave no room, so edits made then
    // change the model without drawing.
    if (m_text.IsEmpty()) {
        return;
    }
    std::vector<EditorRun> runs = RunsToDraw();
    Measure(runs);
    Scroll();
    m_text.FillRect(m_text.Bounds(), m_default_font.background_colour);
    const int origin = EdgeBefore(m_first_visible);
    const int area_width = TextAreaWidth();
    const std::string& text = m_model.Text();
    m_text.BeginText();
    for (const EditorRun& run : runs) {
        int x = EdgeBefore(run.start) - origin;
        // Skips empty runs and those wholly outside the visible part.
        if (run.end <= run.start || x >= area_width || EdgeBefore(run.end) - origin <= 0) {
            continue;
        }
        SetDrawingFont(*run.font);
        // Drawing takes y one greater than the top row.
        m_text.DrawText(std::string_view(text).substr(run.start, run.end - run.start), x, 1);
    }
    m_text.EndText();
    Redraw().force_redraw = true;
    UpdateCaret();
}

void ExpressionEditor::UpdateCaret() {
    if (m_caret == nullptr) {
        return;
    }
    const bool shown = m_has_focus && !m_model.HasSelection() && m_blink.IsOn();
    Surface* bar = m_caret->Frame(0);
    if (bar != nullptr && bar->Height() != TextAreaHeight()) {
        m_caret->Clear();
        Surface fresh;
        fresh.Create(CARET_WIDTH, TextAreaHeight(), m_default_font.text_colour);
        m_caret->AddFrame(fresh);
    }
    // The caret is shown only without a selection, when the selection start is the caret's place.
    const int x = EdgeBefore(m_model.SelectionStart()) - EdgeBefore(m_first_visible);
    m_caret->SetPosition(X() + m_margin_left + x, Y() + m_margin_top, Z() - 1);
    m_caret->SetVisible(shown && x >= 0 && x <= TextAreaWidth());
}

} // namespace orvela
