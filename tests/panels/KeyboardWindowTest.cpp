// The keypad on a stand-in main window: keys type into the editor, operators
// replace a trailing operator, the sign key negates by the expression's shape,
// the other keys run the main window's commands, and Enter and Escape in the
// keypad do nothing.

#include "panels/KeyboardWindow.h"
#include "tests/panels/PanelFixture.h"
#include "toolkit/SkinButton.h"

namespace orvela {
namespace {

using Key = KeyboardWindow::Key;

// A test calls Open before Press, since the clicks need the panel that Open makes; the outcome is
// read from m_host.
class KeyboardWindowTest : public testing::PanelFixture<KeyboardWindow> {
protected:
    void Press(std::initializer_list<Key> keys) {
        for (Key key : keys)
            ClickOn(m_panel->KeyButton(key));
    }
};

TEST_F(KeyboardWindowTest, KeysEditTheExpression) {
    struct Row {
        const char* start;
        std::initializer_list<Key> keys;
        const char* text;
    };
    // In the first row the text goes through "9", "9+" and "9-", as the minus takes the place of
    // the plus. "*" and "2+" both fail to compile, yet the sign key leaves the lone operator as it
    // is and wraps the other into "-(2+)".
    const Row rows[] = {
        {"", {Key::BT_9, Key::BT_PLUS, Key::BT_MINUS, Key::BT_2}, "9-2"},
        {"", {Key::BT_1, Key::BT_2NULL, Key::BT_DOT, Key::BT_5}, "100.5"},
        {"5*", {Key::BT_DEL}, "5/"},
        {"2* ", {Key::BT_PLUS}, "2+"},
        {"200+10%", {Key::BT_MULTI}, "200+10%*"},
        {"123", {Key::BT_EXP}, "12"},
        {"123", {Key::BT_CLEAR, Key::BT_7}, "7"},
        {"2+3", {Key::BT_PLUS_MINUS}, "-(2+3)"},
        {"2+3", {Key::BT_PLUS_MINUS, Key::BT_PLUS_MINUS}, "2+3"},
        {"sin(x)", {Key::BT_PLUS_MINUS}, "-sin(x)"},
        {"-5", {Key::BT_PLUS_MINUS}, "5"},
        {"+5", {Key::BT_PLUS_MINUS}, "+5"},
        {"*", {Key::BT_PLUS_MINUS}, "*"},
        {"2+", {Key::BT_PLUS_MINUS}, "-(2+)"},
    };
    KeyboardWindow& panel = Open();
    static_cast<void>(panel);
    // One panel serves all rows, so each row sets its own text and puts the caret at the end,
    // where a trailing operator can be replaced.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        m_host.editor_text = row.start;
        m_host.start = m_host.end = static_cast<int>(m_host.editor_text.size());
        Press(row.keys);
        EXPECT_EQ(m_host.editor_text, row.text);
    }
}

TEST_F(KeyboardWindowTest, EveryClickGivesTheFocusBackToTheEditor) {
    KeyboardWindow& panel = Open();
    static_cast<void>(panel);
    Press({Key::BT_1, Key::BT_PLUS, Key::BT_PLUS_MINUS, Key::BT_EQU});
    // A lower bound, because PutText counts as a focus request too and a key may add more than
    // one.
    EXPECT_GE(m_host.focus_requests, 4);
}

TEST_F(KeyboardWindowTest, CommandKeysRunTheMainWindowsCommands) {
    KeyboardWindow& panel = Open();
    Press({Key::BT_EQU, Key::BT_FINANCE, Key::BT_CONST, Key::BT_FUNCTIONS});
    const SkinButton* constants = panel.KeyButton(Key::BT_CONST);
    const SkinButton* functions = panel.KeyButton(Key::BT_FUNCTIONS);
    // Menus open at the button's top-left corner in screen coordinates: with the panel's left at
    // 100 and a button at X 12, the record begins "constants 112".
    const Rect at = panel.WindowRect();
    EXPECT_EQ(m_host.calls,
              (std::vector<std::string>{
                  "enter", "statistics",
                  "constants " + std::to_string(at.left + static_cast<int>(constants->X())) + "," +
                      std::to_string(at.top + static_cast<int>(constants->Y())),
                  "functions " + std::to_string(at.left + static_cast<int>(functions->X())) + "," +
                      std::to_string(at.top + static_cast<int>(functions->Y()))}));
    EXPECT_FALSE(constants->IsPressed());
}

TEST_F(KeyboardWindowTest, EnterAndEscapeInTheKeypadDoNothing) {
    KeyboardWindow& panel = Open();
    // KeyPress names no window, so a click into the panel comes first to aim the keys at it, at a
    // point off the command keys.
    m_platform.Click(*panel.Native(), {5, 5});
    m_platform.KeyPress(KeyCode::ENTER);
    m_platform.KeyPress(KeyCode::ESCAPE);
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(panel.IsVisibleFlag());
}

} // namespace
} // namespace orvela
