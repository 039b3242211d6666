#pragma once
// The names and numbers the agent shares with the calculator, and its own
// resources: the icon, tip and menu identifiers, the command codes and the
// items of the tray menu.

#include <array>
#include <optional>
#include <string_view>

namespace orvela::agent {

// Names fixed between the two programs.
constexpr std::string_view AGENT_LOCK_NAME = "OrvelaAgent";
constexpr std::string_view AGENT_WINDOW_TITLE = "Orvela CalculatorAgent";
constexpr std::string_view CALCULATOR_WINDOW_TITLE = "Orvela Calculator";
constexpr std::string_view CALCULATOR_PROGRAM = "./OrvelaCalc";
// The calculator's file beside the agent in an installed program's bin/.
constexpr std::string_view CALCULATOR_FILE_NAME = "OrvelaCalc";

// Command codes of the agent's window.
constexpr int COMMAND_EXIT = 1;
constexpr int COMMAND_RESTART = 2;
constexpr int COMMAND_SHOW_HIDE = 40001;
constexpr int COMMAND_CLOSE = 40002;

// Identifier of the tray icon, its tip string and its menu.
constexpr unsigned TRAY_ICON_ID = 101;
constexpr std::string_view TRAY_TIP = "Orvela Calculator";
// The picture of the icon, in the installation data (AgentLayout).
constexpr std::string_view ICON_PICTURE_FILE = "OrvelaAgent.png";
// The program's configuration, in the installation data; the agent reads its hotkey there.
constexpr std::string_view CONFIGURATION_FILE = "cfg/Config.xml";

struct MenuItem {
    std::string_view text;
    int command = 0;
};

// The string table: the text of string resource `id`, if there is one.
constexpr std::optional<std::string_view> StringResource(unsigned id) {
    if (id == TRAY_ICON_ID)
        return "Default TipText";
    return std::nullopt;
}

// The tray menu (menu resource 101, its first pop-up "TrayMenu").
constexpr std::array<MenuItem, 2> TRAY_MENU{{
    {"Show/Hide", COMMAND_SHOW_HIDE},
    {"Close", COMMAND_CLOSE},
}};

} // namespace orvela::agent
