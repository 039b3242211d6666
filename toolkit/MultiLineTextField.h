#pragma once
// A multi-line text field on a window's stage: it shows the text of its edit
// model in one font (the selection in the font's colours swapped), draws its own
// blinking caret, scrolls to keep the caret in view (lines are not wrapped; long
// lines scroll sideways), and turns keys, characters, mouse presses, drags,
// double clicks and the wheel into model commands. Every change of the text by
// the user reaches the window through the stage's OnControlChanged. The clipboard
// is the toolkit platform's. The owner places it (SetBounds) and gives its font.

#include "platform/Geometry.h"
#include "skin/FontSpec.h"
#include "skin/Surface.h"
#include "toolkit/CaretBlink.h"
#include "toolkit/MultiLineEditModel.h"
#include "toolkit/ToolkitControl.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace orvela {

class NativeWindow;
class SpriteStage;

class MultiLineTextField : public ToolkitControl {
public:
    static constexpr int CARET_WIDTH = 2;
    static constexpr int CARET_BLINK_MS = CaretBlink::INTERVAL_MS;
    // How often a drag beyond the top or bottom edge scrolls one more line.
    static constexpr int DRAG_SCROLL_MS = 50;
    static constexpr int WHEEL_LINES = 3;
    // Room between the field's edges and its text.
    static constexpr int MARGIN_X = 2;
    static constexpr int MARGIN_Y = 1;

    // The window may be null (no mouse capture then).
    explicit MultiLineTextField(SpriteStage& owner, NativeWindow* window = nullptr);
    ~MultiLineTextField() override;

    // --- Placement and look ---
    // Window coordinates; an empty rectangle hides the field.
    void SetBounds(const Rect& bounds);
    Rect BoundsRect() const { return m_bounds; }
    // Face, size and style of the text; its text and background colours paint
    // the field, swapped for the selection.
    void SetFont(const FontSpec& font);
    const FontSpec& Font() const { return m_font; }

    // --- Content ---
    std::string GetText() const { return m_model.Text(); }
    // Text from the program ("\r\n" and "\r" become "\n"); the caret and the
    // selection stay where they were, within the new text. It is not an undo
    // step, and the owner hears of it only when notify is set.
    void SetText(std::string_view text, bool notify);
    // (start, end) in order; equal without a selection.
    std::pair<int, int> GetSelection() const { return m_model.Selection(); }
    // Selects from start to end (-1: the end of the text); the caret goes to end.
    void SetSelection(int start, int end);
    int LineCount() const { return m_model.LineCount(); }

    // --- View (for the owner's layout and tests) ---
    int TopLine() const { return m_top_line; }
    int ScrollX() const { return m_scroll_x; }
    // Pixel height of one line of the font (at least 1).
    int LineHeight() const { return m_line_height; }
    // Whole lines that fit in the field (at least 1).
    int VisibleLines() const;
    // Where the caret is drawn now, in window coordinates; empty when hidden
    // (no focus, a selection, the blink's off phase, or scrolled out of view).
    Rect CaretRect() const;
    const MultiLineEditModel& Model() const { return m_model; }

    // --- Control ---
    bool HitHover(int x, int y, bool button_held) override;
    bool MouseDown(int x, int y) override;
    bool MouseUp(int x, int y) override;
    // Enter breaks the line here: the window hands it over before it would
    // swallow it. True for every key the field uses.
    bool OnKey(int key_code, int modifiers) override;
    // Characters 32..255; control characters (such as the "\r" of Enter) are
    // left to OnKey.
    void OnChar(int character, int modifiers) override;
    void SetFocusState(bool on) override;
    void Tick(int elapsed_ms) override;
    // The caret's next blink while focused; every tick while a drag scrolls.
    int MillisecondsToNextChange() const override;
    void OnDoubleClick(int x, int y) override;
    void OnWheel(int delta) override;

private:
    class PlatformClipboard;

    int TextAreaWidth() const;
    int TextAreaHeight() const;
    int CharacterWidth(unsigned char character) const;
    int TextWidth(int start, int end) const;
    void MeasureFont();
    int IndexAtPoint(int x, int y) const;
    void DragTo(int x, int y);
    void EndDrag();
    void ClampTopLine();
    void ScrollToCaret();
    // The end of every command: caret shown, scrolled into view, drawn, and the
    // owner told when the text changed.
    void AfterCommand(bool text_changed);
    void Paint();
    void PaintLine(int line, int y, std::pair<int, int> selection);
    // The caret's place in the field's picture, shown or not.
    Rect CaretRectInField() const;
    bool IsCaretShown() const;

    SpriteStage& m_owner;
    NativeWindow* m_window;
    std::unique_ptr<PlatformClipboard> m_clipboard;
    MultiLineEditModel m_model;
    Rect m_bounds;
    Surface m_canvas;
    FontSpec m_font;
    // Character widths in the font, measured as characters are met (-1: not yet).
    mutable std::array<int, 256> m_widths{};
    int m_line_height = 1;
    int m_top_line = 0;
    int m_scroll_x = 0;
    bool m_dragging = false;
    Point m_drag_point;
    int m_drag_time = 0;
    CaretBlink m_blink;
};

} // namespace orvela
