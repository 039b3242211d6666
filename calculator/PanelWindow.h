#pragma once
// The base of the calculator's side windows (history, keypad, memory,
// statistics, conversion and the two game windows): a skinned window that the
// main window creates on first use, shows and hides with its commands, and
// deletes once it has closed. Its kind fixes its skin name, which is also the
// name of its window-state record.

#include "toolkit/SkinnedWindow.h"

#include <array>
#include <memory>

namespace orvela {

class MainWindow;

// In the order in which the main window reopens them.
enum class PanelKind : int { History, Keyboard, Memory, Statistics, Orbzap, Convert, Pushjewel };
inline constexpr int PANEL_KIND_COUNT = 7;
inline constexpr std::array<PanelKind, PANEL_KIND_COUNT> ALL_PANEL_KINDS = {
    PanelKind::History, PanelKind::Keyboard, PanelKind::Memory,   PanelKind::Statistics,
    PanelKind::Orbzap,  PanelKind::Convert,  PanelKind::Pushjewel};

// "HistoryWindow", "KeyboardWindow", ... "GameWindow2".
const char* PanelSkinName(PanelKind kind);
// The menu command that toggles the window.
int PanelCommand(PanelKind kind);

class PanelWindow : public SkinnedWindow {
public:
    PanelWindow(orvela::MainWindow& main_window, PanelKind kind)
        : m_main_window(main_window), m_kind(kind) {}

    std::string GetSkinName() const final { return PanelSkinName(m_kind); }
    PanelKind Kind() const { return m_kind; }

    // Builds the hidden native window and the window's elements from the skin;
    // false when the platform gave no window.
    bool Create();

protected:
    // The window's own elements, after the base initialisation.
    virtual void CreateElements() {}
    orvela::MainWindow& Main() const { return m_main_window; }

private:
    orvela::MainWindow& m_main_window;
    PanelKind m_kind;
};

// Makes the window of a kind (not yet created).
std::unique_ptr<PanelWindow> MakePanelWindow(PanelKind kind, MainWindow& main_window);

} // namespace orvela
