#pragma once
// The unit-conversion panel: a category chosen from a label with its arrow, a
// from field and a to field each with its unit label and arrow, and typing in
// either field converts at once into the other. Paste buttons put the main
// window's result into a field, copy buttons insert a field's text into the
// main window's expression. The units and the conversion are UnitTables.h;
// the panel keeps the full-precision value behind each field, so a field's
// rounded text never feeds a later conversion. Nothing lasts between runs.

#include "panels/PanelWindow.h"
#include "panels/UnitTables.h"
#include "toolkit/MenuModel.h"

#include <array>
#include <optional>
#include <string>

namespace orvela {

class ExpressionEditor;
class SkinButton;

class ConvertWindow : public PanelWindow {
public:
    // The three selectors, each a label with an arrow that pops up its menu.
    enum Selector { CATEGORY, FROM_UNIT, TO_UNIT, SELECTOR_COUNT };
    // The two fields.
    enum Side { FROM, TO };

    // Command numbers of the popup items: the base + the index in the list.
    static constexpr int CATEGORY_COMMAND = 23000;
    static constexpr int FROM_UNIT_COMMAND = 23100;
    static constexpr int TO_UNIT_COMMAND = 23200;
    // A converted value fills 10 characters, a pasted result 15.
    static constexpr int CONVERTED_WIDTH = 10;
    static constexpr int PASTED_WIDTH = 15;
    // The BT_QUEST buttons are kept at this y, below the window.
    static constexpr int OUT_OF_VIEW_Y = 1100;
    static constexpr int CATEGORY_LABEL_HEIGHT = 20;
    static constexpr int UNIT_LABEL_WIDTH = 200;
    static constexpr int UNIT_LABEL_HEIGHT = 30;
    static constexpr int LABEL_TEXT_X = 0;
    static constexpr int LABEL_TEXT_Y = 3;

    explicit ConvertWindow(PanelHost& host);

    int MinWidth() const override { return 100; }
    int MinHeight() const override { return 320; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::SinglePicture; }
    void OnControlClicked(StageControl* control) override;
    void OnControlChanged(StageControl* control) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;

    // Length, Mass, ... by index: from unit 0, to unit 1, and the from field
    // set to "1", converted. Indices outside the list change nothing.
    void SelectCategory(int index);
    // A new from unit: the from field is recomputed from the to field's value.
    void SelectFromUnit(int index);
    // A new to unit: the to field is recomputed from the from field's value.
    void SelectToUnit(int index);
    // A command of the popups; false when it is none of theirs.
    bool OnMenuCommand(int command);
    // The from field's value written into the to field (the same unit copies
    // the text as it stands), and the reverse.
    void ConvertFromToTo();
    void ConvertToToFrom();
    // Runs the selector's popup menu just below its label; a choice is taken.
    void PopUp(Selector selector);
    // The selector's popup: its items with their commands, the current one checked.
    MenuModel BuildMenu(Selector selector) const;

    const UnitCategory& Category() const;
    int CategoryIndex() const { return m_category; }
    int UnitIndex(Side side) const { return m_sides[side].unit; }
    // The full-precision value behind the field's text.
    double Value(Side side) const { return m_sides[side].value; }
    std::string LabelText(Selector selector) const;
    ExpressionEditor* Field(Side side) const { return m_sides[side].field; }
    SkinButton* PasteButton(Side side) const { return m_sides[side].paste; }
    SkinButton* CopyButton(Side side) const { return m_sides[side].copy; }
    SkinButton* QuestButton(Side side) const { return m_sides[side].quest; }
    SkinButton* ArrowButton(Selector selector) const { return m_arrows[selector]; }
    ClpImage* Label(Selector selector) const { return m_labels[selector]; }

protected:
    void CreateElements() override;

private:
    struct FieldSide {
        ExpressionEditor* field = nullptr;
        SkinButton* paste = nullptr;
        SkinButton* copy = nullptr;
        SkinButton* quest = nullptr;
        Rect area;
        int unit = 0;
        double value = 0.0;
    };

    void CreateSide(Side side, const char* field_node, const char* paste_node,
                    const char* copy_node, const char* quest_node);
    void CreateLabel(Selector selector, int size, int width, int height);
    void DrawLabel(Selector selector);
    void ConvertInto(Side source, Side target);
    void SetFieldText(Side side, const std::string& text, bool notify);
    void PasteResult(Side side);
    void HideQuestButtons();
    // The selector whose label lies under the point outside every field and control.
    std::optional<Selector> LabelAt(int x, int y) const;

    int m_category = 0;
    std::array<FieldSide, 2> m_sides{};
    std::array<SkinButton*, SELECTOR_COUNT> m_arrows{};
    std::array<ClpImage*, SELECTOR_COUNT> m_labels{};
    std::optional<Selector> m_pressed_label;
};

} // namespace orvela
