/*
 * Shows the history as a list of text rows with buttons to clear, save, copy and delete. The panel
 * holds its own entries beside the list control's rows, and row i must stay entry i, because the
 * selected row's index is used to look up, delete and report entries. Changes made here are passed
 * on to the host, whose history uses the same indices. Whatever changes the number of rows ends by
 * laying out the list again and refreshing the buttons.
 */
#include "panels/HistoryWindow.h"

#include "panels/HistoryReport.h"
#include "panels/HistoryRows.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "storage/InstallLayout.h"
#include "storage/SkinConfig.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/SkinnedListBox.h"
#include "toolkit/ToolkitPlatform.h"

#include <algorithm>

namespace orvela {

namespace {

// In the order of the BT_ indices: one index serves both this table and m_buttons, so reordering
// one alone would attach a button to the wrong action.
constexpr std::array<const char*, HistoryWindow::BUTTON_COUNT> BUTTON_PATHS = {
    "HistoryWindow/BT_CLEAR", "HistoryWindow/BT_SAVE", "HistoryWindow/BT_COPY_ALL",
    "HistoryWindow/BT_COPY", "HistoryWindow/BT_DEL"};
constexpr const char* OFFSET_NODE = "HistoryWindow/ListBoxOffset";

// The keys that the list itself takes; any other key goes back to the editor.
bool IsListKey(int key_code) {
    switch (key_code) {
    case KeyCode::DOWN:
    case KeyCode::UP:
    case KeyCode::ENTER:
    case KeyCode::DELETE:
    case KeyCode::END:
    case KeyCode::HOME:
    case KeyCode::PAGE_UP:
    case KeyCode::PAGE_DOWN:
        return true;
    default:
        return false;
    }
}

bool IsModifierKey(int key_code) {
    return key_code == KeyCode::SHIFT || key_code == KeyCode::CONTROL || key_code == KeyCode::ALT;
}

void ShowError(std::string_view text) {
    // Without a platform the message is dropped.
    if (Platform* platform = ToolkitPlatform())
        platform->ShowMessageBox(text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

} // namespace

HistoryWindow::HistoryWindow(PanelHost& host) : PanelWindow(host, "HistoryWindow") {
    // The list grows with the window.
    SetResizable(true);
}

void HistoryWindow::CreateElements() {
    m_separator = SkinInt(OFFSET_NODE, "SeparatorPos", 0);
    m_delta_left = SkinInt(OFFSET_NODE, "DeltaLeft", 0);
    m_delta_top = SkinInt(OFFSET_NODE, "DeltaTop", 0);
    m_delta_right = SkinInt(OFFSET_NODE, "DeltaRight", 0);
    m_delta_bottom = SkinInt(OFFSET_NODE, "DeltaBottom", 0);
    // Must be known before SetEntries below, which builds the row texts with it.
    m_current_separator = ScaledSeparatorColumn(m_separator, Width());
    for (std::size_t index = 0; index < BUTTON_PATHS.size(); ++index)
        m_buttons[index] = AddButton(*this, BUTTON_PATHS[index]);
    m_list = static_cast<SkinnedListBox*>(AddControl(std::make_unique<SkinnedListBox>(this)));
    if (m_list)
        m_list->SetDoubleClickHandler([this](int row) {
            // ChooseSelected works on the list's selection, so the clicked row is selected first.
            m_list->SetCurSel(row);
            ChooseSelected();
        });
    SetEntries(Host().History());
    if (m_list && m_list->GetCount() > 0)
        m_list->SetCurSel(0);
    LayOutList();
}

// --- Entries ----------------------------------------------------------------

bool HistoryWindow::AddEntry(const HistoryEntry& entry) {
    if (!m_entries.Add(entry))
        return false;
    if (m_list) {
        // The new entry is at index 0 in m_entries, so a single row inserted at 0 keeps rows and
        // entries in step without a rebuild.
        m_list->InsertString(0, HistoryRowText(entry, m_current_separator));
        m_list->SetCurSel(0);
    }
    LayOutList();
    UpdateButtons();
    return true;
}

void HistoryWindow::SetEntries(HistoryList entries) {
    m_entries = std::move(entries);
    RebuildRows();
}

void HistoryWindow::OnHistoryEntryAdded(const std::string& expression, const std::string& result) {
    AddEntry({expression, result});
}

// The rows again from the entries (for a new separator column), keeping the
// selected row.
void HistoryWindow::RebuildRows() {
    if (!m_list)
        return;
    // Selection and scroll position are read before ResetContent empties the list, and restored
    // once the rows are back.
    const int selected = m_list->GetCurSel();
    const int top = m_list->TopIndex();
    m_list->ResetContent();
    for (const std::string& row : HistoryRowTexts(m_entries.Entries(), m_current_separator))
        m_list->AddString(row);
    m_list->SetTopIndex(top);
    // Limited to the last row in case the list got shorter: a selection of 4 with three rows left
    // becomes 2, and an empty list gives -1, no selection.
    m_list->SetCurSel(std::min(selected, m_list->GetCount() - 1));
    LayOutList();
    UpdateButtons();
}

// --- Layout -----------------------------------------------------------------

void HistoryWindow::OnShown() {
    Host().SetHistoryLatch(true);
}

void HistoryWindow::Close() {
    Host().SetHistoryLatch(false);
    PanelWindow::Close();
}

void HistoryWindow::Resize(int x, int y, int width, int height, bool repaint) {
    // Computed from the width passed in, as the window itself takes its new size only in the base
    // call below.
    m_current_separator = ScaledSeparatorColumn(m_separator, width);
    if (IsVisibleFlag())
        Host().SetHistoryLatch(true);
    // The base is told not to repaint, so that the one redraw comes at the end, with rows and
    // buttons already in their new places.
    PanelWindow::Resize(x, y, width, height, false);
    RebuildRows();
    if (!IsRolledUp())
        PlaceButtons();
    if (repaint && Native() && Native()->IsVisible())
        Redraw(Native());
}

// Never taller than its rows, so an empty list has no height at all.
void HistoryWindow::LayOutList() {
    if (!m_list)
        return;
    // The four deltas are margins, the right and bottom ones counted inward from the window's far
    // edges.
    Rect bounds{m_delta_left, m_delta_top, Width() - m_delta_right, Height() - m_delta_bottom};
    const int rows_height = m_list->GetCount() * SkinnedListBox::ROW_HEIGHT;
    // With few rows the bottom edge moves up to the end of the last one; with more rows than fit,
    // the bounds keep the full area.
    if (rows_height < bounds.Height())
        bounds.bottom = bounds.top + rows_height;
    // No rows, or margins larger than the window, leave nothing to show, and the list gets a plain
    // zero rectangle instead of an inverted one.
    if (bounds.IsEmpty())
        bounds = Rect{};
    m_list->SetBounds(bounds);
    Invalidate(Rect{0, 0, Width(), Height()});
}

void HistoryWindow::PlaceButtons() {
    for (std::size_t index = 0; index < BUTTON_PATHS.size(); ++index)
        if (SkinButton* button = m_buttons[index])
            button->SetPosition(SkinCoord(BUTTON_PATHS[index], "x", this),
                                SkinCoord(BUTTON_PATHS[index], "y", this), button->Z());
}

void HistoryWindow::UpdateButtons() {
    const bool any = !m_entries.Empty();
    for (SkinButton* button : m_buttons)
        if (button)
            button->SetEnabled(any);
}

// --- Input ------------------------------------------------------------------

bool HistoryWindow::PreTranslateKey(int key_code, int modifiers) {
    // Comes before the test for list keys, or pressing Ctrl or Shift alone would already send the
    // focus to the editor.
    if (IsModifierKey(key_code))
        return false;
    if (!IsListKey(key_code)) {
        Host().FocusEditor();
        return true;
    }
    if (key_code == KeyCode::ENTER)
        ChooseSelected();
    else if (key_code == KeyCode::DELETE)
        DeleteSelected();
    else if (m_list)
        m_list->OnKey(key_code, modifiers);
    return true;
}

void HistoryWindow::OnControlClicked(StageControl* control) {
    // A button that could not be created is null in m_buttons, so a null control would match it
    // and could run its action, such as clearing the history.
    if (control == nullptr)
        return;
    if (control == m_buttons[BT_CLEAR])
        ClearAll();
    else if (control == m_buttons[BT_SAVE])
        WriteReport();
    else if (control == m_buttons[BT_COPY_ALL])
        CopyAll();
    else if (control == m_buttons[BT_COPY])
        CopySelected();
    else if (control == m_buttons[BT_DEL])
        DeleteSelected();
    else
        PanelWindow::OnControlClicked(control);
}

// --- Actions ----------------------------------------------------------------

void HistoryWindow::ClearAll() {
    m_entries.Clear();
    if (m_list)
        m_list->ResetContent();
    LayOutList();
    // The host's history is cleared as well, or the entries would return when the panel next loads
    // them in CreateElements.
    Host().ClearHistory();
    UpdateButtons();
}

void HistoryWindow::WriteReport() {
    // The template is installation data; the report is one of the user's documents.
    const std::string report = Installation().UserDataFile(REPORT_FILE);
    switch (
        WriteHistoryReport(Installation().DataFile(TEMPLATE_FILE), report, m_entries.Entries())) {
    case ReportOutcome::Written:
        if (Platform* platform = ToolkitPlatform())
            platform->OpenDocument(report);
        break;
    case ReportOutcome::TemplateMissing:
        ShowError("File cfg/Report.html not found. Error creating report.");
        break;
    case ReportOutcome::CannotCreate:
        ShowError(std::string("Error creating ") + REPORT_FILE);
        break;
    case ReportOutcome::WriteFailed:
        ShowError(std::string("Error writing ") + REPORT_FILE);
        break;
    }
}

void HistoryWindow::CopyAll() {
    if (!m_list || m_list->GetCount() == 0)
        return;
    std::vector<std::string> rows;
    // Takes the rows as displayed, with expressions padded or cut at the separator column, whereas
    // CopySelected takes the entry's whole expression.
    for (int index = 0; index < m_list->GetCount(); ++index)
        rows.push_back(m_list->GetText(index));
    if (Platform* platform = ToolkitPlatform())
        platform->SetClipboardText(JoinHistoryRows(rows));
    Host().FocusEditor();
}

void HistoryWindow::CopySelected() {
    if (m_entries.Empty() || !m_list)
        return;
    const HistoryEntry* entry = m_entries.At(m_list->GetCurSel());
    // With no valid selection the newest entry is copied; it exists, since an empty history
    // returned above.
    if (entry == nullptr)
        entry = m_entries.At(0);
    if (Platform* platform = ToolkitPlatform())
        platform->SetClipboardText(entry->expression);
    Host().FocusEditor();
}

// The entry leaves the panel and the main window's history together.
void HistoryWindow::DeleteSelected() {
    if (!m_list)
        return;
    const int index = m_list->GetCurSel();
    // Delete checks the upper bound, so a bad index returns before the row or the host's entry is
    // removed.
    if (index < 0 || !m_entries.Delete(index))
        return;
    m_list->DeleteString(index);
    Host().DeleteHistoryEntry(index);
    // The next older entry moves up into the freed index and is selected. Deleting index 2 of
    // three rows selects 1, and deleting the only row gives -1.
    m_list->SetCurSel(std::min(index, m_list->GetCount() - 1));
    LayOutList();
    UpdateButtons();
}

void HistoryWindow::ChooseSelected() {
    const HistoryEntry* entry = m_list ? m_entries.At(m_list->GetCurSel()) : nullptr;
    if (entry == nullptr)
        return;
    // Copied because entry points into m_entries, and a change to the history during the host call
    // would leave that pointer dangling.
    const std::string expression = entry->expression;
    Host().PutText(expression, true);
    Host().FocusEditor();
}

} // namespace orvela
