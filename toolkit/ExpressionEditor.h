#pragma once
// The one-line expression editor on a window's sprite stage: a control that
// shows the edit model's text in coloured runs over the edit-field background,
// scrolls horizontally to keep the caret visible, selects with the mouse
// (scrolling automatically past either edge) and draws its own blinking caret.
// Text changes reach the window through the stage's OnControlChanged. The
// colouring comes from outside (SetRuns); the editor does not analyse.

#include "skin/FontSpec.h"
#include "skin/StageControl.h"
#include "toolkit/CaretBlink.h"
#include "toolkit/ExpressionEditModel.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvela {

class NativeWindow;
class Platform;
class SpriteStage;

struct EditorRun {
    int start = 0;
    int end = 0;
    const FontSpec* font = nullptr;
};

class ExpressionEditor : public StageControl {
public:
    static constexpr int CARET_WIDTH = 2;
    static constexpr int CARET_BLINK_MS = CaretBlink::INTERVAL_MS;
    static constexpr int CARET_BLINK_TIMEOUT_MS = CaretBlink::TIMEOUT_MS;
    static constexpr int SCROLL_STEP_MS = 30;

    // The window may be null (no mouse capture then).
    ExpressionEditor(Platform& platform, SpriteStage& owner, NativeWindow* window);
    ~ExpressionEditor() override;

    // Lies over the background element at (x, y) of this size, one step in front
    // of its depth; the text area is the size minus the margins.
    void Attach(int x, int y, int width, int height, double background_depth);
    void SetMargins(int left, int top, int right, int bottom);
    void SetFonts(const FontSpec& default_font, const FontSpec& selection_font);
    // Runs covering the text; fonts must outlive the editor's next draw.
    void SetRuns(std::vector<EditorRun> runs);
    void SetAcceptedCharacters(std::string characters) {
        m_model.SetAcceptedCharacters(std::move(characters));
    }

    std::string GetText() const { return m_model.Text(); }
    // Text from the program; each change it makes is an undo step of its own.
    // SetText empties the undo ring first; its text is then the first step.
    void SetText(std::string_view text, bool refresh, bool notify);
    void Insert(std::string_view text, bool refresh, bool notify);
    void SelectRange(int a, int b, bool refresh, bool notify);
    std::pair<int, int> GetSelection() const {
        return {m_model.SelectionStart(), m_model.SelectionEnd()};
    }
    void Clear(bool redraw);
    void SetFocus(bool on);
    bool HasFocus() const { return m_has_focus; }
    // Key press; true when consumed (the key goes no further).
    bool KeyDown(int key_code, int modifiers);
    void Character(int code, int modifiers);
    void MousePress(int x, int y);
    void MouseMove(int x, int y);
    void MouseRelease(int x, int y);

    // Wraps the selection, or the whole text when nothing is selected, in a call
    // of the function: 'sin' on '2+3' gives 'sin(2+3)'. The old selection (or
    // caret) stays on the same characters; the editor takes the focus.
    void InsertFunction(std::string_view name);
    // Puts a name at the front of a recently-used list: an equal entry moves
    // there; a new one is added and the list then keeps at most 9 names.
    static void RememberRecent(std::vector<std::string>& list, std::string_view name);

    // The end of every edit: record an undo step, notify, draw.
    void Changed(bool refresh, bool notify, bool record);
    void Draw();

    const ExpressionEditModel& Model() const { return m_model; }
    ExpressionEditModel& Model() { return m_model; }
    int FirstVisible() const { return m_first_visible; }
    // Right edge of each character, from the text's start, as last measured.
    const std::vector<int>& CharacterEdges() const { return m_edges; }
    int TextAreaWidth() const;
    int TextAreaHeight() const;
    // The caret picture on the stage (for tests).
    const ClpImage* CaretPicture() const { return m_caret; }
    const Surface& TextSurface() const { return m_text; }

    // StageControl and ClpImage behaviour.
    bool HitHover(int x, int y, bool button_held) override;
    bool MouseDown(int x, int y) override;
    bool MouseUp(int x, int y) override;
    bool OnKey(int key_code, int modifiers) override;
    void OnChar(int character, int modifiers) override;
    void SetFocusState(bool on) override;
    void Tick(int elapsed_ms) override;
    // The caret's next blink while focused; every tick while a drag scrolls.
    int MillisecondsToNextChange() const override;

private:
    class PlatformClipboard;

    int EdgeBefore(int index) const;
    int PositionAt(int x);
    int IndexAtTextX(int x) const;
    void Measure(const std::vector<EditorRun>& runs);
    void Scroll();
    std::vector<EditorRun> RunsToDraw() const;
    int CharacterWidth(const FontSpec& font, unsigned char character);
    void UpdateCaret();

    SpriteStage& m_owner;
    NativeWindow* m_window;
    std::unique_ptr<PlatformClipboard> m_clipboard;
    ExpressionEditModel m_model;
    Surface m_text;
    ClpImage* m_caret = nullptr;
    int m_margin_left = 0;
    int m_margin_top = 0;
    int m_margin_right = 0;
    int m_margin_bottom = 0;
    int m_width = 0;
    int m_height = 0;
    FontSpec m_default_font;
    FontSpec m_selection_font;
    std::vector<EditorRun> m_runs;
    std::vector<int> m_edges;
    int m_first_visible = 0;
    bool m_has_focus = false;
    bool m_dragging = false;
    bool m_scroll_left = false;
    bool m_scroll_right = false;
    int m_scroll_time = 0;
    CaretBlink m_blink;
    // Character widths per font, filled as characters are met.
    std::unordered_map<const FontSpec*, std::array<short, 256>> m_widths;
    std::unordered_map<const FontSpec*, FontSpec> m_width_fonts;
};

} // namespace orvela
