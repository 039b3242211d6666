#pragma once
// The structure of the calculator's main menu: the fixed items with their texts
// and command numbers, and the dynamic parts built at every opening (recent and
// catalogue functions and constants, variables, skins, indicator fonts) with
// their command ranges and check marks. It builds plain menu data and keeps
// the entries that the chosen command needs; showing the menu and running
// the commands is the main window's job.

#include "toolkit/MenuModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class SkinConfig;

namespace MenuCommand {
inline constexpr int COPY_RESULT = 155;
inline constexpr int COPY_EXPRESSION = 198;
inline constexpr int PASTE = 157;
inline constexpr int KEYBOARD = 32823;
inline constexpr int MEMORY = 159;
inline constexpr int HISTORY = 160;
inline constexpr int CONVERT = 32789;
inline constexpr int STATISTICS = 32776;
inline constexpr int ORBZAP = 32785;
inline constexpr int PUSHJEWEL = 32786;
inline constexpr int CLEAR_VARIABLES = 197;
inline constexpr int SUPER_MIN = 186;
inline constexpr int CLOSE_ALL = 32827;
inline constexpr int MINIMIZE_ONLY_HEIGHT = 205;
inline constexpr int MINIMIZE_NARROW = 202;
inline constexpr int MINIMIZE_MEDIUM = 203;
inline constexpr int MINIMIZE_WIDE = 204;
inline constexpr int HIDE_TOOLTIPS = 32818;
inline constexpr int ALWAYS_ON_TOP = 176;
inline constexpr int RESET_TO_DEFAULT = 32824;
inline constexpr int BASE_BIN = 32781;
inline constexpr int BASE_DEC = 32782;
inline constexpr int BASE_HEX = 32784;
inline constexpr int MORE_SKINS = 32831;
inline constexpr int RANDOM_SKIN = 32822;
inline constexpr int HELP = 32771;
inline constexpr int ABOUT = 32830;
inline constexpr int EXIT = 166;

inline constexpr int FIRST_SKIN = 2300;
inline constexpr int FIRST_FONT = 2400;
inline constexpr int FIRST_FUNCTION = 20000;
inline constexpr int FIRST_CONSTANT = 21000;
inline constexpr int FIRST_VARIABLE = 22000;
// Each dynamic range holds fewer commands than the distance to the next one.
inline constexpr int RANGE_SIZE = 100;
inline constexpr int CATALOGUE_RANGE_SIZE = 1000;
} // namespace MenuCommand

// An item of a catalogue file: what it inserts (v) and what it shows (n).
struct MenuEntry {
    int command = 0;
    std::string value;
    std::string name;
};

struct SkinEntry {
    int command = 0;
    std::string folder;
    std::string name;
};

struct FontEntry {
    int command = 0;
    std::string name;
    std::string file;
};

// Everything the menu shows that is not fixed.
struct MainMenuState {
    std::vector<std::string> recent_functions;
    std::vector<std::string> recent_constants;
    std::vector<std::string> variables;
    std::string skin_folder;
    bool random_skin = false;
    std::string menu_font_name;
    bool always_top = false;
    bool hide_tooltips = false;
    int minimize_width = 2;
    int default_base = 0;
    // Command numbers of the panels whose window is open.
    std::vector<int> open_panels;
};

// Which part of the menu is shown.
enum class MenuPart { Whole, Functions, Constants };

class MainMenu {
public:
    static constexpr const char* FUNCTIONS_FILE = "cfg/Functions.xml";
    static constexpr const char* CONSTANTS_FILE = "cfg/consts.xml";

    // Builds the menu; false when a catalogue file cannot be read, with its
    // path in failed_file.
    bool Build(const MainMenuState& state, MenuPart part, std::string& failed_file);

    // Reads a catalogue's "Menu" element into the menu, numbering items on from
    // next_command; false when the file cannot be read.
    static bool ReadCatalogue(const std::string& path, MenuModel& menu,
                              std::vector<MenuEntry>& entries, int& next_command);
    // The same from a catalogue already loaded.
    static void ReadCatalogue(SkinConfig& catalogue, MenuModel& menu,
                              std::vector<MenuEntry>& entries, int& next_command);

    const MenuModel& Model() const { return m_model; }
    MenuModel& Model() { return m_model; }
    const std::vector<MenuEntry>& FunctionEntries() const { return m_functions; }
    const std::vector<MenuEntry>& ConstantEntries() const { return m_constants; }
    const std::vector<SkinEntry>& SkinEntries() const { return m_skins; }
    const std::vector<FontEntry>& FontEntries() const { return m_fonts; }
    // The catalogue entry of a command number; null when none.
    const MenuEntry* FindEntry(int command) const;
    // The catalogue constant whose name is this; null when none.
    const MenuEntry* FindConstantByName(std::string_view name) const;
    // Forgets the entries once a command has used them.
    void Clear();

private:
    bool BuildCatalogue(MenuModel& menu, const std::vector<std::string>& recent, int first_command,
                        const std::string& file, std::vector<MenuEntry>& entries);
    void BuildFixedTop(const MainMenuState& state);
    void BuildBottom(const MainMenuState& state);
    void BuildSkins(MenuModel& menu, const MainMenuState& state);
    void BuildFonts(MenuModel& menu, const MainMenuState& state);

    MenuModel m_model;
    std::vector<MenuEntry> m_functions;
    std::vector<MenuEntry> m_constants;
    std::vector<SkinEntry> m_skins;
    std::vector<FontEntry> m_fonts;
};

} // namespace orvela
