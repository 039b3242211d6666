/*
 * Ties each panel kind to its skin name, its menu command and its concrete window. The two
 * look-ups read one table by the kind's number, while the factory switches on the kind and hands
 * ownership of a new window to the caller. Both games share one window class and differ only in
 * the strings, folders and game object passed to it.
 */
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
#include "storage/InstallLayout.h"

namespace orvela {

namespace {

struct PanelFacts {
    const char* skin_name;
    int command;
};

constexpr const char* ORBZAP_FOLDER = "Games/Orbzap/";
constexpr const char* PUSHJEWEL_FOLDER = "Games/Pushjewel/";

// Entries must follow the order of PanelKind, because the kind's number is the index: Convert is 5
// and finds "ConvertWindow". One entry too few would still compile and leave the last kind with a
// null name and command 0.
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

// The index is not range-checked, so the kind must be one of the enumerators.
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
    // A game's pictures are installation data; its preferences, saved board and
    // top-10 tables belong to the user.
    case PanelKind::Orbzap:
        return std::make_unique<GameWindow>(
            PanelSkinName(kind), "GameWindow/NoteOrbzap", Installation().DataFile(ORBZAP_FOLDER),
            Installation().UserDataFile(ORBZAP_FOLDER), std::make_unique<OrbzapGame>());
    case PanelKind::Pushjewel:
        return std::make_unique<GameWindow>(PanelSkinName(kind), "GameWindow/NotePushjewel",
                                            Installation().DataFile(PUSHJEWEL_FOLDER),
                                            Installation().UserDataFile(PUSHJEWEL_FOLDER),
                                            std::make_unique<PushjewelGame>());
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind lacks a case.
    return nullptr;
}

} // namespace orvela
