#pragma once
// The side windows of the calculator (the five panels and the two game
// windows) by kind: their skin names, the menu commands that toggle them, and
// the one place that makes the concrete windows.

#include "toolkit/SideWindow.h"

#include <array>
#include <memory>

namespace orvela {

class PanelHost;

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

// Makes the window of a kind (not yet created); the panels act through the host.
std::unique_ptr<SideWindow> MakeSideWindow(PanelKind kind, PanelHost& host);

} // namespace orvela
