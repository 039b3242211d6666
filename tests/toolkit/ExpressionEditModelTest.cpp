/*
 * Drives the text editing model without a window: scripts of typed text and keys go through the
 * model's own key mapping, and the resulting text, selection, caret and anchor are compared with
 * what is expected. An in-memory clipboard stands in for the system's. Undo depends on the caller,
 * which has to record after an edit, so the tests do this themselves and also check when a record
 * is taken or refused. The remaining tests cover range selection and the filtering of typed and
 * pasted characters.
 */
#include "toolkit/ExpressionEditModel.h"

#include "platform/Events.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvela {
namespace {

// Keeps the copied text in a public member, so a test can also place text there directly and paste
// it without copying first.
class MemoryClipboard final : public EditClipboard {
public:
    void SetText(std::string_view text) override { m_text = text; }
    std::string Text() override { return m_text; }
    std::string m_text;
};

// One step of a script: a typed text, or a key with modifiers.
struct Step {
    // A null pointer marks a key step; Play then reads the key and modifiers instead.
    const char* typed = nullptr;
    int key = 0;
    int modifiers = 0;
};

Step Type(const char* text) {
    return Step{text, 0, 0};
}
Step Key(int key, int modifiers = 0) {
    return Step{nullptr, key, modifiers};
}

struct Script {
    const char* name;
    std::vector<Step> steps;
    EditState expected;
    // Handed to SetAcceptedCharacters before the steps run; the row with digits shows the x of 1x2
    // being dropped.
    std::string accepted = "";
};

// Runs the steps as the editor would: each carried-out edit records an undo step.
void Play(ExpressionEditModel& model, MemoryClipboard& clipboard, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.typed != nullptr) {
            // Recording after each character makes each one its own undo step, so abc takes three
            // undos to remove. The cast keeps bytes above 127 positive where char is signed.
            for (const char* c = step.typed; *c; ++c) {
                if (model.TypeCharacter(static_cast<unsigned char>(*c))) {
                    model.Record();
                }
            }
            continue;
        }
        // Needed only as an output argument here; its value is checked by the key table test
        // further down.
        bool consumed = false;
        EditCommand command =
            ExpressionEditModel::CommandForKey(step.key, step.modifiers, consumed);
        // The modifiers go in a second time because Left, Right, Home and End extend the selection
        // when Shift is held. Only a command reported as carried out is recorded.
        if (model.Run(command, step.modifiers, clipboard)) {
            model.Record();
        }
    }
}

TEST(ExpressionEditModelTest, FollowsKeyScripts) {
    using namespace KeyCode;
    const int shift = MODIFIER_SHIFT;
    const int ctrl = MODIFIER_CONTROL;
    // The numbers after the text are selection start, selection end, caret and anchor. Three
    // Shift+Left steps from 6 give 3, 6, 3, 6: the caret moves and the anchor stays. A cut leaves
    // the anchor alone, so cutting the 3 of 123 ends with anchor 3 in a text of length 2; the row
    // after it shows that the next Shift+Left starts from 2 and selects 1 to 2.
    const Script scripts[] = {
        {"typing", {Type("2+3")}, {"2+3", 3, 3, 3, 3}},
        {"accepted digits only", {Type("1x2")}, {"12", 2, 2, 2, 2}, "0123456789"},
        {"backspace at 0", {Type("ab"), Key(HOME), Key(BACKSPACE)}, {"ab", 0, 0, 0, 0}},
        {"delete at end", {Type("ab"), Key(DELETE)}, {"ab", 2, 2, 2, 2}},
        {"backspace", {Type("abc"), Key(LEFT), Key(BACKSPACE)}, {"ac", 1, 1, 1, 1}},
        {"delete", {Type("abc"), Key(HOME), Key(DELETE)}, {"bc", 0, 0, 0, 0}},
        {"shift left selects",
         {Type("abcdef"), Key(LEFT, shift), Key(LEFT, shift), Key(LEFT, shift)},
         {"abcdef", 3, 6, 3, 6}},
        {"left collapses to start",
         {Type("abcdef"), Key(LEFT, shift), Key(LEFT, shift), Key(LEFT, shift), Key(LEFT)},
         {"abcdef", 3, 3, 3, 3}},
        {"right collapses to end",
         {Type("abcdef"), Key(HOME, shift), Key(RIGHT)},
         {"abcdef", 6, 6, 6, 6}},
        {"shift right grows",
         {Type("abc"), Key(HOME), Key(RIGHT, shift), Key(RIGHT, shift)},
         {"abc", 0, 2, 2, 0}},
        {"shift home", {Type("abc"), Key(LEFT), Key(HOME, shift)}, {"abc", 0, 2, 0, 2}},
        {"shift end", {Type("abc"), Key(HOME), Key(END, shift)}, {"abc", 0, 3, 3, 0}},
        {"typing replaces selection",
         {Type("abc"), Key(HOME, shift), Type("x")},
         {"x", 1, 1, 1, 1}},
        {"ctrl shift left is no selection",
         {Type("abc"), Key(LEFT, shift | ctrl)},
         {"abc", 2, 2, 2, 2}},
        {"undo three times",
         {Type("abc"), Key('Z', ctrl), Key('Z', ctrl), Key('Z', ctrl)},
         {"", 0, 0, 0, 0}},
        {"copy and paste",
         {Type("12"), Key(LEFT, shift), Key('C', ctrl), Key(END), Key('V', ctrl)},
         {"122", 3, 3, 3, 3}},
        {"cut", {Type("123"), Key(LEFT, shift), Key('X', ctrl)}, {"12", 2, 2, 2, 3}},
        {"selection after a cut stays inside the text",
         {Type("123"), Key(LEFT, shift), Key('X', ctrl), Key(LEFT, shift)},
         {"12", 1, 2, 1, 2}},
        {"shift delete cuts",
         {Type("123"), Key(HOME, shift), Key(RIGHT, shift), Key(DELETE, shift)},
         {"1", 1, 1, 1, 3}},
        {"shift insert pastes",
         {Type("9"), Key(HOME, shift), Key(INSERT, ctrl), Key(END), Key(INSERT, shift)},
         {"99", 2, 2, 2, 2}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // A new model and clipboard for each script keep undo steps and copied text from carrying
        // over.
        ExpressionEditModel model;
        MemoryClipboard clipboard;
        model.SetAcceptedCharacters(script.accepted);
        Play(model, clipboard, script.steps);
        EXPECT_EQ(model.State().text, script.expected.text);
        EXPECT_EQ(model.SelectionStart(), script.expected.start);
        EXPECT_EQ(model.SelectionEnd(), script.expected.end);
        EXPECT_EQ(model.Caret(), script.expected.caret);
        EXPECT_EQ(model.Anchor(), script.expected.anchor);
    }
}

// Plain editing and movement keys are consumed, while clipboard and undo shortcuts yield a command
// but are not. Delete shows both: alone it is consumed, with Shift it is a cut and is not.
TEST(ExpressionEditModelTest, TellsWhichKeysStopAtTheEditor) {
    struct Row {
        int key;
        int modifiers;
        EditCommand command;
        bool consumed;
    };
    const Row rows[] = {
        {KeyCode::BACKSPACE, 0, EditCommand::Backspace, true},
        {KeyCode::HOME, 0, EditCommand::Home, true},
        {KeyCode::DELETE, MODIFIER_SHIFT, EditCommand::Cut, false},
        {KeyCode::DELETE, 0, EditCommand::Delete, true},
        {KeyCode::END, 0, EditCommand::End, true},
        {KeyCode::LEFT, 0, EditCommand::Left, true},
        {KeyCode::RIGHT, MODIFIER_SHIFT, EditCommand::Right, true},
        {'C', MODIFIER_CONTROL, EditCommand::Copy, false},
        {KeyCode::INSERT, MODIFIER_CONTROL, EditCommand::Copy, false},
        {'V', MODIFIER_CONTROL, EditCommand::Paste, false},
        {KeyCode::INSERT, MODIFIER_SHIFT, EditCommand::Paste, false},
        {'X', MODIFIER_CONTROL, EditCommand::Cut, false},
        {'Z', MODIFIER_CONTROL, EditCommand::Undo, false},
        {'Z', 0, EditCommand::None, false},
        {KeyCode::ENTER, 0, EditCommand::None, false},
    };
    for (const Row& row : rows) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unset fails
        // the check.
        bool consumed = !row.consumed;
        EXPECT_EQ(ExpressionEditModel::CommandForKey(row.key, row.modifiers, consumed), row.command)
            << row.key;
        EXPECT_EQ(consumed, row.consumed) << row.key;
    }
}

TEST(ExpressionEditModelTest, UndoRingWrapsAfterTwentySteps) {
    ExpressionEditModel model;
    MemoryClipboard clipboard;
    for (int i = 0; i < 25; ++i) {
        model.TypeCharacter('a' + i % 26);
        model.Record();
    }
    // The index wraps with the ring: with 20 slots, 25 records end at slot 5. The slots then hold
    // the texts of 6 to 25 letters, which is why 19 undos reach abcdef.
    EXPECT_EQ(model.UndoIndex(), 25 % ExpressionEditModel::UNDO_STEPS);
    for (int i = 0; i < 19; ++i) {
        model.Run(EditCommand::Undo, 0, clipboard);
    }
    EXPECT_EQ(model.Text(), "abcdef"); // the oldest state still in the ring
    model.Run(EditCommand::Undo, 0, clipboard);
    EXPECT_EQ(model.Text(), "abcdefghijklmnopqrstuvwxy"); // wrapped to the newest
}

TEST(ExpressionEditModelTest, RecordsOnlyWhenTextAndEveryPositionChange) {
    ExpressionEditModel model;
    MemoryClipboard clipboard;
    for (char c : {'1', '2'}) {
        model.TypeCharacter(c);
        model.Record();
    }
    EXPECT_EQ(model.UndoIndex(), 2);
    model.Run(EditCommand::Left, 0, clipboard); // positions move, text does not
    model.Record();
    EXPECT_EQ(model.UndoIndex(), 2);
    model.Run(EditCommand::Right, 0, clipboard);
    model.SelectRange(0, 2);
    // The text becomes 7 with start, end and caret at 1, but the slot also has anchor 2, and that
    // one match is enough for Record to skip the state.
    model.Insert("7"); // text and three positions change, the anchor stays at 2
    model.Record();
    EXPECT_EQ(model.UndoIndex(), 2);
    model.SelectRange(0, -1);
    model.Insert("12345"); // now every position differs from the slot's
    // Insert does not move the anchor, so without this it would still be 2 as in the slot and
    // Record would refuse again.
    model.SetAnchor(5);
    model.Record();
    EXPECT_EQ(model.UndoIndex(), 3);
}

// RecordTextChange compares the text alone, so it stores the very replacement that Record skips
// for its unchanged anchor.
TEST(ExpressionEditModelTest, RecordsEveryTextChangeOfTheProgram) {
    ExpressionEditModel model;
    MemoryClipboard clipboard;
    for (char c : {'1', '2'}) {
        model.TypeCharacter(c);
        model.Record();
    }
    model.SelectRange(0, 2);
    model.Insert("7"); // the anchor stays at 2, where the slot has it
    model.RecordTextChange();
    EXPECT_EQ(model.UndoIndex(), 3);
    model.SelectRange(0, 1); // the text stays
    model.RecordTextChange();
    EXPECT_EQ(model.UndoIndex(), 3);
    // Steps from slot 3 back to slot 2, which brings back the positions along with the text.
    model.Run(EditCommand::Undo, 0, clipboard);
    EXPECT_EQ(model.State(), (EditState{"12", 2, 2, 2, 2}));
}

TEST(ExpressionEditModelTest, SelectRangeOrdersAndLimits) {
    ExpressionEditModel model;
    model.Insert("abcd");
    // Reversed bounds are swapped and the caret goes to the lower one. The anchor is still 0
    // because neither Insert nor SelectRange moves it.
    model.SelectRange(3, 1);
    EXPECT_EQ(model.State(), (EditState{"abcd", 1, 3, 1, 0}));
    // An end of -1 means the end of the text and is not swapped with the start. Bounds past the
    // end, as in the call after it, are limited to the length, 4.
    model.SelectRange(2, -1);
    EXPECT_EQ(model.SelectionEnd(), 4);
    model.SelectRange(9, 7);
    EXPECT_EQ(model.SelectionStart(), 4);
    EXPECT_EQ(model.SelectionEnd(), 4);
}

TEST(ExpressionEditModelTest, IgnoresControlCharacters) {
    ExpressionEditModel model;
    // A character must fit in one byte: 255 is taken and 256 refused, as is the control character
    // 3.
    EXPECT_FALSE(model.TypeCharacter(3));
    EXPECT_FALSE(model.TypeCharacter(256));
    EXPECT_TRUE(model.TypeCharacter(255));
    EXPECT_EQ(model.Text(), "\xff");
}

TEST(ExpressionEditModelTest, PastedTextLosesLineBreaksSignsAndControlCharacters) {
    // A run of tabs or line breaks becomes one space, the signs D7 and F7 become * and /, and
    // other control characters vanish. Some literals are split because a hexadecimal escape takes
    // in every hexadecimal digit that follows, so the 3 after D7 would join it.
    const std::pair<const char*, const char*> rows[] = {
        {"1+2\r\n+3", "1+2 +3"},
        {"1\t\t2\n\n3", "1 2 3"},
        {"2\xD7"
         "3\xF7"
         "4",
         "2*3/4"},
        {"a\x01\x7F\x85"
         "b",
         "ab"},
        {"caf\xE9", "caf\xE9"},
        {"\n", " "},
    };
    ExpressionEditModel model;
    for (const auto& [pasted, taken] : rows) {
        SCOPED_TRACE(pasted);
        EXPECT_EQ(model.PastableText(pasted), taken);
    }
    MemoryClipboard clipboard;
    clipboard.m_text = "6\xD7\r\n7";
    // The paste command applies the same conversion as PastableText before inserting.
    model.Run(EditCommand::Paste, 0, clipboard);
    EXPECT_EQ(model.Text(), "6* 7");
    model.SetAcceptedCharacters("0123456789");
    EXPECT_EQ(model.PastableText("1 2\xD7"
                                 "3"),
              "123")
        << "only what the field takes";
}

} // namespace
} // namespace orvela
