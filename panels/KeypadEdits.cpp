/*
 * Works out the keypad's edits without touching the editor. InsertOperator and ChangeSign clamp
 * the selection to the text and return a replacement range in the old text together with a
 * selection in the new one. ChangeSign picks its edit by the expression's shape: a sign in front,
 * a sign removed, or "-(...)" around the text. Decisions about signs and brackets use a copy
 * without blanks, but every returned position counts the blanks of the original text.
 */
#include "panels/KeypadEdits.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvela {

namespace {

constexpr std::string_view BLANKS = " \t";
// '%' is missing on purpose, since InsertOperator replaces it only by another '%'.
constexpr std::string_view REPLACEABLE_OPERATORS = "*+-/";
// KeyboardWindow.cpp holds the same set and tests it first, so a character added only there blocks
// the sign key before ChangeSign runs.
constexpr std::string_view LONE_CHARACTERS_WITHOUT_SIGN = "!%*/+-,^=";

bool IsOneOf(char character, std::string_view set) {
    return set.find(character) != std::string_view::npos;
}

int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

int Clamped(int position, int length) {
    return std::clamp(position, 0, length);
}

EditorChange ReplaceSelection(int start, int end, char op) {
    // The ends may come in either order: 4 and 1 replace [1, 4). Equal ends replace nothing and
    // insert op at the caret.
    const int from = std::min(start, end);
    return {from, std::max(start, end), std::string(1, op), from + 1, from + 1};
}

// Whether the "(" at the first position of the blank-free text after its sign
// closes with the text's last character. E.g. "-(2+3)" yes, "-(2)*(3)" no.
bool BracketsEnclose(const std::string& blank_free) {
    // Expects "(" at index 1. In "-(2)*(3)" the depth is back to 0 at index 3, before the last
    // character, so the answer is false; in "-(2+3)" that happens at index 5, the last one.
    int depth = 0;
    for (std::size_t index = 1; index < blank_free.size(); ++index) {
        if (blank_free[index] == '(')
            ++depth;
        else if (blank_free[index] == ')')
            --depth;
        if (depth == 0)
            return index + 1 == blank_free.size();
    }
    // The first bracket never closes, as in "-((2)".
    return false;
}

// Removes the sign and, when it stands before brackets that enclose the rest,
// those brackets; the other characters, blanks included, stay. A selection end
// moves left by the number of removed characters before it.
EditorChange RemoveNegation(const std::string& text, const std::string& blank_free, int start,
                            int end) {
    // The first character that is not a blank is removed without checking that it is a minus, so
    // the caller must pass a text that has one and whose shape is Negate.
    const int sign = static_cast<int>(text.find_first_not_of(BLANKS));
    std::vector<int> removed{sign};
    EditorChange change{sign, sign + 1, "", 0, 0};
    if (blank_free.size() >= 3 && blank_free[1] == '(' && blank_free.back() == ')' &&
        BracketsEnclose(blank_free)) {
        // Blanks may stand between the sign and the bracket, so both brackets are looked up again
        // in the original text. "- (2+3) " loses positions 0, 2 and 6: [0, 7) becomes " 2+3", and
        // a caret at 7 moves to 4.
        const int open = static_cast<int>(text.find_first_not_of(BLANKS, sign + 1));
        const int close = static_cast<int>(text.find_last_not_of(BLANKS));
        removed.push_back(open);
        removed.push_back(close);
        change.replace_end = close + 1;
        change.insert =
            text.substr(sign + 1, open - sign - 1) + text.substr(open + 1, close - open - 1);
    }
    const int new_length = Length(text) - static_cast<int>(removed.size());
    const auto moved = [&](int position) {
        const auto before = std::count_if(removed.begin(), removed.end(),
                                          [&](int index) { return index < position; });
        return Clamped(position - static_cast<int>(before), new_length);
    };
    change.select_start = moved(start);
    change.select_end = moved(end);
    return change;
}

// Wraps the whole text, or only the selection, in "-(...)". The selection
// moves right by 3 without a selection and by 2 with one.
EditorChange WrapInNegation(const EditorSnapshot& editor, int start, int end) {
    const std::string& text = editor.text;
    const int new_length = Length(text) + 3;
    // With only a caret the whole text is wrapped: "2+3" with the caret at 3 becomes "-(2+3)" with
    // the caret at 6, after the closing bracket.
    if (start == end) {
        return {0, Length(text), "-(" + text + ")", Clamped(start + 3, new_length),
                Clamped(end + 3, new_length)};
    }
    const int from = std::min(start, end);
    const int to = std::max(start, end);
    // In "1+2+3" with [2, 5) selected the result is "1+-(2+3)" and the selection [4, 7) still
    // covers "2+3". Reversed ends stay reversed.
    return {from, to, "-(" + text.substr(from, to - from) + ")", Clamped(start + 2, new_length),
            Clamped(end + 2, new_length)};
}

EditorChange PutSignInFront(int start, int end) {
    // The empty range at 0 makes this an insertion. Both ends were clamped by the caller, so
    // adding 1 keeps them within the longer text.
    return {0, 0, "-", start + 1, end + 1};
}

} // namespace

std::string WithoutBlanks(std::string_view text) {
    std::string blank_free;
    for (char character : text)
        if (!IsOneOf(character, BLANKS))
            blank_free += character;
    return blank_free;
}

EditorChange InsertOperator(const EditorSnapshot& editor, char op) {
    const int length = Length(editor.text);
    const int start = Clamped(editor.start, length);
    const int end = Clamped(editor.end, length);
    const std::size_t last = editor.text.find_last_not_of(BLANKS);
    if (last == std::string::npos)
        return ReplaceSelection(start, end, op);
    // "%" marks its operand: another operator goes after it; only a second "%" replaces it.
    const char trailing = editor.text[last];
    const bool replaceable =
        IsOneOf(trailing, REPLACEABLE_OPERATORS) || (trailing == '%' && op == '%');
    const int operator_position = static_cast<int>(last);
    // Only a caret behind the trailing operator replaces it, along with all blanks up to the end
    // of the text. For "2* " with the caret at 3, [1, 3) becomes "+" and the caret goes to 2; with
    // the caret at 1 the operator is inserted before the "*".
    if (!replaceable || start != end || start <= operator_position)
        return ReplaceSelection(start, end, op);
    return {operator_position, length, std::string(1, op), operator_position + 1,
            operator_position + 1};
}

std::optional<EditorChange> ChangeSign(const EditorSnapshot& editor, ExpressionShape shape) {
    const std::string blank_free = WithoutBlanks(editor.text);
    if (blank_free.empty())
        return std::nullopt;
    if (blank_free.size() == 1 && IsOneOf(blank_free[0], LONE_CHARACTERS_WITHOUT_SIGN))
        return std::nullopt;
    const int length = Length(editor.text);
    const int start = Clamped(editor.start, length);
    const int end = Clamped(editor.end, length);
    switch (shape) {
    case ExpressionShape::Call:
        return PutSignInFront(start, end);
    case ExpressionShape::Leaf:
        // A leading plus is kept as typed; a minus in front would give "-+5".
        if (blank_free[0] == '+')
            return std::nullopt;
        return PutSignInFront(start, end);
    case ExpressionShape::Negate:
        return RemoveNegation(editor.text, blank_free, start, end);
    // Text that does not compile is wrapped as well, so "2+" becomes "-(2+)".
    case ExpressionShape::None:
    case ExpressionShape::Other:
        break;
    }
    return WrapInNegation(editor, start, end);
}

} // namespace orvela
