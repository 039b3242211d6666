#pragma once
// The memory panel: eight of the calculator's variables, each in a field that
// shows its value and takes a value or an expression, with a button that
// stores the main window's result in it and one that inserts its name into
// the main window's expression. Values are read and written through the host;
// the panel keeps none of its own.

#include "panels/MemoryVariables.h"
#include "panels/PanelWindow.h"

#include <array>
#include <string_view>

namespace orvela {

class ExpressionEditor;
class SkinButton;

class MemoryWindow : public PanelWindow {
public:
    static constexpr int FIELD_WIDTH_CHARACTERS = 13;
    static constexpr int FIELD_Z = -1000;

    explicit MemoryWindow(PanelHost& host);

    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 100; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::SinglePicture; }
    void OnControlClicked(StageControl* control) override;
    void OnControlChanged(StageControl* control) override;
    void OnVariablesChanged() override { RefreshFields(); }
    void OnShown() override { RefreshFields(); }

    // Puts every variable's value into its field without storing anything back.
    void RefreshFields();
    // Stores field index's text in its variable (an empty field stores 0), then
    // evaluates the main window's expression again.
    void StoreField(int index);

    ExpressionEditor* Field(int index) const { return m_rows[index].field; }
    SkinButton* StoreButton(int index) const { return m_rows[index].store; }
    SkinButton* InsertButton(int index) const { return m_rows[index].insert; }

protected:
    void CreateElements() override;

private:
    struct Row {
        ExpressionEditor* field = nullptr;
        SkinButton* store = nullptr;
        SkinButton* insert = nullptr;
    };

    void CreateRow(std::size_t index, int field_width, int field_height);
    void AddLabel(std::string_view name, int right, int y);

    std::array<Row, MEMORY_VARIABLES.size()> m_rows{};
    bool m_refreshing = false;
};

} // namespace orvela
