/*
 * Types, clicks and ticks its way through the expression editor on a headless platform. Input
 * enters through the stage, and the results are read from the editor's text, selection and scroll
 * position or from pixels of the stage's back buffer. Colouring takes two steps, as the editor is
 * given its runs from outside: the analyser splits the text, then the runs are set and drawn.
 * Tests of timed behaviour pass the milliseconds to Tick themselves instead of waiting.
 */
#include "toolkit/ExpressionEditor.h"

#include "calculator/SyntaxAnalizer.h"
#include "platform/Events.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"

#include <gtest/gtest.h>
#include <string>

namespace orvela {
namespace {

constexpr int RED = 0xE00000;
constexpr int BLUE = 0x0000E0;
constexpr int WHITE = 0xFFFFFF;
constexpr int ELEMENT_X = 10;
constexpr int ELEMENT_Y = 5;
constexpr int MARGIN_LEFT = 4;
constexpr int MARGIN_TOP = 2;

class CountingStage : public SpriteStage {
public:
    void OnControlChanged(StageControl*) override { ++changes; }
    int changes = 0;
};

bool IsReddish(int colour) {
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    // The low limits on the other two channels keep the white background out, and the high one on
    // red keeps out black: 0xE00000 passes with 224, 0, 0.
    return r > 120 && g < 90 && b < 90;
}
bool IsBluish(int colour) {
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    return b > 120 && r < 90 && g < 90;
}

class ExpressionEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextPlatform(&m_platform);
        m_stage.SetSize(300, 40);
        m_default = FontSpec(0x000000, WHITE, 0, 12, "Courier New");
        m_selection = FontSpec(WHITE, 0x000080, 0, 12, "Courier New");
        m_numbers = FontSpec(RED, WHITE, 0, 12, "Courier New");
        m_operators = FontSpec(BLUE, WHITE, 0, 12, "Courier New");
        auto editor = std::make_unique<ExpressionEditor>(m_platform, m_stage, nullptr);
        editor->SetMargins(MARGIN_LEFT, MARGIN_TOP, 4, 2);
        editor->SetFonts(m_default, m_selection);
        // The margins leave 24 - 2 - 2 = 20 rows for text, the height that the pixel scans below
        // use.
        editor->Attach(ELEMENT_X, ELEMENT_Y, 200, 24, 1000);
        m_editor = editor.get();
        ASSERT_NE(m_stage.AddControl(std::move(editor)), nullptr);
        m_stage.SortByDepth();
        m_editor->SetFocus(true);
    }
    void TearDown() override { SetTextPlatform(nullptr); }

    void Type(std::string_view text) {
        for (char c : text) {
            m_stage.DispatchChar(static_cast<unsigned char>(c), 0);
        }
    }
    // Colours the runs as the analyser would: numbers red, operators blue.
    void Colour() {
        SyntaxAnalizer analizer;
        analizer.Analyse(m_editor->GetText(), 0, 0, 0);
        std::vector<EditorRun> runs;
        for (const SyntaxRun& run : analizer.Runs()) {
            // Everything that is not a number gets the operator font, so this suits only texts of
            // numbers and operators. The runs point at the fixture's fonts, which must therefore
            // exist as long as the editor draws with them.
            runs.push_back(
                {run.start, run.end, run.font == SyntaxClass::Numbers ? &m_numbers : &m_operators});
        }
        m_editor->SetRuns(runs);
        m_editor->Draw();
    }
    // Whether any pixel of character i (in window coordinates) passes the test.
    template <typename Test> bool CharacterHas(int index, Test test) {
        m_stage.Redraw(nullptr);
        const auto& edges = m_editor->CharacterEdges();
        int origin = index == 0 ? 0 : edges[index - 1];
        // Edges are counted from the start of the text, so the part scrolled off to the left, up
        // to the right edge of the last hidden character, is taken away. With three characters
        // hidden that is edges[2].
        int scroll = m_editor->FirstVisible() == 0 ? 0 : edges[m_editor->FirstVisible() - 1];
        int left = ELEMENT_X + MARGIN_LEFT + origin - scroll;
        int right = ELEMENT_X + MARGIN_LEFT + edges[index] - scroll;
        for (int x = left; x < right; ++x) {
            for (int y = ELEMENT_Y + MARGIN_TOP; y < ELEMENT_Y + MARGIN_TOP + 20; ++y) {
                if (test(m_stage.BackBuffer().PixelAt(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

    HeadlessPlatform m_platform;
    CountingStage m_stage;
    FontSpec m_default, m_selection, m_numbers, m_operators;
    ExpressionEditor* m_editor = nullptr;
};

TEST_F(ExpressionEditorTest, TypingNotifiesAndDrawsColouredRuns) {
    Type("2+3");
    EXPECT_EQ(m_editor->GetText(), "2+3");
    EXPECT_EQ(m_stage.changes, 3);
    Colour();
    EXPECT_TRUE(CharacterHas(0, IsReddish));
    EXPECT_FALSE(CharacterHas(0, IsBluish));
    EXPECT_TRUE(CharacterHas(1, IsBluish));
    EXPECT_TRUE(CharacterHas(2, IsReddish));
}

TEST_F(ExpressionEditorTest, DrawsTheCaretWhereTheModelSaysAndBlinks) {
    Type("12");
    m_stage.Redraw(nullptr);
    const ClpImage* caret = m_editor->CaretPicture();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->IsVisible());
    int x = ELEMENT_X + MARGIN_LEFT + m_editor->CharacterEdges()[1];
    EXPECT_EQ(caret->X(), x);
    EXPECT_EQ(caret->Y(), ELEMENT_Y + MARGIN_TOP);
    EXPECT_EQ(caret->Height(), m_editor->TextAreaHeight());
    for (int y = ELEMENT_Y + MARGIN_TOP; y < ELEMENT_Y + MARGIN_TOP + 20; ++y) {
        EXPECT_EQ(m_stage.BackBuffer().PixelAt(x, y), 0x000000) << y;
        EXPECT_EQ(m_stage.BackBuffer().PixelAt(x + 1, y), 0x000000) << y;
    }
    m_stage.Tick(ExpressionEditor::CARET_BLINK_MS);
    EXPECT_FALSE(caret->IsVisible());
    m_stage.Tick(ExpressionEditor::CARET_BLINK_MS);
    EXPECT_TRUE(caret->IsVisible());
    // The caret was visible just before, so only the selection can have hidden it.
    m_stage.DispatchKey(KeyCode::HOME, MODIFIER_SHIFT);
    EXPECT_FALSE(caret->IsVisible()) << "no caret while text is selected";
}

TEST_F(ExpressionEditorTest, SelectedTextTakesTheSelectionFont) {
    Type("11+1");
    Colour();
    // From the end of the text two steps left select characters 3 and 2, so character 1 must stay
    // without the selection's background colour.
    m_stage.DispatchKey(KeyCode::LEFT, MODIFIER_SHIFT);
    m_stage.DispatchKey(KeyCode::LEFT, MODIFIER_SHIFT);
    auto navy = [](int colour) { return colour == 0x000080; };
    EXPECT_TRUE(CharacterHas(3, navy));
    EXPECT_TRUE(CharacterHas(2, navy));
    EXPECT_FALSE(CharacterHas(1, navy));
}

TEST_F(ExpressionEditorTest, ScrollsToKeepTheCaretVisibleAndTheEndAtTheRight) {
    Type(std::string(60, '9'));
    const int area = m_editor->TextAreaWidth();
    const auto& edges = m_editor->CharacterEdges();
    int scroll = edges[m_editor->FirstVisible() - 1];
    EXPECT_GT(m_editor->FirstVisible(), 0);
    EXPECT_LT(edges.back() - scroll, area);
    EXPECT_GE(edges.back() - scroll, area - 20) << "the caret stands near the right edge";
    m_stage.DispatchKey(KeyCode::HOME, 0);
    EXPECT_EQ(m_editor->FirstVisible(), 0);
    m_stage.DispatchKey(KeyCode::END, 0);
    // The view is scrolled again after End, so the editor must scroll back by itself as the text
    // shrinks from 60 to 10 characters.
    for (int i = 0; i < 50; ++i) {
        m_stage.DispatchKey(KeyCode::BACKSPACE, 0);
    }
    EXPECT_EQ(m_editor->FirstVisible(), 0) << "ten characters fit without scrolling";
}

TEST_F(ExpressionEditorTest, SelectsWithTheMouseAndScrollsPastTheEdge) {
    Type("12345");
    const auto& edges = m_editor->CharacterEdges();
    const int text_left = ELEMENT_X + MARGIN_LEFT;
    // One pixel past edges[0] is the left part of character 1, so the caret goes before it, at 1.
    m_stage.DispatchMouseDown(text_left + edges[0] + 1, 15);
    EXPECT_EQ(m_editor->GetSelection(), (std::pair<int, int>{1, 1}));
    m_stage.DispatchHover(text_left + edges[3] + 1, 15);
    EXPECT_EQ(m_editor->GetSelection(), (std::pair<int, int>{1, 4}));
    // The release moves the selection's end too. The anchor stays at 1 while the pair is given in
    // ascending order, so it reads 0, 1.
    m_stage.DispatchMouseUp(text_left + 1, 15);
    EXPECT_EQ(m_editor->GetSelection(), (std::pair<int, int>{0, 1}));

    m_editor->SetText(std::string(60, '7'), true, false);
    m_stage.DispatchKey(KeyCode::END, 0);
    int first = m_editor->FirstVisible();
    m_stage.DispatchMouseDown(text_left + 5, 15);
    m_stage.DispatchHover(text_left - 30, 15);
    // While the button is held and the pointer is outside the text, a step interval scrolls by one
    // character and the selection follows; five ticks give first - 5.
    for (int i = 0; i < 5; ++i) {
        m_stage.Tick(ExpressionEditor::SCROLL_STEP_MS);
    }
    EXPECT_EQ(m_editor->FirstVisible(), first - 5);
    m_stage.DispatchMouseUp(text_left - 30, 15);
    EXPECT_EQ(m_editor->GetSelection().first, first - 5);

    m_stage.DispatchKey(KeyCode::HOME, 0);
    m_stage.DispatchMouseDown(text_left + 1, 15);
    m_stage.DispatchHover(text_left + m_editor->TextAreaWidth() + 40, 15);
    for (int i = 0; i < 3; ++i) {
        m_stage.Tick(ExpressionEditor::SCROLL_STEP_MS);
    }
    EXPECT_EQ(m_editor->FirstVisible(), 3);
    EXPECT_GT(m_editor->GetSelection().second, 3);
    // scrolled[2] is the left edge of character 3, the first visible one. The selection may pass
    // the area's width by at most one character, whose width scrolled[0] gives since all are the
    // digit 7.
    const auto& scrolled = m_editor->CharacterEdges();
    EXPECT_LE(scrolled[m_editor->GetSelection().second - 1] - scrolled[2],
              m_editor->TextAreaWidth() + scrolled[0]);
    m_stage.DispatchMouseUp(text_left + m_editor->TextAreaWidth() + 40, 15);
}

TEST_F(ExpressionEditorTest, ClearAndSetTextEmptyTheUndoRing) {
    Type("12");
    m_editor->SetText("5", true, true);
    // Undo leads to the empty text and not to "12", because SetText dropped the steps typed before
    // it.
    m_stage.DispatchKey('Z', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "");
    int changes = m_stage.changes;
    m_editor->Clear(true);
    EXPECT_EQ(m_editor->GetText(), "");
    EXPECT_EQ(m_stage.changes, changes) << "Clear sends no notification";
}

TEST_F(ExpressionEditorTest, TextFromTheProgramIsAnUndoStep) {
    m_editor->SetText("2+3", true, true);
    Type("4");
    m_stage.DispatchKey('Z', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "2+3");
    m_editor->Insert("*pi", true, true);
    Type("5");
    m_stage.DispatchKey('Z', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "2+3*pi");
    // The caret, shifted by "ln(", comes back to where the last step had it:
    // the function is a step all the same.
    for (int i = 0; i < 3; ++i) {
        m_stage.DispatchKey(KeyCode::LEFT, 0);
    }
    m_editor->InsertFunction("ln");
    ASSERT_EQ(m_editor->GetSelection(), (std::pair<int, int>{6, 6}));
    EXPECT_EQ(m_editor->GetText(), "ln(2+3*pi)");
    // The caret went from 6 back to 3 and "ln(" moved it to 6 again, so this digit makes
    // "ln(2+31*pi)". The undos then take away the digit, the function and "*pi", one step at a
    // time.
    Type("1");
    m_stage.DispatchKey('Z', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "ln(2+3*pi)");
    m_stage.DispatchKey('Z', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "2+3*pi");
    m_stage.DispatchKey('Z', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "2+3");
}

TEST_F(ExpressionEditorTest, CopiesAndPastesThroughTheDesktopClipboard) {
    Type("6*7");
    m_stage.DispatchKey(KeyCode::HOME, MODIFIER_SHIFT);
    m_stage.DispatchKey('C', MODIFIER_CONTROL);
    EXPECT_EQ(m_platform.ClipboardText(), "6*7");
    m_platform.SetClipboardText("+1");
    // End drops the selection that the copy left, so the paste appends instead of replacing the
    // text.
    m_stage.DispatchKey(KeyCode::END, 0);
    m_stage.DispatchKey('V', MODIFIER_CONTROL);
    EXPECT_EQ(m_editor->GetText(), "6*7+1");
}

TEST_F(ExpressionEditorTest, WrapsTheTextOrTheSelectionInAFunction) {
    Type("2+3");
    m_stage.DispatchKey(KeyCode::LEFT, 0);
    m_editor->InsertFunction("sin");
    EXPECT_EQ(m_editor->GetText(), "sin(2+3)");
    // The caret keeps its place in the text: 2 before the call plus the 4 characters of "sin("
    // gives 6.
    EXPECT_EQ(m_editor->GetSelection(), (std::pair<int, int>{6, 6}));
    // The range 4 to 5 is the "2"; "sqrt(" is 5 long, so the selection moves to 9 to 10 and still
    // covers it.
    m_editor->SelectRange(4, 5, true, true);
    m_editor->InsertFunction("sqrt");
    EXPECT_EQ(m_editor->GetText(), "sin(sqrt(2)+3)");
    EXPECT_EQ(m_editor->GetSelection(), (std::pair<int, int>{9, 10}));
    EXPECT_TRUE(m_editor->HasFocus());
}

TEST(ExpressionEditorRecent, KeepsAtMostNineNamesNewestFirst) {
    std::vector<std::string> recent;
    for (int i = 0; i < 12; ++i) {
        ExpressionEditor::RememberRecent(recent, "f" + std::to_string(i));
    }
    // Twelve names, f0 to f11, go in and the oldest three, f0 to f2, fall out.
    ASSERT_EQ(recent.size(), 9u);
    EXPECT_EQ(recent.front(), "f11");
    EXPECT_EQ(recent.back(), "f3");
    // f5 is already in the list: it moves to the front and pushes f11 to second place.
    ExpressionEditor::RememberRecent(recent, "f5");
    EXPECT_EQ(recent.front(), "f5");
    EXPECT_EQ(recent.size(), 9u);
    EXPECT_EQ(recent[1], "f11");
}

} // namespace
} // namespace orvela
