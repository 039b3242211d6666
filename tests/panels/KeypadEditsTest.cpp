// The keypad's edits: a trailing operator replaced by the next one, and the
// sign changed by the shape of the expression, on the editor's text with its
// blanks and selection.

#include "panels/KeypadEdits.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

// The editor after the change; the change must lie within the old text and
// select within the new one.
EditorSnapshot Applied(const EditorSnapshot& editor, const EditorChange& change) {
    const int length = static_cast<int>(editor.text.size());
    EXPECT_LE(0, change.replace_start);
    EXPECT_LE(change.replace_start, change.replace_end);
    EXPECT_LE(change.replace_end, length);
    EditorSnapshot after = editor;
    after.text.replace(change.replace_start, change.replace_end - change.replace_start,
                       change.insert);
    const int new_length = static_cast<int>(after.text.size());
    EXPECT_TRUE(change.select_start >= 0 && change.select_start <= new_length);
    EXPECT_TRUE(change.select_end >= 0 && change.select_end <= new_length);
    after.start = change.select_start;
    after.end = change.select_end;
    return after;
}

std::string Described(const EditorSnapshot& editor) {
    return "'" + editor.text + "' [" + std::to_string(editor.start) + "," +
           std::to_string(editor.end) + ")";
}

void ExpectEditor(const EditorSnapshot& actual, const EditorSnapshot& expected) {
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.start, expected.start);
    EXPECT_EQ(actual.end, expected.end);
}

TEST(KeypadEditsTest, OperatorKeyReplacesOnlyATrailingOperatorAtTheCaret) {
    struct Case {
        EditorSnapshot before;
        char op;
        EditorSnapshot after;
    };
    const Case cases[] = {
        {{"", 0, 0}, '+', {"+", 1, 1}},
        {{"5", 1, 1}, '+', {"5+", 2, 2}},
        {{"2*3", 3, 3}, '/', {"2*3/", 4, 4}},
        {{"5-", 2, 2}, '-', {"5-", 2, 2}},
        {{"5*", 2, 2}, '-', {"5-", 2, 2}},
        {{"2* ", 3, 3}, '+', {"2+", 2, 2}},
        {{"2* ", 2, 2}, '+', {"2+", 2, 2}},
        {{"5\t-\t", 4, 4}, '*', {"5\t*", 3, 3}},
        {{"(1 + 2) / ", 10, 10}, '-', {"(1 + 2) -", 9, 9}},
        // A caret at or before the trailing operator: inserted there.
        {{"5-", 1, 1}, '+', {"5+-", 2, 2}},
        {{"5-", 0, 0}, '+', {"+5-", 1, 1}},
        // A selection is replaced whatever the text ends with.
        {{"5*", 0, 1}, '+', {"+*", 1, 1}},
        {{"12+", 0, 3}, '-', {"-", 1, 1}},
        {{"1234", 3, 1}, '+', {"1+4", 2, 2}},
        // "%" marks its operand: the next operator follows it.
        {{"200+10%", 7, 7}, '*', {"200+10%*", 8, 8}},
        {{"200+10% ", 8, 8}, '-', {"200+10% -", 9, 9}},
        {{"200+10%", 7, 7}, '%', {"200+10%", 7, 7}},
        {{"10 % ", 5, 5}, '%', {"10 %", 4, 4}},
        {{"200+", 4, 4}, '%', {"200%", 4, 4}},
        {{"7", 1, 1}, '%', {"7%", 2, 2}},
        // Blanks only, and a selection beyond the text.
        {{"  ", 2, 2}, '+', {"  +", 3, 3}},
        {{"5", 9, 9}, '+', {"5+", 2, 2}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << Described(row.before) << " key " << row.op);
        ExpectEditor(Applied(row.before, InsertOperator(row.before, row.op)), row.after);
    }
}

TEST(KeypadEditsTest, SignKeyLeavesEmptyLoneOperatorAndPlusLeafAlone) {
    struct Case {
        EditorSnapshot editor;
        ExpressionShape shape;
    };
    const Case cases[] = {
        {{"", 0, 0}, ExpressionShape::None},      {{" \t ", 1, 1}, ExpressionShape::None},
        {{"-", 1, 1}, ExpressionShape::None},     {{" * ", 3, 3}, ExpressionShape::None},
        {{"=", 1, 1}, ExpressionShape::None},     {{"!", 0, 0}, ExpressionShape::None},
        {{",", 0, 0}, ExpressionShape::None},     {{"^", 0, 0}, ExpressionShape::None},
        {{"%", 0, 0}, ExpressionShape::None},     {{"+5", 2, 2}, ExpressionShape::Leaf},
        {{"  + x", 0, 5}, ExpressionShape::Leaf},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(Described(row.editor));
        EXPECT_EQ(ChangeSign(row.editor, row.shape), std::nullopt);
    }
}

TEST(KeypadEditsTest, SignKeyNegatesByTheShapeOfTheExpression) {
    using enum ExpressionShape;
    struct Case {
        EditorSnapshot before;
        ExpressionShape shape;
        EditorSnapshot after;
    };
    const Case cases[] = {
        // Calls and leaves get a sign in front.
        {{"sin(x)", 3, 3}, Call, {"-sin(x)", 4, 4}},
        {{"  sin(x)", 0, 0}, Call, {"-  sin(x)", 1, 1}},
        {{"5", 1, 1}, Leaf, {"-5", 2, 2}},
        {{"x", 0, 1}, Leaf, {"-x", 1, 2}},
        {{"5", 7, 7}, Leaf, {"-5", 2, 2}},
        // A negation loses its sign, and its brackets when they enclose the rest.
        {{"-(1)", 4, 4}, Negate, {"1", 1, 1}},
        {{"-5", 2, 2}, Negate, {"5", 1, 1}},
        {{"-x", 0, 0}, Negate, {"x", 0, 0}},
        {{"-(2+3)", 6, 6}, Negate, {"2+3", 3, 3}},
        {{"-(2+3)", 2, 5}, Negate, {"2+3", 0, 3}},
        {{"-((1)+(2))", 0, 10}, Negate, {"(1)+(2)", 0, 7}},
        {{"-(2))*(3)", 9, 9}, Negate, {"(2))*(3)", 8, 8}},
        {{"-(2)*(3)", 1, 1}, Negate, {"(2)*(3)", 0, 0}},
        {{"-(2", 3, 3}, Negate, {"(2", 2, 2}},
        {{" - ( 2 + 3 ) ", 13, 13}, Negate, {"   2 + 3  ", 10, 10}},
        {{" - ( 2 + 3 ) ", 5, 9}, Negate, {"   2 + 3  ", 3, 7}},
        {{"- 5", 3, 3}, Negate, {" 5", 2, 2}},
        // Anything else is wrapped: the whole text, or only the selection.
        {{"2*3", 3, 3}, Other, {"-(2*3)", 6, 6}},
        {{"2*3", 1, 1}, Other, {"-(2*3)", 4, 4}},
        {{"2+", 2, 2}, None, {"-(2+)", 5, 5}},
        {{"2 + 3", 5, 5}, Other, {"-(2 + 3)", 8, 8}},
        {{"2+3", 0, 3}, Other, {"-(2+3)", 2, 5}},
        {{"2+3", 2, 3}, Other, {"2+-(3)", 4, 5}},
        {{"a=2", 0, 1}, Other, {"-(a)=2", 2, 3}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(Described(row.before));
        const std::optional<EditorChange> change = ChangeSign(row.before, row.shape);
        ASSERT_TRUE(change.has_value());
        ExpectEditor(Applied(row.before, *change), row.after);
    }
}

TEST(KeypadEditsTest, SignKeyTwiceGivesTheExpressionBack) {
    const EditorSnapshot start{"2+3", 3, 3};
    const EditorSnapshot negated = Applied(start, *ChangeSign(start, ExpressionShape::Other));
    ExpectEditor(negated, {"-(2+3)", 6, 6});
    ExpectEditor(Applied(negated, *ChangeSign(negated, ExpressionShape::Negate)), start);
}

TEST(KeypadEditsTest, BlanksAreSpacesAndTabs) {
    EXPECT_EQ(WithoutBlanks(" 1 +\t2\t"), "1+2");
    EXPECT_EQ(WithoutBlanks(""), "");
}

} // namespace
} // namespace orvela
