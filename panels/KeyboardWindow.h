#pragma once
// The keypad panel: the keys of a pocket calculator in a window of fixed size.
// It computes nothing itself: each key edits the main window's expression or
// runs one of its commands, and the focus goes back to the editor after every
// click, so typing goes on there. The two edits of its own (InsertOperator,
// ChangeSign) are plain functions in KeypadEdits.h.

#include "panels/PanelWindow.h"

#include <array>

namespace orvela {

class SkinButton;

class KeyboardWindow : public PanelWindow {
public:
    // The keys in the order of their skin nodes.
    enum Key {
        BT_0,
        BT_1,
        BT_2,
        BT_3,
        BT_4,
        BT_5,
        BT_6,
        BT_7,
        BT_8,
        BT_9,
        BT_DOT,
        BT_EQU,
        BT_DEL,
        BT_MULTI,
        BT_MINUS,
        BT_PLUS,
        BT_CLEAR,
        BT_PLUS_MINUS,
        BT_EXP,
        BT_CONST,
        BT_FUNCTIONS,
        BT_PERCENT,
        BT_2NULL,
        BT_FINANCE,
        KEY_COUNT
    };

    explicit KeyboardWindow(PanelHost& host);

    int MinWidth() const override { return 320; }
    int MinHeight() const override { return 148; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 148; }
    Background BackgroundStyle() const override { return Background::SinglePicture; }
    void OnControlClicked(StageControl* control) override;
    bool PreTranslateKey(int key_code, int modifiers) override;

    // What a click on the key does.
    void PressKey(Key key);
    SkinButton* KeyButton(Key key) const { return m_keys[key]; }

protected:
    void CreateElements() override;

private:
    void InsertOperatorKey(char op);
    void ChangeSignKey();
    void PopUpCatalogue(Key key);

    std::array<SkinButton*, KEY_COUNT> m_keys{};
};

} // namespace orvela
