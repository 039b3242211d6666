#include "calculator/SideWindowFactory.h"

#include "calculator/MainMenu.h"
#include "games/GameWindow.h"
#include "games/orbzap/OrbzapGame.h"
#include "games/pushjewel/PushjewelGame.h"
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

std::unique_ptr<SideWindow> MakeSideWindow(PanelKind kind, PanelHost& host) {
    switch (kind) {
    case PanelKind::History:
        return std::make_unique<HistoryWindow>(host);
    case PanelKind::Keyboard:
        return std::make_unique<KeyboardWindow>(host);
    case PanelKind::Memory:
        return std::make_unique<MemoryWindow>(host);
    case PanelKind::Statistics:
        return std::make_unique<Stat1Window>(host);
    case PanelKind::Convert:
        return std::make_unique<ConvertWindow>(host);
    case PanelKind::Orbzap:
        return std::make_unique<GameWindow>(PanelSkinName(kind), "GameWindow/NoteOrbzap",
                                            "Games/Orbzap/", std::make_unique<OrbzapGame>());
    case PanelKind::Pushjewel:
        return std::make_unique<GameWindow>(PanelSkinName(kind), "GameWindow/NotePushjewel",
                                            "Games/Pushjewel/", std::make_unique<PushjewelGame>());
    }
    return nullptr;
}

} // namespace orvela
