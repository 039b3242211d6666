#pragma once
// The edit model of the multi-line text field: text with "\n" line breaks, the
// caret and the anchor of the selection, an index of line starts, the column
// that Up and Down keep, every key command and a ring of undo steps. It knows
// nothing of fonts or drawing: columns are character counts, and a page is the
// number of lines the field shows, told by the field. The clipboard reaches it
// through EditClipboard.

#include "toolkit/ExpressionEditModel.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvela {

struct TextEditState {
    std::string text;
    int caret = 0;
    int anchor = 0;

    bool operator==(const TextEditState&) const = default;
};

enum class TextCommand {
    None,
    Left,
    Right,
    Up,
    Down,
    LineHome,
    LineEnd,
    TextHome,
    TextEnd,
    PageUp,
    PageDown,
    Backspace,
    Delete,
    NewLine,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
};

class MultiLineEditModel {
public:
    static constexpr int UNDO_STEPS = 20;

    MultiLineEditModel();

    // The command of a key (modifiers: Shift 1, Ctrl 2, Alt 4); None for keys
    // the field leaves alone. Shift+Delete cuts, Shift+Insert pastes and
    // Ctrl+Insert copies; Ctrl+Home and Ctrl+End go to the ends of the text.
    static TextCommand CommandForKey(int key_code, int modifiers);
    // Text as the field holds it: "\r\n" and "\r" become "\n", a tab a space,
    // and other control characters are dropped.
    // E.g. "1\t2\r\n3\r4\x01" gives "1 2\n3\n4".
    static std::string NormalisedText(std::string_view text);

    // Carries out a command; extend (Shift) makes a caret move stretch the
    // selection. Returns whether the text changed.
    bool Run(TextCommand command, bool extend, EditClipboard& clipboard);
    // A typed character 32..255 replaces the selection; false when ignored.
    bool TypeCharacter(int code);
    // Replaces the selection by the normalised text as the user's edit (an
    // undo step); the caret goes behind it.
    void Insert(std::string_view text);

    // Text from the program: normalised, not an undo step (the ring is kept);
    // caret and anchor stay, limited to the new length.
    void SetText(std::string_view text);
    // Selects from start to end (either order), each limited to 0..length;
    // -1 stands for the length. The caret goes to end.
    void SetSelection(int start, int end);
    // Moves the caret to index (limited to the text); with extend the anchor
    // stays, so the selection stretches. Up and Down then aim at its column.
    void MoveCaret(int index, bool extend);
    // Selects the word around the index: a run of letters, digits and ".+-_",
    // or the single other character there.
    void SelectWordAt(int index);
    // The number of lines the field shows, for Page Up and Page Down (at least 1).
    void SetPageLines(int lines);

    const std::string& Text() const { return m_state.text; }
    const TextEditState& State() const { return m_state; }
    int Length() const { return static_cast<int>(m_state.text.size()); }
    int Caret() const { return m_state.caret; }
    int Anchor() const { return m_state.anchor; }
    // Ordered (start, end) of the selection; equal without one.
    std::pair<int, int> Selection() const;
    bool HasSelection() const { return m_state.caret != m_state.anchor; }
    int UndoSteps() const { return static_cast<int>(m_undo.size()); }

    // --- Lines ---
    int LineCount() const { return static_cast<int>(m_line_starts.size()); }
    // The line that holds the index (a line break belongs to the line it ends).
    int LineOf(int index) const;
    // Index of the line's first character, and of its end (its line break or
    // the end of the text); the line is limited to 0..LineCount() - 1.
    int LineStart(int line) const;
    int LineEnd(int line) const;
    std::string_view LineText(int line) const;
    // Index at the column of the line, the column limited to the line's length.
    int IndexAt(int line, int column) const;

private:
    void Replace(std::string_view text);
    void RebuildLines();
    void RecordStep(bool typing);
    // MoveCaret without forgetting the column that Up and Down aim at.
    void PlaceCaret(int index, bool extend);
    void MoveVertically(int lines, bool extend);
    void MoveHorizontally(int step, bool extend);
    bool DeleteSelection();
    bool Backspace();
    bool Delete();
    bool Copy(EditClipboard& clipboard) const;
    bool Undo();

    TextEditState m_state;
    std::vector<int> m_line_starts;
    int m_page_lines = 1;
    // The column Up and Down aim at; -1 until a vertical move starts.
    int m_goal_column = -1;
    // States before the last user edits, oldest first.
    std::deque<TextEditState> m_undo;
    // Typing after typing joins the same undo step.
    bool m_typing = false;
};

} // namespace orvela
