#pragma once
// The history panel: the evaluated expressions with their results, newest on
// top, in a window that the user may resize. It keeps its own copy of the
// history (the main window holds the master list and tells the panel of every
// new entry), lets the user put an entry back into the editor, copy one or all
// rows, delete one entry, clear the history and write the HTML report. The
// rows' text and the report are plain functions (HistoryRows.h,
// HistoryReport.h); this window draws and forwards input.

#include "panels/HistoryList.h"
#include "panels/PanelWindow.h"

#include <array>

namespace orvela {

class SkinButton;
class SkinnedListBox;

class HistoryWindow : public PanelWindow {
public:
    static constexpr const char* TEMPLATE_FILE = "cfg/Report.html";
    static constexpr const char* REPORT_FILE = "CalcRep.html";

    explicit HistoryWindow(PanelHost& host);

    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 100; }
    int InitialWidth() const override { return 320; }
    int InitialHeight() const override { return 100; }
    Background BackgroundStyle() const override { return Background::NinePart; }
    void Resize(int x, int y, int width, int height, bool repaint) override;
    void Close() override;
    bool PreTranslateKey(int key_code, int modifiers) override;
    void OnControlClicked(StageControl* control) override;
    void OnHistoryEntryAdded(const std::string& expression, const std::string& result) override;
    void OnShown() override;

    // Adds an entry on top unless it repeats the top one; false when refused.
    bool AddEntry(const HistoryEntry& entry);
    // Replaces the entries and rebuilds the rows.
    void SetEntries(HistoryList entries);
    const HistoryList& Entries() const { return m_entries; }
    SkinnedListBox* List() const { return m_list; }
    int SeparatorColumn() const { return m_current_separator; }

    // --- The five buttons' actions ---
    void ClearAll();
    void WriteReport();
    void CopyAll();
    void CopySelected();
    void DeleteSelected();
    // Puts the selected entry's expression into the editor (nothing without one).
    void ChooseSelected();

    enum ButtonIndex { BT_CLEAR, BT_SAVE, BT_COPY_ALL, BT_COPY, BT_DEL, BUTTON_COUNT };
    SkinButton* Button(ButtonIndex index) const { return m_buttons[index]; }

protected:
    void CreateElements() override;

private:
    void RebuildRows();
    void LayOutList();
    void UpdateButtons();
    void PlaceButtons();

    HistoryList m_entries;
    SkinnedListBox* m_list = nullptr;
    std::array<SkinButton*, BUTTON_COUNT> m_buttons{};
    int m_separator = 0;
    int m_current_separator = 0;
    int m_delta_left = 0;
    int m_delta_top = 0;
    int m_delta_right = 0;
    int m_delta_bottom = 0;
};

} // namespace orvela
