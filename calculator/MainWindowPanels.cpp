// The side panels and game windows of the main window: creating them on first
// use, the toggle commands, reopening the ones that were visible, and deleting
// the ones that closed.

#include "calculator/MainWindow.h"
#include "panels/MemoryVariables.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/SkinButton.h"
#include "toolkit/WindowState.h"

namespace orvela {

// Returns the panel of a kind, building it when its slot is empty. The slot keeps ownership, so
// the pointer is good only until ReapClosedPanels deletes the panel.
SideWindow* MainWindow::EnsurePanel(PanelKind kind) {
    std::unique_ptr<SideWindow>& slot = m_panels[static_cast<std::size_t>(kind)];
    if (!slot) {
        std::unique_ptr<SideWindow> panel = MakeSideWindow(kind, *this);
        if (!panel || !panel->Create())
            return nullptr;
        // Like owned windows, the panels stay above the main window.
        if (m_session.always_top)
            panel->Native()->SetTopmost(true);
        // The slot is filled only once creation has succeeded. A panel that failed is destroyed on
        // return and its slot stays empty, so the next call tries again.
        slot = std::move(panel);
    }
    return slot.get();
}

void MainWindow::ReopenVisiblePanels() {
    for (PanelKind kind : ALL_PANEL_KINDS) {
        const WindowStateRecord* record = FindWindowState(PanelSkinName(kind));
        if (!record || !record->visible)
            continue;
        SideWindow* panel = EnsurePanel(kind);
        // The panel may have existed before this call and be on screen already; it is then not
        // shown a second time.
        if (panel && !panel->IsVisibleFlag())
            ShowSideWindow(*panel);
    }
}

void MainWindow::ShowSideWindow(SideWindow& window) {
    window.ShowPanel();
    window.OnShown();
}

// Hidden panels are told too, as long as they exist.
void MainWindow::NotifyVariablesChanged() {
    for (const std::unique_ptr<SideWindow>& panel : m_panels)
        if (panel)
            panel->OnVariablesChanged();
}

// Writes the zeros straight into the store, so no assignment runs and puts its value in v. Names
// the store does not know are skipped, and the panels are notified once, after the last zero.
void MainWindow::ClearMemoryVariables() {
    for (std::string_view name : MEMORY_VARIABLES)
        if (double* variable = m_calc.Store().FindVariable(name))
            *variable = 0.0;
    NotifyVariablesChanged();
    m_saver.NoteChange();
}

// Empties the slots of closed panels, after which EnsurePanel builds a new window for that kind.
// Pointers to a deleted panel must not be used after this call.
void MainWindow::ReapClosedPanels() {
    for (std::unique_ptr<SideWindow>& panel : m_panels)
        if (panel && panel->IsClosed())
            panel.reset();
}

// Goes by the opened flag, not by visibility, and lists the commands in the order of
// ALL_PANEL_KINDS.
std::vector<int> MainWindow::OpenPanelCommands() const {
    std::vector<int> commands;
    for (PanelKind kind : ALL_PANEL_KINDS)
        if (const SideWindow* panel = Panel(kind); panel && panel->IsOpened())
            commands.push_back(PanelCommand(kind));
    return commands;
}

// Shows a hidden panel or hides a visible one. From the super-minimised bar it does not hide: it
// leaves the bar and makes sure the panel is open.
void MainWindow::TogglePanel(PanelKind kind) {
    if (kind == PanelKind::History) {
        ToggleHistory();
        return;
    }
    SideWindow* panel = EnsurePanel(kind);
    if (!panel)
        return;
    if (m_session.super_min) {
        // Leaving the bar reopens the panels that were visible.
        ToggleSuperMin();
        // The panel is fetched again because leaving the bar can change what the slots hold. If it
        // was reopened on the way, nothing is left to do.
        panel = EnsurePanel(kind);
        if (!panel || panel->IsOpened())
            return;
    } else if (panel->IsVisibleFlag()) {
        panel->HidePanel(false);
        // Without this the panel would still count as opened, and OpenPanelCommands would go on
        // listing it.
        panel->SetOpened(false);
        if ((kind == PanelKind::Orbzap || kind == PanelKind::Pushjewel) && m_editor)
            m_editor->SetFocus(true);
        return;
    }
    ShowSideWindow(*panel);
    FocusEditor();
}

// Like TogglePanel, but with a third state: a rolled-up history is unrolled first and stays
// visible, so hiding it takes a second toggle.
void MainWindow::ToggleHistory() {
    // A running countdown is cut to 1, while 0 is left alone so that none is started here.
    if (m_peek_countdown != 0)
        m_peek_countdown = 1;
    SideWindow* history = EnsurePanel(PanelKind::History);
    if (!history)
        return;
    if (m_session.super_min) {
        ToggleSuperMin();
        history = EnsurePanel(PanelKind::History);
        if (history && !history->IsVisibleFlag())
            ShowSideWindow(*history);
        return;
    }
    if (history->IsVisibleFlag()) {
        if (history->IsRolledUp()) {
            history->RollUp(0);
            return;
        }
        history->HidePanel(false);
        history->SetOpened(false);
        return;
    }
    ShowSideWindow(*history);
    FocusEditor();
}

} // namespace orvela
