/*
 * Tests the multi-line text field in two settings. The first fixture puts it on a bare stage,
 * sends keys, characters and mouse events through the stage's dispatch calls and checks scroll
 * positions, notifications and counted pixels. The second places it in a panel and goes through
 * the headless platform, so focus, double clicks, Enter and the wheel take the path of real window
 * input. Both derive expected positions from the constants below, the field's line height and a
 * measured character width, and need the field's font set before they measure.
 */
#include "toolkit/MultiLineTextField.h"

#include "platform/Events.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "tests/toolkit/TestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace orvela {
namespace {

using testing::TestSkin;

// The two colours differ from each other, so counting pixels of one tells text from background.
constexpr int TEXT = 0x000080;
constexpr int BACK = 0xFFFFE0;
// The origin is not 0,0, so a position relative to the field where a window position is due gives
// a wrong result. LEFT here is the field's edge, which is why the tests write the arrow key in
// full as KeyCode::LEFT.
constexpr int LEFT = 10;
constexpr int TOP = 20;
constexpr int WIDTH = 120;
constexpr int HEIGHT = 100;
constexpr int MARGIN_X = MultiLineTextField::MARGIN_X;
constexpr int MARGIN_Y = MultiLineTextField::MARGIN_Y;

// A fixed-width face, so the x position of a column is the column times one measured width.
FontSpec FieldFont() {
    return FontSpec(TEXT, BACK, 0, 10, "Liberation Mono");
}

// Lines "value 0" to "value <count - 1>".
std::string NumberedLines(int count) {
    std::string text;
    // The break goes in front of a line, except the first, so there is no empty line at the end
    // and the field has exactly count lines.
    for (int line = 0; line < count; ++line)
        text += (line ? "\n" : "") + std::string("value ") + std::to_string(line);
    return text;
}

class RecordingStage : public SpriteStage {
public:
    void OnControlChanged(StageControl* control) override {
        // The cast needs the field to be the stage's one kind of control. The text is read during
        // the call, which shows that the edit is complete by the time the owner hears of it.
        texts.push_back(static_cast<MultiLineTextField*>(control)->GetText());
    }
    std::vector<std::string> texts;
};

class MultiLineTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.SetSize(300, 200);
        // The stage takes ownership, so the field pointer is valid while the stage keeps the
        // control.
        field = static_cast<MultiLineTextField*>(
            stage.AddControl(std::make_unique<MultiLineTextField>(stage)));
        field->SetFont(FieldFont());
        field->SetBounds(Rect::FromSize(LEFT, TOP, WIDTH, HEIGHT));
        // The drawing font is shared state that MeasureText uses, so it has to be set before the
        // width is measured.
        SetDrawingFont(FieldFont());
        character_width = Surface().MeasureText("0").width;
    }
    // Goes to the stage and not straight to the field, so the field has to have the focus to
    // receive it.
    void Key(int key_code, int modifiers = 0) { stage.DispatchKey(key_code, modifiers); }
    void Type(std::string_view text) {
        for (char character : text)
            stage.DispatchChar(static_cast<unsigned char>(character), 0);
    }
    // Pixels of the colour in a rectangle of the composed window.
    int Count(const Rect& area, int colour) {
        // Redraws first, so the pixels show the state after the latest change. The area is in
        // stage coordinates, with right and bottom excluded.
        stage.Redraw(nullptr);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += stage.BackBuffer().PixelAt(x, y) == colour;
        return count;
    }
    Rect LineBand(int line, int characters) const {
        return Rect::FromSize(LEFT + MARGIN_X, TOP + MARGIN_Y + line * field->LineHeight(),
                              characters * character_width, field->LineHeight());
    }
    bool CaretInsideField() const {
        const Rect caret = field->CaretRect();
        // The field returns an empty rectangle for a caret that is blinked off, scrolled out of
        // view or without the focus.
        return !caret.IsEmpty() && caret.top >= TOP && caret.bottom <= TOP + HEIGHT &&
               caret.left >= LEFT && caret.right <= LEFT + WIDTH;
    }

    // Members are destroyed in reverse order, so the stage and its field go before the skin.
    TestSkin skin;
    RecordingStage stage;
    MultiLineTextField* field = nullptr;
    int character_width = 0;
};

TEST_F(MultiLineTextFieldTest, DrawsTheTextInTheFontColoursAndTheSelectionSwapped) {
    // Makes sure the font gives glyphs large enough for the pixel counts below to mean something.
    ASSERT_GT(character_width, 3);
    ASSERT_GT(field->LineHeight(), 8);
    field->SetText("123\n456", false);
    const Rect first = LineBand(0, 3);
    const Rect second = LineBand(1, 3);
    const int band = first.Width() * first.Height();
    EXPECT_GT(Count(first, TEXT), 10);
    // Glyphs cover less than half of their band, so the colour that fills more than half is the
    // background. With the selection the same test is made on TEXT.
    EXPECT_GT(Count(first, BACK), band / 2);
    EXPECT_GT(Count(second, TEXT), 10);
    // Two lines end above the lower 40 rows, so there every pixel has to be background: 120 * 40 =
    // 4800.
    EXPECT_EQ(Count(Rect::FromSize(LEFT, TOP + 60, WIDTH, 40), BACK), WIDTH * 40);

    field->SetFocusState(true);
    // Selects 0 to 3, the first line without its break. The second line must keep its colours.
    field->SetSelection(0, 3);
    EXPECT_GT(Count(first, TEXT), band / 2);
    EXPECT_GT(Count(first, BACK), 10);
    EXPECT_GT(Count(second, BACK), band / 2);
    field->SetFocusState(false);
    EXPECT_GT(Count(first, BACK), band / 2) << "the selection shows only with the focus";
}

TEST_F(MultiLineTextFieldTest, TheCaretFollowsTypingAndEnterAndBlinks) {
    field->SetFocusState(true);
    Type("12");
    Rect caret = field->CaretRect();
    EXPECT_EQ(caret, Rect::FromSize(LEFT + MARGIN_X + 2 * character_width, TOP + MARGIN_Y,
                                    MultiLineTextField::CARET_WIDTH, field->LineHeight()));
    // The caret is a solid block in the text colour, so the count equals its area.
    EXPECT_EQ(Count(caret, TEXT), caret.Width() * caret.Height());

    // The window hands Enter over as a key; the "\r" that follows is no second break.
    Key(KeyCode::ENTER);
    Type("\r\n");
    EXPECT_EQ(field->GetText(), "12\n");
    EXPECT_EQ(field->LineCount(), 2);
    caret = field->CaretRect();
    EXPECT_EQ(caret.left, LEFT + MARGIN_X);
    EXPECT_EQ(caret.top, TOP + MARGIN_Y + field->LineHeight());

    field->Tick(MultiLineTextField::CARET_BLINK_MS);
    EXPECT_TRUE(field->CaretRect().IsEmpty());
    // Uses the rectangle from before the blink, as CaretRect is empty now. The place must be
    // painted over, not just reported empty.
    EXPECT_EQ(Count(caret, BACK), caret.Width() * caret.Height());
    field->Tick(MultiLineTextField::CARET_BLINK_MS);
    EXPECT_EQ(Count(caret, TEXT), caret.Width() * caret.Height());
    field->SetFocusState(false);
    EXPECT_TRUE(field->CaretRect().IsEmpty());
}

TEST_F(MultiLineTextFieldTest, ScrollingKeepsTheCaretInViewOfAHundredLines) {
    field->SetText(NumberedLines(100), false);
    field->SetFocusState(true);
    const int visible = field->VisibleLines();
    ASSERT_GE(visible, 3);
    Key(KeyCode::END, MODIFIER_CONTROL);
    // The last line sits at the bottom of the view, with no blank lines below it.
    EXPECT_EQ(field->TopLine(), 100 - visible);
    EXPECT_TRUE(CaretInsideField());
    Key(KeyCode::HOME, MODIFIER_CONTROL);
    EXPECT_EQ(field->TopLine(), 0);
    for (int line = 0; line < visible; ++line)
        Key(KeyCode::DOWN);
    EXPECT_EQ(field->TopLine(), 1);
    EXPECT_TRUE(CaretInsideField());
    Key(KeyCode::PAGE_DOWN);
    // A page is the number of visible lines, so the caret goes from line visible to twice that.
    // With it on the bottom line, the top line is 2 * visible - visible + 1.
    EXPECT_EQ(field->Model().LineOf(field->Model().Caret()), 2 * visible);
    EXPECT_EQ(field->TopLine(), visible + 1);
    EXPECT_TRUE(CaretInsideField());

    // The wheel scrolls without moving the caret; the next key brings it back.
    field->OnWheel(-10);
    // A wheel step is three lines, so ten steps add 30 to the former top line, visible + 1.
    EXPECT_EQ(field->TopLine(), visible + 31);
    EXPECT_TRUE(field->CaretRect().IsEmpty());
    field->OnWheel(-100);
    // Scrolling down stops where the last line is at the bottom.
    EXPECT_EQ(field->TopLine(), 100 - visible);
    Type("x");
    // The caret's line was above the view, so it comes back as the top line and not the bottom
    // one.
    EXPECT_EQ(field->TopLine(), 2 * visible);
    EXPECT_TRUE(CaretInsideField());
    field->OnWheel(100);
    EXPECT_EQ(field->TopLine(), 0);

    // A long line scrolls sideways with the caret.
    Key(KeyCode::END, MODIFIER_CONTROL);
    Type(std::string(60, '7'));
    EXPECT_GT(field->ScrollX(), 0);
    EXPECT_TRUE(CaretInsideField());
    // The view moves sideways just far enough for the caret to touch the right margin.
    EXPECT_EQ(field->CaretRect().right, LEFT + WIDTH - MARGIN_X);
    Key(KeyCode::HOME);
    EXPECT_EQ(field->ScrollX(), 0);
    EXPECT_TRUE(CaretInsideField());
}

TEST_F(MultiLineTextFieldTest, DraggingPastTheBottomScrollsLineByLineUntilTheRelease) {
    field->SetText(NumberedLines(100), false);
    field->SetSelection(0, 0);
    // The press sets the anchor at index 0 and starts the drag.
    ASSERT_EQ(stage.DispatchMouseDown(LEFT + 5, TOP + 5), field);
    const int visible = field->VisibleLines();
    stage.DispatchHover(LEFT + 5, TOP + HEIGHT + 40);
    // Moving the pointer below the field scrolls one line at once, before any time has passed.
    EXPECT_EQ(field->TopLine(), 1);
    for (int step = 0; step < 3; ++step)
        field->Tick(MultiLineTextField::DRAG_SCROLL_MS);
    // While the pointer stays outside, each DRAG_SCROLL_MS adds a line: 1 + 3 = 4.
    EXPECT_EQ(field->TopLine(), 4);
    EXPECT_EQ(field->GetSelection().first, 0);
    // The selection follows to the lowest line in view, which is 4 + visible - 1.
    EXPECT_EQ(field->Model().LineOf(field->GetSelection().second), 4 + visible - 1);
    stage.DispatchMouseUp(LEFT + 5, TOP + HEIGHT + 40);
    // Enough time for ten more lines, to show that the release has ended the scrolling.
    field->Tick(10 * MultiLineTextField::DRAG_SCROLL_MS);
    EXPECT_EQ(field->TopLine(), 5) << "the release itself reaches one line further, no more";
}

TEST_F(MultiLineTextFieldTest, CopiesCutsAndPastesThroughThePlatformClipboard) {
    field->SetText("12\n34\n56", false);
    field->SetFocusState(true);
    field->SetSelection(0, 0);
    // From index 0 this selects the whole first line with its break, hence the "12\n" on the
    // clipboard.
    Key(KeyCode::DOWN, MODIFIER_SHIFT);
    Key('C', MODIFIER_CONTROL);
    EXPECT_EQ(skin.platform.ClipboardText(), "12\n");
    Key(KeyCode::END, MODIFIER_CONTROL);
    Key('V', MODIFIER_CONTROL);
    // The paste goes in at the end, directly after 56, and brings its own break.
    EXPECT_EQ(field->GetText(), "12\n34\n5612\n");
    skin.platform.SetClipboardText("7\r\n8\r9");
    Key(KeyCode::INSERT, MODIFIER_SHIFT);
    EXPECT_EQ(field->GetText(), "12\n34\n5612\n7\n8\n9");
    Key('A', MODIFIER_CONTROL);
    Key('X', MODIFIER_CONTROL);
    EXPECT_EQ(field->GetText(), "");
    // The cut text has plain "\n" breaks, because the paste before it was normalised on its way
    // in.
    EXPECT_EQ(skin.platform.ClipboardText(), "12\n34\n5612\n7\n8\n9");
    Key('Z', MODIFIER_CONTROL);
    EXPECT_EQ(field->GetText(), "12\n34\n5612\n7\n8\n9");
}

TEST_F(MultiLineTextFieldTest, OnlyChangesOfTheTextNotifyTheOwner) {
    // The second argument says whether the owner is notified.
    field->SetText("1", false);
    EXPECT_TRUE(stage.texts.empty());
    field->SetText("2", true);
    EXPECT_EQ(stage.texts, (std::vector<std::string>{"2"}));
    field->SetFocusState(true);
    // From here to the check, moves, a copy, an unused key, scrolling and time pass without an
    // edit, so the single entry from SetText must stay alone.
    Key(KeyCode::LEFT);
    Key(KeyCode::END, MODIFIER_SHIFT);
    Key('C', MODIFIER_CONTROL);
    Key(KeyCode::ESCAPE);
    field->SetSelection(0, 1);
    field->OnWheel(1);
    field->Tick(2000);
    EXPECT_EQ(stage.texts.size(), 1u);
    // Drops the selection made above; otherwise the 3 would replace the 2 instead of following it.
    Key(KeyCode::END);
    Type("3");
    Key(KeyCode::ENTER);
    Key(KeyCode::BACKSPACE);
    Key(KeyCode::DELETE);
    Key('Z', MODIFIER_CONTROL);
    // After "2" the steps are: typing 3, Enter, Backspace, and the undo that brings the break
    // back. Delete at the end of the text changes nothing and adds no entry.
    EXPECT_EQ(stage.texts, (std::vector<std::string>{"2", "23", "23\n", "23", "23\n"}));
    Key(KeyCode::HOME, MODIFIER_CONTROL);
    Key(KeyCode::BACKSPACE);
    EXPECT_EQ(stage.texts.size(), 5u) << "Backspace at the start changes nothing";
}

TEST_F(MultiLineTextFieldTest, AnEmptyBoundsHidesTheField) {
    field->SetBounds(Rect{});
    EXPECT_FALSE(field->IsVisible());
    // A hidden field is not hit by the mouse, so the press finds no control.
    EXPECT_EQ(stage.DispatchMouseDown(LEFT + 5, TOP + 5), nullptr);
    field->SetBounds(Rect::FromSize(LEFT, TOP, WIDTH, HEIGHT));
    EXPECT_EQ(stage.DispatchMouseDown(LEFT + 5, TOP + 5), field);
    EXPECT_TRUE(field->IsFocused());
}

// A panel that hands Enter to its field, as a window with a text field must.
class FieldWindow : public testing::TestWindow {
public:
    FieldWindow() : TestWindow("KeyboardWindow", Size{320, 148}, Size{320, 148}) {}
    bool PreTranslateKey(int key_code, int modifiers) override {
        // Takes Enter just while the field has the focus; returning false leaves the key to the
        // window's usual handling. The pointer is null until the fixture has added the field.
        if (key_code == KeyCode::ENTER && field && field->IsFocused())
            return field->OnKey(key_code, modifiers);
        return false;
    }
    // Counts notifications, so a test can tell one per typed character from one per batch.
    void OnControlChanged(StageControl*) override { ++changes; }
    MultiLineTextField* field = nullptr;
    int changes = 0;
};

class MultiLineTextFieldWindowTest : public testing::WindowTestBase {
protected:
    void SetUp() override {
        window = std::make_unique<FieldWindow>();
        window->Initialise();
        window->ShowPanel();
        // The field is given the native window, so the panel is initialised and shown before this.
        auto made = std::make_unique<MultiLineTextField>(*window, window->Native());
        made->SetFont(FieldFont());
        made->SetBounds(Rect::FromSize(LEFT, TOP, WIDTH, HEIGHT));
        // The pointer comes from AddControl, because made is empty after the move and the window
        // now owns the field.
        window->field = static_cast<MultiLineTextField*>(window->AddControl(std::move(made)));
        SetDrawingFont(FieldFont());
        character_width = Surface().MeasureText("0").width;
    }
    // A window point on the character at (column, line).
    Point At(int column, int line) const {
        // A quarter into the character and three pixels down, so the point rounds to the index
        // before the character and stays within its line.
        return Point{LEFT + MARGIN_X + column * character_width + character_width / 4,
                     TOP + MARGIN_Y + line * window->field->LineHeight() + 3};
    }

    std::unique_ptr<FieldWindow> window;
    int character_width = 0;
};

TEST_F(MultiLineTextFieldWindowTest, TypesLinesSelectsWithTheMouseAndScrollsWithTheWheel) {
    MultiLineTextField& field = *window->field;
    NativeWindow& native = *window->Native();
    skin.platform.Click(native, At(0, 0));
    ASSERT_TRUE(field.IsFocused());
    skin.platform.TypeText("1\n2.5 x\n3");
    EXPECT_EQ(field.GetText(), "1\n2.5 x\n3");
    // One notification per character, with both breaks counted: nine in all.
    EXPECT_EQ(window->changes, 9);

    // Lets time pass so that the next press does not join the earlier click as a double click.
    skin.platform.AdvanceTime(1000);
    skin.platform.MouseDown(native, At(1, 0));
    skin.platform.MouseMove(native, At(2, 1));
    EXPECT_EQ(field.GetSelection(), (std::pair{1, 4}));
    skin.platform.MouseMove(native, Point{LEFT + 40, TOP + HEIGHT + 30});
    skin.platform.MouseUp(native, Point{LEFT + 40, TOP + HEIGHT + 30});
    // The pointer is to the right of the last line's one character, so the selection runs to the
    // end of the text, 9.
    EXPECT_EQ(field.GetSelection(), (std::pair{1, 9})) << "past the bottom: the last line";
    skin.platform.MouseMove(native, At(0, 0));
    EXPECT_EQ(field.GetSelection(), (std::pair{1, 9})) << "the drag ended";

    skin.platform.AdvanceTime(1000);
    skin.platform.Click(native, At(1, 1));
    skin.platform.Click(native, At(1, 1));
    // "2.5" starts at index 2 with its line and ends before the blank at 5.
    EXPECT_EQ(field.GetSelection(), (std::pair{2, 5})) << "a double click selects the number";

    field.SetText(NumberedLines(100), false);
    const Rect rect = window->WindowRect();
    skin.platform.MouseWheelAt({rect.left + LEFT + 5, rect.top + TOP + 5}, -2);
    EXPECT_EQ(field.TopLine(), 6);
    // Still nine: selecting, scrolling and a SetText with false do not count as changes.
    EXPECT_EQ(window->changes, 9);
}

} // namespace
} // namespace orvela
