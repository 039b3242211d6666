/*
 * Ties each panel kind to its skin name, its menu command and its window class. A window comes
 * into being in two steps: MakePanelWindow only constructs the object, and Create then builds the
 * native window and its elements, so a window is unusable until Create has returned true.
 */
#include "calculator/PanelWindow.h"

#include "calculator/MainMenu.h"
#include "games/GameWindow.h"
#include "panels/ConvertWindow.h"
#include "panels/HistoryWindow.h"
#include "panels/KeyboardWindow.h"
#include "panels/MemoryWindow.h"
#include "panels/Stat1Window.h"

namespace orvela {

namespace {

struct PanelFacts {
    const char* skin_name;
    int command;
};

// Indexed by the value of PanelKind, so the rows must keep the order of the enum: Convert is 5 and
// sits between the two games.
constexpr std::array<PanelFacts, PANEL_KIND_COUNT> PANEL_FACTS = {{
    {"HistoryWindow", MenuCommand::HISTORY},
    {"KeyboardWindow", MenuCommand::KEYBOARD},
    {"MemoryWindow", MenuCommand::MEMORY},
    {"Stat1Window", MenuCommand::STATISTICS},
    {"GameWindow", MenuCommand::ORBZAP},
    {"ConvertWindow", MenuCommand::CONVERT},
    {"GameWindow2", MenuCommand::PUSHJEWEL},
}};

} // namespace

const char* PanelSkinName(PanelKind kind) {
    return PANEL_FACTS[static_cast<std::size_t>(kind)].skin_name;
}

int PanelCommand(PanelKind kind) {
    return PANEL_FACTS[static_cast<std::size_t>(kind)].command;
}

// Both games share one class and are told apart by the kind passed on.
std::unique_ptr<PanelWindow> MakePanelWindow(PanelKind kind, MainWindow& main_window) {
    switch (kind) {
    case PanelKind::History:
        return std::make_unique<HistoryWindow>(main_window);
    case PanelKind::Keyboard:
        return std::make_unique<KeyboardWindow>(main_window);
    case PanelKind::Memory:
        return std::make_unique<MemoryWindow>(main_window);
    case PanelKind::Statistics:
        return std::make_unique<Stat1Window>(main_window);
    case PanelKind::Convert:
        return std::make_unique<ConvertWindow>(main_window);
    case PanelKind::Orbzap:
    case PanelKind::Pushjewel:
        return std::make_unique<GameWindow>(main_window, kind);
    }
    return nullptr;
}

bool PanelWindow::Create() {
    if (!Initialise())
        return false;
    // A virtual call, made here because the constructor could not yet reach the derived class.
    // Sorting has to follow, once the elements exist.
    CreateElements();
    SortByDepth();
    return true;
}

} // namespace orvela
