#pragma once
// The edit model of the one-line expression editor: text, selection, caret,
// anchor, the accepted characters and the twenty-step undo ring, with every
// key command. It knows nothing of drawing or windows; the clipboard reaches it
// through a small interface so that tests can supply their own.

#include <array>
#include <string>
#include <string_view>

namespace orvela {

// Plain 8-bit text on a clipboard.
class EditClipboard {
public:
    virtual ~EditClipboard() = default;
    virtual void SetText(std::string_view text) = 0;
    virtual std::string Text() = 0;
};

struct EditState {
    std::string text;
    int start = 0;
    int end = 0;
    int caret = 0;
    int anchor = 0;

    bool operator==(const EditState&) const = default;
};

enum class EditCommand { None, Backspace, Home, Cut, Delete, End, Left, Right, Copy, Paste, Undo };

class ExpressionEditModel {
public:
    static constexpr int UNDO_STEPS = 20;

    // The command of a key press (modifiers: Shift 1, Ctrl 2, Alt 4), and
    // whether the key stops there or goes on to the window.
    static EditCommand CommandForKey(int key_code, int modifiers, bool& consumed);

    // Carries out a command; false when it did nothing (the edit ends without a
    // change). Shift here means that the modifiers are exactly Shift.
    bool Run(EditCommand command, int modifiers, EditClipboard& clipboard);
    // A typed character 32..255; false when ignored.
    bool TypeCharacter(int code);
    // Text from the clipboard as the field takes it: each run of line breaks
    // and tabs becomes one space, the multiplication and division signs become
    // '*' and '/', and characters the field would not take are dropped.
    // E.g. "2\xD7(3\r\n+1)" gives "2*(3 +1)".
    std::string PastableText(std::string_view text) const;

    // Deletes the selection, inserts at its start; start, end and caret move
    // behind the inserted text.
    void Insert(std::string_view text);
    // Orders a and b; -1 means the end of the text; b is limited to the length
    // and a to b; caret = a.
    void SelectRange(int a, int b);
    // Selects from the caret to the anchor without moving either.
    void SelectCaretToAnchor();
    // Empties the text and the undo ring; every position 0.
    void Reset();
    // Stores the state in the next undo slot when the text and each of the
    // four positions differ from the current slot's.
    void Record();
    // Stores the state in the next undo slot whenever its text differs from the
    // current slot's, whatever the positions: text that the program puts in
    // (a restored session, a constant, a function) is always a step of its own.
    void RecordTextChange();

    const EditState& State() const { return m_state; }
    const std::string& Text() const { return m_state.text; }
    int SelectionStart() const { return m_state.start; }
    int SelectionEnd() const { return m_state.end; }
    int Caret() const { return m_state.caret; }
    int Anchor() const { return m_state.anchor; }
    bool HasSelection() const { return m_state.start != m_state.end; }
    int Length() const { return static_cast<int>(m_state.text.size()); }
    void SetCaret(int caret) { m_state.caret = caret; }
    void SetAnchor(int anchor) { m_state.anchor = anchor; }
    int UndoIndex() const { return m_undo_index; }

    void SetAcceptedCharacters(std::string characters) { m_accepted = std::move(characters); }

private:
    void DeleteSelection();
    bool Backspace();
    bool Delete();
    void Home(bool shift);
    void End(bool shift);
    void Left(bool shift);
    void Right(bool shift);
    bool Copy(EditClipboard& clipboard) const;
    void Undo();

    EditState m_state;
    std::string m_accepted;
    std::array<EditState, UNDO_STEPS> m_undo{};
    int m_undo_index = 0;
};

} // namespace orvela
