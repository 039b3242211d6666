/*
 * Checks the text editing model of the multi-line field without a window: key commands, clipboard,
 * undo, normalising, line indexes and word selection. States are written as marked strings; Parse
 * splits one into text, anchor and caret, and Show joins them again, so a single string compare
 * covers the three values. ModelAt builds a model from a marked string, and Feed sends it typed
 * characters and keys along with a clipboard held in memory. Tests share no state, but within a
 * test later calls often build on earlier ones, above all where undo is counted.
 */
#include "toolkit/MultiLineEditModel.h"

#include "platform/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvela {
namespace {

// Keeps the clipboard in memory. The content is public so that a test can fill it before a paste
// and look at it after a copy or cut.
class FakeClipboard : public EditClipboard {
public:
    // The view is copied, so the content stays valid when a cut then removes the text it pointed
    // into.
    void SetText(std::string_view text) override { content = std::string(text); }
    std::string Text() override { return content; }
    std::string content;
};

// States written with markers: '|' is the caret, '[' the anchor when it differs.
// E.g. "a[bc|" is "abc" with bc selected from left to right.
TextEditState Parse(std::string_view marked) {
    TextEditState state;
    // -1 stands for no '[' seen. 0 would not do, as it is a valid anchor before the first
    // character.
    int anchor = -1;
    for (char character : marked) {
        // A marker's index is the length of the text collected so far, so markers themselves are
        // not counted: "a[bc|" gives anchor 1 and caret 3.
        if (character == '|')
            state.caret = static_cast<int>(state.text.size());
        else if (character == '[')
            anchor = static_cast<int>(state.text.size());
        else
            state.text.push_back(character);
    }
    // No selection is the same as anchor equal to caret, so a lone '|' sets both.
    state.anchor = anchor < 0 ? state.caret : anchor;
    return state;
}

// The reverse of Parse: parsing a marked string with a '|' and showing it again gives the same
// string, except that a '[' right beside the '|' is lost.
std::string Show(const TextEditState& state) {
    std::string marked;
    // Goes one step past the last character, because a marker can stand at the end: "12|" has two
    // characters and its caret at 2.
    for (int at = 0; at <= static_cast<int>(state.text.size()); ++at) {
        if (at == state.anchor && state.anchor != state.caret)
            marked.push_back('[');
        if (at == state.caret)
            marked.push_back('|');
        // The extra last step has no character to add.
        if (at < static_cast<int>(state.text.size()))
            marked.push_back(state.text[static_cast<std::size_t>(at)]);
    }
    return marked;
}

// One input: a key with modifiers, or typed text.
struct Input {
    // 0 means no key, and Feed then runs no command.
    int key = 0;
    int modifiers = 0;
    // When an input has both text and a key, Feed types the text first.
    std::string typed;
};
Input Key(int key, int modifiers = 0) {
    return Input{key, modifiers, ""};
}
Input Shift(int key) {
    return Input{key, MODIFIER_SHIFT, ""};
}
Input Ctrl(int key) {
    return Input{key, MODIFIER_CONTROL, ""};
}
// Key 0 keeps Feed from running a command after the text.
Input Type(std::string text) {
    return Input{0, 0, std::move(text)};
}

// Feeds inputs as the field does; returns whether the last one changed the text.
bool Feed(MultiLineEditModel& model, const std::vector<Input>& inputs, EditClipboard& clipboard) {
    bool changed = false;
    for (const Input& input : inputs) {
        // Cleared for each input, so an edit followed by a move returns false: the result speaks
        // for the move.
        changed = false;
        // The cast keeps Latin-1 letters positive: where char is signed, \xE9 would otherwise
        // arrive as -23 instead of 233. TypeCharacter stands left of the || so that it runs even
        // when an earlier character has already set the flag.
        for (char character : input.typed)
            changed = model.TypeCharacter(static_cast<unsigned char>(character)) || changed;
        // Shift goes in twice: as a modifier it helps to choose the command, as in Shift+Delete
        // for cut, and as a flag it tells Run to stretch the selection during a move.
        if (input.key != 0)
            changed = model.Run(MultiLineEditModel::CommandForKey(input.key, input.modifiers),
                                (input.modifiers & MODIFIER_SHIFT) != 0, clipboard);
    }
    return changed;
}

// The start text must already be normalised. The indexes are counted in the marked string, so a
// "\r\n" that shrinks to "\n" in SetText would leave them one too far.
MultiLineEditModel ModelAt(std::string_view marked) {
    const TextEditState state = Parse(marked);
    MultiLineEditModel model;
    model.SetText(state.text);
    // Has to follow SetText: a caret past the end is pulled back to the end, so on the still empty
    // model it would land at 0.
    model.SetSelection(state.anchor, state.caret);
    return model;
}

struct CommandCase {
    const char* name;
    const char* start;
    std::vector<Input> inputs;
    const char* expected;
    // Refers to the last input of the row. "Ctrl+Z with nothing to undo" expects false, while an
    // undo that restores text expects true.
    bool text_changed;
};

TEST(MultiLineEditModel, CarriesOutKeyCommands) {
    using namespace KeyCode;
    // Two kinds of row need the model to remember more than text and selection. Up from column 3
    // lands at column 1 of the short line "1", yet the next Up returns to column 3, so the wanted
    // column outlives the short line. Typing "34" and then "5" is undone by one Ctrl+Z, but a line
    // break or a move between characters starts a new undo step.
    const CommandCase cases[] = {
        {"typing", "|", {Type("12 3")}, "12 3|", true},
        {"typing replaces the selection", "a[bc|d", {Type("x")}, "ax|d", true},
        {"Latin-1 letters are typed", "|", {Type("\xE9\xFF")}, "\xE9\xFF|", true},
        {"control characters are not typed", "a|", {Type("\r\n\t\b")}, "a|", false},
        {"Return breaks the line", "12|34", {Key(ENTER)}, "12\n|34", true},
        {"Return replaces the selection", "1[23|4", {Key(ENTER)}, "1\n|4", true},
        {"Backspace at a line start joins the lines", "12\n|34", {Key(BACKSPACE)}, "12|34", true},
        {"Backspace at the start does nothing", "|12", {Key(BACKSPACE)}, "|12", false},
        {"Backspace deletes the selection", "1[2\n3|4", {Key(BACKSPACE)}, "1|4", true},
        {"Delete at a line end joins the lines", "12|\n34", {Key(DELETE)}, "12|34", true},
        {"Delete at the end does nothing", "12|", {Key(DELETE)}, "12|", false},
        {"Left and Right cross line breaks", "1\n|2", {Key(LEFT)}, "1|\n2", false},
        {"Left collapses a selection to its start", "a[bc|", {Key(LEFT)}, "a|bc", false},
        {"Right collapses a selection to its end", "a|bc[d", {Key(RIGHT)}, "abc|d", false},
        {"Up keeps the column over a short line",
         "12345\n1\n123|45",
         {Key(UP), Key(UP)},
         "123|45\n1\n12345",
         false},
        {"Down keeps the column over a short line",
         "123|45\n1\n12345",
         {Key(DOWN), Key(DOWN)},
         "12345\n1\n123|45",
         false},
        {"Up on the first line stays", "1|2\n34", {Key(UP)}, "1|2\n34", false},
        {"Down on the last line stays", "12\n3|4", {Key(DOWN)}, "12\n3|4", false},
        {"Home and End stay on the line", "ab\ncd|ef\ngh", {Key(HOME)}, "ab\n|cdef\ngh", false},
        {"End goes before the line break", "ab\nc|def\ngh", {Key(END)}, "ab\ncdef|\ngh", false},
        {"Ctrl+Home goes to the start", "ab\ncd|ef", {Ctrl(HOME)}, "|ab\ncdef", false},
        {"Ctrl+End goes to the end", "a|b\ncdef", {Ctrl(END)}, "ab\ncdef|", false},
        {"Shift+Down selects to the next line", "a|bc\ndef", {Shift(DOWN)}, "a[bc\nd|ef", false},
        {"Shift+Right stretches the selection",
         "a|bc\ndef",
         {Shift(DOWN), Shift(RIGHT)},
         "a[bc\nde|f",
         false},
        {"Shift+Home selects back to the line start",
         "ab\ncd|ef",
         {Shift(HOME)},
         "ab\n|cd[ef",
         false},
        {"Ctrl+Shift+End selects to the end", "a|b\nc", {Key(END, 3)}, "a[b\nc|", false},
        {"a plain move drops the selection", "a[bc|\nd", {Key(DOWN)}, "abc\nd|", false},
        {"Ctrl+A selects everything", "a|b\nc", {Ctrl('A')}, "[ab\nc|", false},
        {"Ctrl+Alt+A is no command",
         "a|b",
         {Key('A', MODIFIER_CONTROL | MODIFIER_ALT)},
         "a|b",
         false},
        {"Page Down moves a page", "|1\n2\n3\n4\n5", {Key(PAGE_DOWN)}, "1\n2\n|3\n4\n5", false},
        {"Page Up keeps the column", "1\n22\n3\n44|", {Key(PAGE_UP)}, "1\n22|\n3\n44", false},
        {"Ctrl+Z undoes a run of typing at once",
         "12|",
         {Type("34"), Type("5"), Ctrl('Z')},
         "12|",
         true},
        {"Ctrl+Z undoes one edit at a time",
         "1|",
         {Key(ENTER), Type("2"), Ctrl('Z')},
         "1\n|",
         true},
        {"Ctrl+Z twice", "1|", {Key(ENTER), Type("2"), Ctrl('Z'), Ctrl('Z')}, "1|", true},
        {"a move ends a typing step",
         "|",
         {Type("1"), Key(LEFT), Type("2"), Ctrl('Z')},
         "|1",
         true},
        {"Ctrl+Z with nothing to undo", "a|", {Ctrl('Z')}, "a|", false},
        {"Escape and Tab are not the field's", "a|", {Key(ESCAPE), Key(TAB)}, "a|", false},
    };
    for (const CommandCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new model and clipboard per row, so undo steps and copied text do not leak into the
        // next one.
        MultiLineEditModel model = ModelAt(row.start);
        model.SetPageLines(2);
        FakeClipboard clipboard;
        const bool changed = Feed(model, row.inputs, clipboard);
        // Compares anchor and caret along with the text, so a right text with a misplaced caret
        // fails too.
        EXPECT_EQ(Show(model.State()), row.expected);
        EXPECT_EQ(changed, row.text_changed);
    }
}

TEST(MultiLineEditModel, CutsCopiesAndPastesThroughTheClipboard) {
    using namespace KeyCode;
    struct ClipboardCase {
        const char* name;
        const char* start;
        // Content before the input; the expected content after it is a separate field, because a
        // copy without a selection must leave "old" in place.
        std::string clipboard;
        Input input;
        const char* expected;
        std::string expected_clipboard;
    };
    // Pasting normalises what goes into the text but leaves the clipboard as it was, so both are
    // compared. In "1\r\n2\r3\n\r\n4" each "\r\n" pair is one break and the lone "\r" another,
    // which gives 1, 2, 3, an empty line and 4.
    const ClipboardCase cases[] = {
        {"Ctrl+C copies the selection", "a[bc\nd|e", "", Ctrl('C'), "a[bc\nd|e", "bc\nd"},
        {"Ctrl+Insert copies", "a|bc[", "", Ctrl(INSERT), "a|bc[", "bc"},
        {"copy without a selection keeps the clipboard", "a|b", "old", Ctrl('C'), "a|b", "old"},
        {"Ctrl+X cuts", "a[bc|d", "", Ctrl('X'), "a|d", "bc"},
        {"Shift+Delete cuts", "a[b\n|d", "", Shift(DELETE), "a|d", "b\n"},
        {"Ctrl+V pastes over the selection", "a[b|c", "12", Ctrl('V'), "a12|c", "12"},
        {"Shift+Insert pastes", "a|", "1", Shift(INSERT), "a1|", "1"},
        {"pasted line breaks become \\n", "|", "1\r\n2\r3\n\r\n4", Ctrl('V'), "1\n2\n3\n\n4|",
         "1\r\n2\r3\n\r\n4"},
        {"pasted tabs become blanks and controls go", "|", "1\t2\x01\x1f", Ctrl('V'), "1 2|",
         "1\t2\x01\x1f"},
        {"an empty clipboard pastes nothing", "a[b|", "", Ctrl('V'), "a[b|", ""},
    };
    for (const ClipboardCase& row : cases) {
        SCOPED_TRACE(row.name);
        MultiLineEditModel model = ModelAt(row.start);
        FakeClipboard clipboard;
        clipboard.content = row.clipboard;
        Feed(model, {row.input}, clipboard);
        EXPECT_EQ(Show(model.State()), row.expected);
        EXPECT_EQ(clipboard.content, row.expected_clipboard);
    }
}

// One undo step holds the selection as well as the text, and the number of steps is limited.
TEST(MultiLineEditModel, UndoRestoresPastesAndCutsAndKeepsTwentySteps) {
    FakeClipboard clipboard;
    clipboard.content = "7\r\n8";
    MultiLineEditModel model = ModelAt("1[2|3");
    Feed(model, {Ctrl('V')}, clipboard);
    // "7\r\n8" replaces the selected 2 and goes in as "7\n8", with the caret behind it.
    EXPECT_EQ(Show(model.State()), "17\n8|3");
    Feed(model, {Ctrl('Z')}, clipboard);
    // A single undo takes back the removal of the 2 and the insertion together, and selects the 2
    // again.
    EXPECT_EQ(Show(model.State()), "1[2|3");

    MultiLineEditModel many = ModelAt("|");
    for (int step = 0; step < 25; ++step)
        Feed(many, {Key(KeyCode::ENTER)}, clipboard);
    // Each Enter is a step of its own, so 25 of them overflow the limit and the oldest steps are
    // dropped.
    EXPECT_EQ(many.UndoSteps(), MultiLineEditModel::UNDO_STEPS);
    for (int step = 0; step < 25; ++step)
        Feed(many, {Ctrl('Z')}, clipboard);
    // Of the 25 undos the first 20 each remove a break and the last five find nothing. The five
    // breaks whose steps were dropped remain.
    EXPECT_EQ(many.Text(), std::string(5, '\n'));
}

// SetText replaces the text without adding an undo step, and keeps anchor and caret where the new
// text is long enough.
TEST(MultiLineEditModel, TextFromTheProgramIsNormalisedAndKeepsCaretAndUndo) {
    MultiLineEditModel model = ModelAt("abc|");
    FakeClipboard clipboard;
    Feed(model, {Type("d")}, clipboard);
    const int steps = model.UndoSteps();
    model.SetText("1\r\n2");
    // The caret stood at 4 behind "abcd" and moves back to 3, the length of "1\n2".
    EXPECT_EQ(Show(model.State()), "1\n2|");
    EXPECT_EQ(model.UndoSteps(), steps);
    // The anchor comes first, so this selects backwards, with the caret at 0. Both indexes fit
    // into "x" and survive the next SetText.
    model.SetSelection(1, 0);
    model.SetText("x");
    EXPECT_EQ(Show(model.State()), "|x[");
    model.SetSelection(-1, 9);
    // Index 9 ends at the length, 1. The negative anchor does not turn into 0, which would show as
    // "[x|", but joins the caret.
    EXPECT_EQ(Show(model.State()), "x|");
    // Typing after text from the program is a step of its own.
    Feed(model, {Type("y"), Ctrl('Z')}, clipboard);
    EXPECT_EQ(Show(model.State()), "x|");
}

TEST(MultiLineEditModel, NormalisesLineBreaksTabsAndControlCharacters) {
    // "\n\r" counts as two breaks, as just the order "\r\n" forms a pair. The row with a zero byte
    // passes its length of 3, since a string made from the bare literal would end at that byte.
    // Bytes from \xA0 up are letters and signs of Latin-1 and stay.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"1\r\n2", "1\n2"},   {"1\r2\r", "1\n2\n"},     {"1\n\r2", "1\n\n2"},
        {"\r\n\r\n", "\n\n"}, {"1\t2", "1 2"},          {std::string("1\0002", 3), "12"},
        {"\x1b[0m", "[0m"},   {"\xA0\xFF", "\xA0\xFF"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(MultiLineEditModel::NormalisedText(row.in), row.out);
    }
}

TEST(MultiLineEditModel, IndexesLines) {
    MultiLineEditModel model;
    EXPECT_EQ(model.LineCount(), 1);
    EXPECT_EQ(model.LineEnd(0), 0);
    // The lines start at 0, 3, 4 and 7. The break at the end opens a fourth, empty line at index
    // 7, which is also the text's length.
    model.SetText("ab\n\ncd\n");
    EXPECT_EQ(model.LineCount(), 4);
    const struct {
        int index;
        int line;
    } lines[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {6, 2}, {7, 3}};
    for (const auto& row : lines)
        EXPECT_EQ(model.LineOf(row.index), row.line) << row.index;
    EXPECT_EQ(model.LineStart(1), 3);
    EXPECT_EQ(model.LineEnd(1), 3);
    EXPECT_EQ(model.LineText(2), "cd");
    EXPECT_EQ(model.LineStart(3), 7);
    EXPECT_EQ(model.LineText(3), "");
    // Column 9 is cut to the line's two characters, so the result is 4 + 2 = 6, in front of the
    // break.
    EXPECT_EQ(model.IndexAt(2, 9), 6);
    EXPECT_EQ(model.IndexAt(0, 1), 1);
}

TEST(MultiLineEditModel, SelectsTheWordAroundAnIndex) {
    // In "x 1.5e-3, y\nz" the number covers 2 to 8, with its point, exponent and minus sign. Index
    // 8, on the comma, still takes the number because it touches its end; likewise 11, on the
    // break, takes y and 13, the end of the text, takes z. Index 9 touches no word, so the blank
    // there is selected alone.
    const struct {
        int index;
        const char* expected;
    } cases[] = {
        {4, "x [1.5e-3|, y\nz"}, {2, "x [1.5e-3|, y\nz"},  {8, "x [1.5e-3|, y\nz"},
        {9, "x 1.5e-3,[ |y\nz"}, {10, "x 1.5e-3, [y|\nz"}, {11, "x 1.5e-3, [y|\nz"},
        {0, "[x| 1.5e-3, y\nz"}, {1, "[x| 1.5e-3, y\nz"},  {13, "x 1.5e-3, y\n[z|"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.index);
        MultiLineEditModel model = ModelAt("|x 1.5e-3, y\nz");
        // Leaves the anchor at the start of the word and the caret at its end, whichever part of
        // the word was hit.
        model.SelectWordAt(row.index);
        EXPECT_EQ(Show(model.State()), row.expected);
    }
}

} // namespace
} // namespace orvela
