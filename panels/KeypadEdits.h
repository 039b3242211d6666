#pragma once
// The keypad's two edits of the expression editor as plain functions of the
// editor's text and selection: InsertOperator (a trailing operator is
// replaced, so two never stand side by side) and ChangeSign (negation by the
// shape of the parsed expression). The caller applies the returned change.

#include <optional>
#include <string>
#include <string_view>

namespace orvela {

// The editor as the keypad sees it: its text and selection (start == end for
// a caret).
struct EditorSnapshot {
    std::string text;
    int start = 0;
    int end = 0;
};

// One change: replace [replace_start, replace_end) of the text by `insert`,
// then select [select_start, select_end) of the new text.
struct EditorChange {
    int replace_start = 0;
    int replace_end = 0;
    std::string insert;
    int select_start = 0;
    int select_end = 0;

    bool operator==(const EditorChange&) const = default;
};

// The top of an expression's tree, as ChangeSign needs it.
enum class ExpressionShape {
    None,   // no tree: the text does not compile
    Call,   // a function call
    Leaf,   // a number or a variable or constant name
    Negate, // a unary minus
    Other,  // a binary operator or an assignment
};

// The edit for the operator key op ('+', '-', '*', '/' or '%').
// E.g. '+' after "2*" gives "2+", after "2* " also "2+" (the trailing
// operator and the blanks after it are replaced); '%' after "2%" gives "2%";
// '*' after "200+10%" gives "200+10%*" ("%" marks its operand and is not
// replaced by another operator); with a selection, or a caret at or before
// the trailing operator's position, op replaces the selection (or goes in at
// the caret). The caret ends after op.
EditorChange InsertOperator(const EditorSnapshot& editor, char op);

// The edit of the sign key for an expression of this shape (the shape of the
// text without blanks); nullopt when nothing changes. E.g. "sin(x)" gives
// "-sin(x)", "5" gives "-5", "-(2+3)" gives "2+3", "-x" gives "x", "2+3" gives
// "-(2+3)", "+5" and a lone operator character stay as they are.
// Positions are those of the editor's text, blanks included. A call or a leaf
// gets "-" at position 0 and the selection moves right by 1. A negation loses
// its sign (its first non-blank character) and, only when the "(" right after
// it matches the final ")", those two brackets: "-(2)*(3)" gives "(2)*(3)";
// other blanks stay, and each selection end moves left by the removed
// characters before it. Any other shape is wrapped in "-(" and ")": the whole
// text with the selection moved right by 3, or only the selected part with it
// moved right by 2. The new selection always lies within the new text.
std::optional<EditorChange> ChangeSign(const EditorSnapshot& editor, ExpressionShape shape);

// The text without spaces and tabs.
std::string WithoutBlanks(std::string_view text);

} // namespace orvela
