#pragma once
// The statistics panel: numbers typed or pasted into a multi-line field, their
// descriptive statistics in two grids, a histogram with the fitted normal
// density, and the sixteen statistics variables of the calculator, all brought
// up to date on every change of the text. The statistics themselves are
// StatData's (StatData.h); this window shows them and forwards input.

#include "panels/PanelWindow.h"
#include "panels/StatData.h"
#include "toolkit/TextGrid.h"

#include <array>
#include <string>

namespace orvela {

class ClpImage;
class MultiLineTextField;
class SkinButton;

class Stat1Window : public PanelWindow {
public:
    static constexpr const char* DATA_KEY = "StatWindow.Data";
    static constexpr int SAMPLE_SIZE = 100;
    // The fitted density in the dark blue, over bars in a lighter one, so the
    // curve shows where it crosses a bar.
    static constexpr int GRAPH_COLOUR = 0x0000AA;
    static constexpr int BAR_COLOUR = 0x86A6E6;

    explicit Stat1Window(PanelHost& host);

    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 200; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 200; }
    Background BackgroundStyle() const override { return Background::SinglePictureSorted; }
    void OnControlClicked(StageControl* control) override;
    void OnControlChanged(StageControl* control) override;
    bool PreTranslateKey(int key_code, int modifiers) override;
    void Close() override;
    void OnCalculatorClosing() override { StoreData(); }
    // Cut, copy, paste and select all for the field, the history's results as
    // data and the statistics on the clipboard.
    bool ShowOwnContextMenu(Point screen_point) override;
    enum MenuCommand { CUT = 1, COPY, PASTE, SELECT_ALL, FILL_FROM_HISTORY, COPY_STATISTICS };
    void OnMenuCommand(int command);

    // --- The four buttons ---
    void CalculateFromText();
    void ClearAll();
    void FillWithNormalSample();
    void SortText();
    // Beyond the buttons: the history's results as data, and the statistics
    // as tab-separated text on the clipboard.
    void FillFromHistory();
    void CopyStatistics();

    // Recomputes every statistic, fills the grids, sets the variables, draws the graph.
    void Recalculate();
    // Keeps the field's text (cut to its limit) in the settings.
    void StoreData();

    const StatData& Data() const { return m_data; }
    MultiLineTextField* Field() const { return m_field; }
    const TextGrid& SmallGrid() const { return m_small; }
    const TextGrid& BigGrid() const { return m_big; }
    const ClpImage* Graph() const { return m_graph; }
    enum ButtonIndex { BT_CALC, BT_CLEAR, BT_NORMAL, BT_SORT, BUTTON_COUNT };
    SkinButton* Button(ButtonIndex index) const { return m_buttons[index]; }

protected:
    void CreateElements() override;

private:
    void CreateField();
    // The field's text without notification, padded to 20 lines, with the
    // caret and selection kept.
    void SetFieldText(const std::string& text);
    void PadField();
    void ClearResults();
    void SetVariable(const char* name, double value);
    void ShowRow(TextGrid& grid, int row, const std::optional<double>& value,
                 std::initializer_list<const char*> variables);
    void DrawGraph();

    StatData m_data;
    MultiLineTextField* m_field = nullptr;
    TextGrid m_small;
    TextGrid m_big;
    ClpImage* m_graph = nullptr;
    std::array<SkinButton*, BUTTON_COUNT> m_buttons{};
    bool m_setting_text = false;
};

} // namespace orvela
