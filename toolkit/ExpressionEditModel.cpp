/*
 * Implements the editing rules of a one-line text field on a single EditState. CommandForKey turns
 * a key into a command, Run carries it out, and TypeCharacter takes typed text. Most edits come
 * down to setting start and end and then calling DeleteSelection, after which the caller puts
 * caret and anchor right. None of these record undo steps: the owner calls Record or
 * RecordTextChange after an edit, and Undo goes back through the ring. Positions must stay within
 * the text and start must not exceed end, since they index the string directly.
 */
#include "toolkit/ExpressionEditModel.h"

#include "platform/Events.h"

#include <algorithm>

namespace orvela {

// Tests single modifier bits, so Ctrl+Shift+C still copies, whereas Run extends a selection only
// for Shift alone. Consumed depends on the key, not on whether the command later changes anything;
// the letter shortcuts and Insert leave it false.
EditCommand ExpressionEditModel::CommandForKey(int key_code, int modifiers, bool& consumed) {
    const bool control = (modifiers & MODIFIER_CONTROL) != 0;
    const bool shift = (modifiers & MODIFIER_SHIFT) != 0;
    consumed = false;
    switch (key_code) {
    case KeyCode::BACKSPACE:
        consumed = true;
        return EditCommand::Backspace;
    case KeyCode::HOME:
        consumed = true;
        return EditCommand::Home;
    case KeyCode::DELETE:
        // Shift+Delete cuts but also goes on to the window, unlike plain Delete.
        consumed = !shift;
        return shift ? EditCommand::Cut : EditCommand::Delete;
    case KeyCode::END:
        consumed = true;
        return EditCommand::End;
    case KeyCode::LEFT:
        consumed = true;
        return EditCommand::Left;
    case KeyCode::RIGHT:
        consumed = true;
        return EditCommand::Right;
    case 'C':
        return control ? EditCommand::Copy : EditCommand::None;
    case KeyCode::INSERT:
        // Ctrl is tested first, so Ctrl+Shift+Insert copies and does not paste.
        if (control) {
            return EditCommand::Copy;
        }
        return shift ? EditCommand::Paste : EditCommand::None;
    case 'V':
        return control ? EditCommand::Paste : EditCommand::None;
    case 'X':
        return control ? EditCommand::Cut : EditCommand::None;
    case 'Z':
        return control ? EditCommand::Undo : EditCommand::None;
    default:
        return EditCommand::None;
    }
}

bool ExpressionEditModel::Run(EditCommand command, int modifiers, EditClipboard& clipboard) {
    const bool shift = modifiers == MODIFIER_SHIFT;
    switch (command) {
    case EditCommand::Backspace:
        return Backspace();
    case EditCommand::Delete:
        return Delete();
    case EditCommand::Home:
        Home(shift);
        return true;
    case EditCommand::End:
        End(shift);
        return true;
    case EditCommand::Left:
        Left(shift);
        return true;
    case EditCommand::Right:
        Right(shift);
        return true;
    case EditCommand::Copy:
        return Copy(clipboard);
    case EditCommand::Paste:
        Insert(PastableText(clipboard.Text()));
        // Insert leaves the anchor alone; without this a following Shift+arrow would select from
        // the place before the paste.
        m_state.anchor = m_state.start;
        return true;
    case EditCommand::Cut:
        // The text must reach the clipboard before it is erased. Without a selection nothing is
        // touched.
        if (!Copy(clipboard)) {
            return false;
        }
        Insert("");
        return true;
    case EditCommand::Undo:
        Undo();
        return true;
    case EditCommand::None:
        break;
    }
    return false;
}

std::string ExpressionEditModel::PastableText(std::string_view text) const {
    constexpr unsigned char MULTIPLICATION_SIGN = 0xD7;
    constexpr unsigned char DIVISION_SIGN = 0xF7;
    std::string result;
    bool in_break = false;
    for (const char raw : text) {
        const auto character = static_cast<unsigned char>(raw);
        // The space for a break is added without asking the accepted characters, and "\r\n\t"
        // gives just one.
        if (character == '\r' || character == '\n' || character == '\t') {
            if (!in_break)
                result.push_back(' ');
            in_break = true;
            continue;
        }
        in_break = false;
        char taken = raw;
        if (character == MULTIPLICATION_SIGN)
            taken = '*';
        else if (character == DIVISION_SIGN)
            taken = '/';
        // Control characters would show as boxes.
        const auto code = static_cast<unsigned char>(taken);
        if (code < 32 || (code >= 127 && code < 160))
            continue;
        // The filter sees the character after its replacement, so a pasted multiplication sign
        // passes when '*' is accepted. An empty set accepts everything.
        if (!m_accepted.empty() && m_accepted.find(taken) == std::string::npos)
            continue;
        result.push_back(taken);
    }
    return result;
}

bool ExpressionEditModel::TypeCharacter(int code) {
    if (code < 32 || code > 255) {
        return false;
    }
    const char character = static_cast<char>(code);
    if (!m_accepted.empty() && m_accepted.find(character) == std::string::npos) {
        return false;
    }
    // The selection goes only after the character has been accepted, so a refused key leaves it
    // intact.
    DeleteSelection();
    m_state.text.insert(m_state.text.begin() + m_state.start, character);
    m_state.start += 1;
    m_state.end = m_state.caret = m_state.anchor = m_state.start;
    return true;
}

// The anchor is deliberately not moved: a paste sets it afterwards, a cut leaves it. An empty text
// simply deletes the selection.
void ExpressionEditModel::Insert(std::string_view text) {
    DeleteSelection();
    m_state.text.insert(static_cast<std::size_t>(m_state.start), text);
    m_state.start += static_cast<int>(text.size());
    m_state.end = m_state.caret = m_state.start;
}

void ExpressionEditModel::SelectRange(int a, int b) {
    // -1 is replaced before ordering, so (-1, 2) on five characters becomes (5, 2) and then
    // selects 2 to 5. The anchor keeps its place.
    if (a == -1) {
        a = Length();
    }
    if (b == -1) {
        b = Length();
    }
    if (a > b) {
        std::swap(a, b);
    }
    // b is limited first because it is the upper bound for a: (3, 99) on five characters gives 3
    // to 5.
    b = std::clamp(b, 0, Length());
    a = std::clamp(a, 0, b);
    m_state.start = a;
    m_state.end = b;
    m_state.caret = a;
}

// A cut leaves the anchor where the selection ended, possibly past the new
// end of the text; the selection never reaches beyond it.
void ExpressionEditModel::SelectCaretToAnchor() {
    // After cutting 3 to 6 from six characters the anchor may still be 6 with a length of 3, and
    // is drawn back to 3. The caret is not limited here, so it must already be in range.
    m_state.anchor = std::min(m_state.anchor, Length());
    m_state.start = std::min(m_state.caret, m_state.anchor);
    m_state.end = std::max(m_state.caret, m_state.anchor);
}

void ExpressionEditModel::Reset() {
    // The accepted characters are not part of the state and survive a reset.
    m_state = EditState{};
    m_undo.fill(EditState{});
    m_undo_index = 0;
}

// The current slot stays as long as the text or any one position is unchanged;
// only an edit that moves everything opens a new step.
void ExpressionEditModel::Record() {
    // Typing "1" into an empty field moves every position from 0 to 1 and opens a step. The
    // comparison is with the stored slot, not with the previous edit, so small changes add up
    // until all five differ.
    const EditState& current = m_undo[m_undo_index];
    if (m_state.text != current.text && m_state.start != current.start &&
        m_state.end != current.end && m_state.caret != current.caret &&
        m_state.anchor != current.anchor) {
        // After slot 19 the ring returns to slot 0 and overwrites what is there.
        m_undo_index = (m_undo_index + 1) % UNDO_STEPS;
        m_undo[m_undo_index] = m_state;
    }
}

void ExpressionEditModel::RecordTextChange() {
    if (m_state.text != m_undo[m_undo_index].text) {
        m_undo_index = (m_undo_index + 1) % UNDO_STEPS;
        m_undo[m_undo_index] = m_state;
    }
}

// Collapses the selection to its start but leaves caret and anchor, which may then lie behind the
// end of the text until the caller sets them.
void ExpressionEditModel::DeleteSelection() {
    if (HasSelection()) {
        m_state.text.erase(static_cast<std::size_t>(m_state.start),
                           static_cast<std::size_t>(m_state.end - m_state.start));
        m_state.end = m_state.start;
    }
}

bool ExpressionEditModel::Backspace() {
    if (m_state.text.empty()) {
        return false;
    }
    if (!HasSelection()) {
        // Without a selection, one character to the left is selected and then deleted: in "abc" at
        // 2 this selects 1 to 2 and leaves "ac". At 0 nothing is deleted, yet the result is true
        // because the text is not empty.
        m_state.start = std::max(m_state.start - 1, 0);
    }
    DeleteSelection();
    m_state.caret = m_state.anchor = m_state.start;
    return true;
}

bool ExpressionEditModel::Delete() {
    if (m_state.text.empty()) {
        return false;
    }
    if (!HasSelection()) {
        // The counterpart of Backspace: the selection grows by one to the right, and at the end of
        // the text it stays empty.
        m_state.end = std::min(m_state.end + 1, Length());
    }
    DeleteSelection();
    m_state.caret = m_state.anchor = m_state.start;
    return true;
}

void ExpressionEditModel::Home(bool shift) {
    // With Shift the anchor stays, so from anchor 3 the selection becomes 0 to 3.
    m_state.caret = 0;
    if (shift) {
        SelectCaretToAnchor();
        return;
    }
    m_state.anchor = m_state.start = m_state.end = 0;
}

void ExpressionEditModel::End(bool shift) {
    m_state.caret = Length();
    if (shift) {
        SelectCaretToAnchor();
        return;
    }
    m_state.anchor = m_state.start = m_state.end = Length();
}

void ExpressionEditModel::Left(bool shift) {
    // This step counts only with Shift; otherwise the caret is set again at the end.
    m_state.caret = std::max(m_state.caret - 1, 0);
    if (shift) {
        SelectCaretToAnchor();
        return;
    }
    // Without Shift a selection collapses to its left edge instead of moving one further: 1 to 4
    // becomes 1, not 0.
    if (HasSelection()) {
        m_state.end = m_state.start;
    } else {
        m_state.start = m_state.end = std::max(m_state.start - 1, 0);
    }
    m_state.caret = m_state.anchor = m_state.start;
}

void ExpressionEditModel::Right(bool shift) {
    m_state.caret = std::min(m_state.caret + 1, Length());
    if (shift) {
        SelectCaretToAnchor();
        return;
    }
    // Here the selection collapses to its right edge: 1 to 4 becomes 4, not 5.
    if (HasSelection()) {
        m_state.start = m_state.end;
    } else {
        m_state.start = m_state.end = std::min(m_state.end + 1, Length());
    }
    m_state.caret = m_state.anchor = m_state.end;
}

bool ExpressionEditModel::Copy(EditClipboard& clipboard) const {
    if (!HasSelection()) {
        return false;
    }
    clipboard.SetText(std::string_view(m_state.text)
                          .substr(static_cast<std::size_t>(m_state.start),
                                  static_cast<std::size_t>(m_state.end - m_state.start)));
    return true;
}

void ExpressionEditModel::Undo() {
    // UNDO_STEPS is added before the remainder because 0 - 1 would stay negative in C++; slot 0
    // leads to slot 19. The present state is not saved first, so changes that were never recorded
    // are lost.
    m_undo_index = (m_undo_index + UNDO_STEPS - 1) % UNDO_STEPS;
    m_state = m_undo[m_undo_index];
}

} // namespace orvela
