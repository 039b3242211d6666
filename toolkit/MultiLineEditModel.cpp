/*
 * Edits text held as one string with a caret and an anchor, and turns key codes into the commands
 * that change it. A key passes through CommandForKey and then Run, which either moves the caret or
 * edits the text; typed characters come in through TypeCharacter instead. User edits first save
 * the current state with RecordStep and then change the text in Replace, so Undo can put text,
 * caret and anchor back together. The index of line starts is derived from the text and has to be
 * rebuilt after each change, because the line lookups and vertical moves read only that index.
 */
#include "toolkit/MultiLineEditModel.h"

#include "platform/Events.h"

#include <algorithm>
#include <cctype>

namespace orvela {

namespace {

bool IsWordCharacter(char raw) {
    // std::isalnum is undefined for negative values, which a signed char gives for bytes above
    // 127, so the byte is made unsigned first.
    const auto character = static_cast<unsigned char>(raw);
    if (character >= 0xC0 && character != 0xD7 && character != 0xF7)
        return true;
    return std::isalnum(character) || raw == '.' || raw == '+' || raw == '-' || raw == '_';
}

} // namespace

MultiLineEditModel::MultiLineEditModel() {
    RebuildLines();
}

// [SECTION] Keys

TextCommand MultiLineEditModel::CommandForKey(int key_code, int modifiers) {
    // Ctrl with Alt is how some layouts type characters, never a command.
    const bool control = (modifiers & MODIFIER_CONTROL) != 0 && (modifiers & MODIFIER_ALT) == 0;
    const bool shift = (modifiers & MODIFIER_SHIFT) != 0;
    switch (key_code) {
    case KeyCode::LEFT:
        return TextCommand::Left;
    case KeyCode::RIGHT:
        return TextCommand::Right;
    case KeyCode::UP:
        return TextCommand::Up;
    case KeyCode::DOWN:
        return TextCommand::Down;
    case KeyCode::HOME:
        return control ? TextCommand::TextHome : TextCommand::LineHome;
    case KeyCode::END:
        return control ? TextCommand::TextEnd : TextCommand::LineEnd;
    case KeyCode::PAGE_UP:
        return TextCommand::PageUp;
    case KeyCode::PAGE_DOWN:
        return TextCommand::PageDown;
    case KeyCode::BACKSPACE:
        return TextCommand::Backspace;
    case KeyCode::DELETE:
        return shift ? TextCommand::Cut : TextCommand::Delete;
    case KeyCode::ENTER:
        return TextCommand::NewLine;
    case KeyCode::INSERT:
        // Control is tested before Shift, so Ctrl+Shift+Insert copies rather than pastes.
        if (control)
            return TextCommand::Copy;
        return shift ? TextCommand::Paste : TextCommand::None;
    // Without Ctrl a letter key yields None, which leaves the key to arrive as a typed character.
    case 'A':
        return control ? TextCommand::SelectAll : TextCommand::None;
    case 'C':
        return control ? TextCommand::Copy : TextCommand::None;
    case 'X':
        return control ? TextCommand::Cut : TextCommand::None;
    case 'V':
        return control ? TextCommand::Paste : TextCommand::None;
    case 'Z':
        return control ? TextCommand::Undo : TextCommand::None;
    default:
        return TextCommand::None;
    }
}

std::string MultiLineEditModel::NormalisedText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character == '\r') {
            result.push_back('\n');
            // Skips the second half of a "\r\n" pair, so "a\r\nb" becomes "a\nb" with one break,
            // while "\r\r" still gives two.
            if (at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
        } else if (character == '\t') {
            result.push_back(' ');
        } else if (character == '\n' || static_cast<unsigned char>(character) >= 32) {
            result.push_back(character);
        }
    }
    return result;
}

// [SECTION] Commands

bool MultiLineEditModel::Run(TextCommand command, bool extend, EditClipboard& clipboard) {
    // Any command other than a vertical move drops the remembered column, so the next Up or Down
    // takes it afresh from the caret.
    if (command != TextCommand::Up && command != TextCommand::Down &&
        command != TextCommand::PageUp && command != TextCommand::PageDown)
        m_goal_column = -1;
    switch (command) {
    case TextCommand::Left:
        MoveHorizontally(-1, extend);
        return false;
    case TextCommand::Right:
        MoveHorizontally(1, extend);
        return false;
    case TextCommand::Up:
        MoveVertically(-1, extend);
        return false;
    case TextCommand::Down:
        MoveVertically(1, extend);
        return false;
    case TextCommand::PageUp:
        MoveVertically(-m_page_lines, extend);
        return false;
    case TextCommand::PageDown:
        MoveVertically(m_page_lines, extend);
        return false;
    case TextCommand::LineHome:
        MoveCaret(LineStart(LineOf(m_state.caret)), extend);
        return false;
    case TextCommand::LineEnd:
        MoveCaret(LineEnd(LineOf(m_state.caret)), extend);
        return false;
    case TextCommand::TextHome:
        MoveCaret(0, extend);
        return false;
    case TextCommand::TextEnd:
        MoveCaret(Length(), extend);
        return false;
    case TextCommand::SelectAll:
        SetSelection(0, -1);
        return false;
    case TextCommand::Backspace:
        return Backspace();
    case TextCommand::Delete:
        return Delete();
    case TextCommand::NewLine:
        Insert("\n");
        return true;
    case TextCommand::Copy:
        Copy(clipboard);
        return false;
    case TextCommand::Cut:
        // Copy returns false without a selection, so Cut then leaves clipboard, text and undo
        // steps untouched.
        return Copy(clipboard) && DeleteSelection();
    case TextCommand::Paste: {
        // Normalised before the test for empty, so a clipboard holding only dropped characters
        // neither deletes the selection nor adds an undo step. Insert normalises again, which
        // leaves text already normalised as it is.
        const std::string pasted = NormalisedText(clipboard.Text());
        if (pasted.empty())
            return false;
        Insert(pasted);
        return true;
    }
    case TextCommand::Undo:
        return Undo();
    case TextCommand::None:
        break;
    }
    return false;
}

bool MultiLineEditModel::TypeCharacter(int code) {
    if (code < 32 || code > 255)
        return false;
    // The step has to be recorded before Replace, since it copies the state as it stands.
    RecordStep(true);
    Replace(std::string(1, static_cast<char>(code)));
    return true;
}

void MultiLineEditModel::Insert(std::string_view text) {
    RecordStep(false);
    Replace(NormalisedText(text));
}

// Replaces the selection; the caret goes behind the new text.
void MultiLineEditModel::Replace(std::string_view text) {
    // Without a selection start equals end and the text is purely inserted. For example, "9" over
    // the selection 1..3 of "12345" gives "1945" with the caret at 2.
    const auto [start, end] = Selection();
    m_state.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                         text);
    m_state.caret = m_state.anchor = start + static_cast<int>(text.size());
    m_goal_column = -1;
    RebuildLines();
}

// Keeps the state before a user edit. A run of typed characters is one step.
void MultiLineEditModel::RecordStep(bool typing) {
    // Only a character that directly follows another typed one joins its step. Caret moves,
    // SetText, SetSelection and Undo clear m_typing, so typing after them starts a new step.
    const bool joins = typing && m_typing;
    m_typing = typing;
    if (joins)
        return;
    m_undo.push_back(m_state);
    // Checked after the push: the 21st state pushes out the oldest and 20 remain.
    if (static_cast<int>(m_undo.size()) > UNDO_STEPS)
        m_undo.pop_front();
}

bool MultiLineEditModel::DeleteSelection() {
    if (!HasSelection())
        return false;
    RecordStep(false);
    Replace("");
    return true;
}

bool MultiLineEditModel::Backspace() {
    if (HasSelection())
        return DeleteSelection();
    if (m_state.caret == 0)
        return false;
    RecordStep(false);
    // Backspace selects the character before the caret and replaces it with nothing. The step was
    // saved before the anchor moved, so undoing it brings back the caret without a selection.
    m_state.anchor = m_state.caret - 1;
    Replace("");
    return true;
}

bool MultiLineEditModel::Delete() {
    if (HasSelection())
        return DeleteSelection();
    if (m_state.caret >= Length())
        return false;
    RecordStep(false);
    m_state.anchor = m_state.caret + 1;
    Replace("");
    return true;
}

bool MultiLineEditModel::Copy(EditClipboard& clipboard) const {
    if (!HasSelection())
        return false;
    const auto [start, end] = Selection();
    clipboard.SetText(
        std::string_view(m_state.text)
            .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    return true;
}

bool MultiLineEditModel::Undo() {
    m_typing = false;
    if (m_undo.empty())
        return false;
    // Compared before the saved text is moved out. The texts can be equal, for instance when
    // SetText has since put the old text back.
    const bool text_changes = m_undo.back().text != m_state.text;
    m_state = std::move(m_undo.back());
    m_undo.pop_back();
    RebuildLines();
    return text_changes;
}

// [SECTION] Caret and selection

void MultiLineEditModel::SetText(std::string_view text) {
    m_state.text = NormalisedText(text);
    // Length() already measures the new text here, so a caret at 10 ends at 4 when the new text
    // has four characters.
    m_state.caret = std::min(m_state.caret, Length());
    m_state.anchor = std::min(m_state.anchor, Length());
    m_goal_column = -1;
    m_typing = false;
    RebuildLines();
}

void MultiLineEditModel::SetSelection(int start, int end) {
    if (start == -1)
        start = Length();
    if (end == -1)
        end = Length();
    // Only -1 means the end; other negative values are limited to 0.
    m_state.anchor = std::clamp(start, 0, Length());
    m_state.caret = std::clamp(end, 0, Length());
    m_goal_column = -1;
    m_typing = false;
}

void MultiLineEditModel::MoveCaret(int index, bool extend) {
    m_goal_column = -1;
    PlaceCaret(index, extend);
}

void MultiLineEditModel::PlaceCaret(int index, bool extend) {
    m_state.caret = std::clamp(index, 0, Length());
    if (!extend)
        m_state.anchor = m_state.caret;
    m_typing = false;
}

void MultiLineEditModel::MoveHorizontally(int step, bool extend) {
    // A plain Left or Right with a selection collapses it to that side instead of stepping: with
    // 2..5 selected, Left goes to 2 and Right to 5.
    if (!extend && HasSelection()) {
        const auto [start, end] = Selection();
        MoveCaret(step < 0 ? start : end, false);
        return;
    }
    MoveCaret(m_state.caret + step, extend);
}

void MultiLineEditModel::MoveVertically(int lines, bool extend) {
    const int line = LineOf(m_state.caret);
    // The column is kept over a run of vertical moves. From column 4 of "12345\n1\n12345", Down
    // stops at column 1 of the short line and the next Down returns to column 4. PlaceCaret is
    // used below because MoveCaret would forget the column.
    if (m_goal_column < 0)
        m_goal_column = m_state.caret - LineStart(line);
    const int target = std::clamp(line + lines, 0, LineCount() - 1);
    PlaceCaret(IndexAt(target, m_goal_column), extend);
}

void MultiLineEditModel::SelectWordAt(int index) {
    index = std::clamp(index, 0, Length());
    const std::string& text = m_state.text;
    // False outside the text, which is what stops the two widening loops at its ends.
    const auto is_word = [&](int at) {
        return at >= 0 && at < Length() && IsWordCharacter(text[static_cast<std::size_t>(at)]);
    };
    // Just behind a word counts as on it.
    if (!is_word(index) && is_word(index - 1))
        --index;
    // Off any word, a single character is selected, but at a line break or the end of the text
    // only the caret is placed.
    if (!is_word(index)) {
        if (index < Length() && text[static_cast<std::size_t>(index)] != '\n')
            SetSelection(index, index + 1);
        else
            MoveCaret(index, false);
        return;
    }
    int start = index;
    int end = index + 1;
    while (is_word(start - 1))
        --start;
    while (is_word(end))
        ++end;
    SetSelection(start, end);
}

void MultiLineEditModel::SetPageLines(int lines) {
    // Zero would make the page keys do nothing, and a negative count would reverse them.
    m_page_lines = std::max(lines, 1);
}

std::pair<int, int> MultiLineEditModel::Selection() const {
    return {std::min(m_state.caret, m_state.anchor), std::max(m_state.caret, m_state.anchor)};
}

// [SECTION] Lines

void MultiLineEditModel::RebuildLines() {
    // The first line always starts at 0, so even empty text has one line and the limits to
    // LineCount() - 1 stay valid. "ab\ncd\n" gives 0, 3 and 6, the last being an empty line.
    m_line_starts.assign(1, 0);
    const std::string& text = m_state.text;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        m_line_starts.push_back(static_cast<int>(at) + 1);
}

int MultiLineEditModel::LineOf(int index) const {
    const auto after = std::upper_bound(m_line_starts.begin(), m_line_starts.end(), index);
    return std::max(static_cast<int>(after - m_line_starts.begin()) - 1, 0);
}

int MultiLineEditModel::LineStart(int line) const {
    return m_line_starts[static_cast<std::size_t>(std::clamp(line, 0, LineCount() - 1))];
}

int MultiLineEditModel::LineEnd(int line) const {
    line = std::clamp(line, 0, LineCount() - 1);
    // The next line's start less one is the position of this line's break, so the break itself is
    // not part of LineText.
    if (line + 1 < LineCount())
        return m_line_starts[static_cast<std::size_t>(line + 1)] - 1;
    return Length();
}

std::string_view MultiLineEditModel::LineText(int line) const {
    const int start = LineStart(line);
    // The view points into the model's own string and must not be kept across a change of the
    // text.
    return std::string_view(m_state.text)
        .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(LineEnd(line) - start));
}

int MultiLineEditModel::IndexAt(int line, int column) const {
    const int start = LineStart(line);
    return start + std::clamp(column, 0, LineEnd(line) - start);
}

} // namespace orvela
