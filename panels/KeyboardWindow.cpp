/*
 * Turns clicks on the keypad into calls on the host, which owns the expression editor. A click
 * reaches OnControlClicked, which finds the button in m_keys and hands its index to PressKey as
 * the Key. Digits, the dot and "00" go straight into the editor, while operators and the sign key
 * pass the editor's text and selection to the functions of KeypadEdits.h and apply the change they
 * return. The index is the only link between a button and its meaning, so KEY_NODES, m_keys and
 * the Key enum must keep the same order.
 */
#include "panels/KeyboardWindow.h"

#include "panels/KeypadEdits.h"
#include "platform/Events.h"
#include "toolkit/SkinButton.h"

namespace orvela {

namespace {

// A name in the wrong place makes its button act as another key. Too few names still compile and
// leave null pointers at the end.
constexpr std::array<const char*, KeyboardWindow::KEY_COUNT> KEY_NODES = {
    "KeyboardWindow/BT_0",       "KeyboardWindow/BT_1",     "KeyboardWindow/BT_2",
    "KeyboardWindow/BT_3",       "KeyboardWindow/BT_4",     "KeyboardWindow/BT_5",
    "KeyboardWindow/BT_6",       "KeyboardWindow/BT_7",     "KeyboardWindow/BT_8",
    "KeyboardWindow/BT_9",       "KeyboardWindow/BT_DOT",   "KeyboardWindow/BT_EQU",
    "KeyboardWindow/BT_DEL",     "KeyboardWindow/BT_MULTI", "KeyboardWindow/BT_MINUS",
    "KeyboardWindow/BT_PLUS",    "KeyboardWindow/BT_CLEAR", "KeyboardWindow/BT_PLUS_MINUS",
    "KeyboardWindow/BT_EXP",     "KeyboardWindow/BT_CONST", "KeyboardWindow/BT_FUNCTIONS",
    "KeyboardWindow/BT_PERCENT", "KeyboardWindow/BT_2NULL", "KeyboardWindow/BT_FINANCE"};

// The characters that ChangeSign leaves alone when the text is only one of them.
constexpr std::string_view LONE_OPERATORS = "!%*/+-,^=";

} // namespace

KeyboardWindow::KeyboardWindow(PanelHost& host) : PanelWindow(host, "KeyboardWindow") {}

void KeyboardWindow::CreateElements() {
    for (std::size_t index = 0; index < KEY_NODES.size(); ++index)
        m_keys[index] = AddButton(*this, KEY_NODES[index]);
}

void KeyboardWindow::OnControlClicked(StageControl* control) {
    // A null control would equal an empty slot of m_keys and press that key.
    if (control == nullptr)
        return;
    for (std::size_t index = 0; index < m_keys.size(); ++index) {
        if (control == m_keys[index]) {
            PressKey(static_cast<Key>(index));
            // Typing goes on in the editor after every click.
            Host().FocusEditor();
            return;
        }
    }
    PanelWindow::OnControlClicked(control);
}

// Enter and Escape neither evaluate nor close the panel.
bool KeyboardWindow::PreTranslateKey(int key_code, int) {
    return key_code == KeyCode::ENTER || key_code == KeyCode::ESCAPE;
}

void KeyboardWindow::PressKey(Key key) {
    switch (key) {
    case BT_DOT:
        Host().PutText(".", false);
        break;
    case BT_2NULL:
        Host().PutText("00", false);
        break;
    case BT_PLUS:
        InsertOperatorKey('+');
        break;
    case BT_MINUS:
        InsertOperatorKey('-');
        break;
    case BT_MULTI:
        InsertOperatorKey('*');
        break;
    // This key divides: it inserts '/' and deletes nothing. The key that deletes is BT_EXP.
    case BT_DEL:
        InsertOperatorKey('/');
        break;
    case BT_PERCENT:
        InsertOperatorKey('%');
        break;
    case BT_EQU:
        Host().EnterExpression();
        break;
    case BT_CLEAR:
        Host().PutText("", true);
        break;
    case BT_EXP:
        Host().SendBackspaceToEditor();
        break;
    case BT_PLUS_MINUS:
        ChangeSignKey();
        break;
    case BT_CONST:
    case BT_FUNCTIONS:
        PopUpCatalogue(key);
        break;
    case BT_FINANCE:
        Host().ToggleStatisticsPanel();
        break;
    // Kept out of the default branch, where the value 24 would type '0' + 24, an 'H' in ASCII.
    case KEY_COUNT:
        break;
    // The digit keys are consecutive from BT_0, so BT_7 types '0' + 7 = '7'. A new key without a
    // case of its own would also end up here and type a wrong character.
    default:
        // BT_0 ... BT_9.
        Host().PutText(std::string(1, static_cast<char>('0' + (key - BT_0))), false);
        break;
    }
}

void KeyboardWindow::InsertOperatorKey(char op) {
    const auto [start, end] = Host().EditorSelection();
    const EditorChange change = InsertOperator({Host().EditorText(), start, end}, op);
    // PutText replaces whatever is selected, so the old range is selected first; the final
    // selection counts in the new text and must come last. With "2*" and '+', [1, 2) is selected,
    // "+" replaces it and the caret goes to 2.
    Host().SelectInEditor(change.replace_start, change.replace_end);
    Host().PutText(change.insert, false);
    Host().SelectInEditor(change.select_start, change.select_end);
}

void KeyboardWindow::ChangeSignKey() {
    const std::string text = Host().EditorText();
    const std::string compact = WithoutBlanks(text);
    // Text that has no sign to change returns here, before the host is asked to compile it.
    if (compact.empty() ||
        (compact.size() == 1 && LONE_OPERATORS.find(compact[0]) != std::string_view::npos))
        return;
    const auto [start, end] = Host().EditorSelection();
    // The shape comes from the text without blanks, but the edit gets the text as typed, because
    // the selection counts the blanks.
    const std::optional<EditorChange> change =
        ChangeSign({text, start, end}, Host().ShapeOf(compact));
    if (!change)
        return;
    Host().SelectInEditor(change->replace_start, change->replace_end);
    Host().PutText(change->insert, false);
    Host().SelectInEditor(change->select_start, change->select_end);
}

// The catalogue opens at the key's top-left corner on the screen.
void KeyboardWindow::PopUpCatalogue(Key key) {
    SkinButton* button = m_keys[key];
    if (button == nullptr)
        return;
    const Point corner{WindowRect().left + static_cast<int>(button->X()),
                       WindowRect().top + static_cast<int>(button->Y())};
    Host().ShowCatalogue(key == BT_CONST ? Catalogue::Constants : Catalogue::Functions, corner);
    button->SetPressed(false);
    button->SetFocusState(false);
}

} // namespace orvela
