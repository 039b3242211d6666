// The history, keypad and memory panels working with the real main window:
// what is entered reaches the history panel, keypad keys are evaluated, the
// memory panel follows the variables, and the main window's Clear All and v
// behave whether or not a panel is open.

#include "calculator/MainWindow.h"
#include "panels/HistoryWindow.h"
#include "panels/KeyboardWindow.h"
#include "panels/MemoryWindow.h"
#include "tests/calculator/MainWindowFixture.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinnedListBox.h"

namespace orvela {
namespace {

// Drives the real main window with simulated typing, keys and clicks, then reads back the
// indicator, the editor, the history and the variables. A test calls Open first, because the
// helpers reach the calculator through m_window. OpenPanel toggles a panel rather than looking it
// up, so it is meant for a panel that is still closed. Main window and panels work on the same
// variables and entries, so the assertions compare both sides after an action.
class PanelsWithMainWindowTest : public testing::MainWindowFixture {
protected:
    void Type(std::string_view text) { m_platform.TypeText(text); }
    void Enter() { m_platform.KeyDown(KeyCode::ENTER); }
    std::string Shown() const { return m_window->Indicator().CopyText(); }
    template <typename Panel> Panel& OpenPanel(PanelKind kind) {
        m_window->TogglePanel(kind);
        auto* panel = dynamic_cast<Panel*>(m_window->Panel(kind));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Clicks the middle of the picture, with integer halves: X 10 and width 21 give 20. A null
    // picture fails the test but ends only this helper, so the caller's later lines still run.
    void ClickOn(SideWindow& window, const ClpImage* picture) {
        ASSERT_NE(picture, nullptr);
        m_platform.Click(*window.Native(),
                         {static_cast<int>(picture->X()) + picture->Width() / 2,
                          static_cast<int>(picture->Y()) + picture->Height() / 2});
    }
    // The name must exist in the store, since the lookup is dereferenced without a check.
    double Variable(std::string_view name) { return *m_window->Calc().Store().FindVariable(name); }
};

TEST_F(PanelsWithMainWindowTest,
       EnteredExpressionsReachTheHistoryPanelAndChoosingOneDoesNotEvaluate) {
    MainWindow& window = Open();
    Type("2+3");
    Enter();
    auto& history = OpenPanel<HistoryWindow>(PanelKind::History);
    EXPECT_EQ(history.Entries(), window.History());
    Type("7*6");
    Enter();
    // The second Enter submits the unchanged 7*6 again, which must not add a third entry.
    Enter();
    ASSERT_EQ(history.Entries().Count(), 2) << "a repeated entry is refused by both lists";
    EXPECT_EQ(history.Entries(), window.History());
    EXPECT_EQ(history.Entries().At(0)->result, "42");

    // Enter in the panel puts the entry into the editor; it is not entered.
    history.List()->SetCurSel(1);
    // Index 1 is the older entry, 2+3, as new entries go to the front. The click goes to the
    // panel's own window so that the Enter after it is handled there.
    m_platform.Click(*history.Native(), {60, 8});
    m_platform.KeyDown(KeyCode::ENTER);
    EXPECT_EQ(window.Editor()->GetText(), "2+3");
    EXPECT_EQ(window.History().Count(), 2);
    // The indicator went from 42 to 5: the chosen text is calculated live although the history
    // still has two entries.
    EXPECT_EQ(Shown(), "5");
}

TEST_F(PanelsWithMainWindowTest, KeypadKeysAreEvaluatedLive) {
    MainWindow& window = Open();
    auto& keypad = OpenPanel<KeyboardWindow>(PanelKind::Keyboard);
    // Minus straight after plus replaces it, so the four keys leave 9-2 and not 9+-2.
    for (KeyboardWindow::Key key : {KeyboardWindow::BT_9, KeyboardWindow::BT_PLUS,
                                    KeyboardWindow::BT_MINUS, KeyboardWindow::BT_2})
        ClickOn(keypad, keypad.KeyButton(key));
    EXPECT_EQ(window.Editor()->GetText(), "9-2");
    EXPECT_EQ(Shown(), "7");
    ClickOn(keypad, keypad.KeyButton(KeyboardWindow::BT_PLUS_MINUS));
    EXPECT_EQ(window.Editor()->GetText(), "-(9-2)");
    EXPECT_EQ(Shown(), "-7");
    ClickOn(keypad, keypad.KeyButton(KeyboardWindow::BT_EQU));
    ASSERT_FALSE(window.History().Empty());
    EXPECT_EQ(window.History().At(0)->expression, "-(9-2)");
}

TEST_F(PanelsWithMainWindowTest, MemoryPanelStoresTheResultAndFollowsEveryEnter) {
    Open();
    auto& memory = OpenPanel<MemoryWindow>(PanelKind::Memory);
    Type("6*7");
    // No Enter came before this click, so the button stores the live result of 6*7.
    ClickOn(memory, memory.StoreButton(0));
    EXPECT_EQ(Variable("a"), 42.0);
    EXPECT_EQ(memory.Field(0)->GetText(), "42");
    // Escape empties the editor; otherwise a+1 would join the text already there.
    m_platform.KeyPress(KeyCode::ESCAPE);
    Type("a+1");
    EXPECT_EQ(Shown(), "43");
    // Enter with an assignment shows the new value in its field.
    m_platform.KeyPress(KeyCode::ESCAPE);
    Type("x=1/8");
    Enter();
    EXPECT_EQ(memory.Field(1)->GetText(), "0.125");
    // Reading the fields leaves v as the last result.
    EXPECT_EQ(Variable("v"), 0.125);
}

TEST_F(PanelsWithMainWindowTest, ClearAllZeroesTheMemoryVariablesWithOrWithoutThePanel) {
    MainWindow& window = Open();
    Type("a=1");
    Enter();
    m_platform.KeyPress(KeyCode::ESCAPE);
    Type("p1=5");
    Enter();
    // No panel is open yet, so this clearing cannot depend on the panel's fields.
    window.OnMenuCommand(MenuCommand::CLEAR_VARIABLES);
    EXPECT_EQ(Variable("a"), 0.0);
    EXPECT_EQ(Variable("p1"), 5.0) << "only the memory panel's variables";

    auto& memory = OpenPanel<MemoryWindow>(PanelKind::Memory);
    m_platform.KeyPress(KeyCode::ESCAPE);
    Type("t=3");
    Enter();
    EXPECT_EQ(memory.Field(7)->GetText(), "3");
    window.OnMenuCommand(MenuCommand::CLEAR_VARIABLES);
    EXPECT_EQ(Variable("t"), 0.0);
    EXPECT_EQ(memory.Field(7)->GetText(), "0");
}

TEST_F(PanelsWithMainWindowTest, AStaleMathErrorNeverShowsForAnEmptyOrBrokenText) {
    MainWindow& window = Open();
    Type("1/0");
    m_platform.KeyPress(KeyCode::ESCAPE);
    // Typing 1/0 already produced a math error live. Enter on the emptied text must not bring it
    // back.
    Enter();
    EXPECT_EQ(window.StatusText(), "");
    EXPECT_FALSE(window.Indicator().HasMessage());
    Type("1/0");
    m_platform.KeyPress(KeyCode::ESCAPE);
    Type("2+");
    Enter();
    // The status must be the compile error of "2+", not the earlier division error. The next check
    // rules out two empty texts comparing equal.
    EXPECT_EQ(window.StatusText(), std::string(window.Calc().CompileErrorText()));
    EXPECT_FALSE(window.StatusText().empty());
}

TEST_F(PanelsWithMainWindowTest, LastResultSurvivesARestart) {
    Open();
    Type("a=2");
    Enter();
    m_platform.KeyPress(KeyCode::ESCAPE);
    Type("40+2");
    Enter();
    ASSERT_EQ(Variable("v"), 42.0);
    Restart();
    // Both survive: v as the latest result, and a with its own value 2, untouched by the later
    // 40+2.
    EXPECT_EQ(Variable("v"), 42.0);
    EXPECT_EQ(Variable("a"), 2.0);
}

} // namespace
} // namespace orvela
