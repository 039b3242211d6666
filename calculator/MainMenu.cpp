/*
 * Builds the main menu as a MenuModel and keeps tables that lead from a command number back to its
 * function, constant, skin or font. Build empties the tables, reads both catalogue files into
 * separate models, and then either keeps one of them as the menu or fits both in among the fixed
 * items. Numbers are given out in order within each group, so those of catalogue entries, skins
 * and fonts hold only until the next Build.
 */
#include "calculator/MainMenu.h"
#include "storage/InstallLayout.h"

#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"

#include <algorithm>

namespace orvela {

namespace {

// Deeper nesting than any sensible catalogue: a hostile file stops here.
constexpr int MAX_CATALOGUE_DEPTH = 16;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddChecked(MenuModel& menu, int command, std::string text, bool checked) {
    menu.AddItem(command, std::move(text), checked);
}

// Walks the catalogue tree depth first. An element with both "n" and "v" becomes an item, another
// one with children becomes a submenu named after its tag, and the rest is passed over.
// next_command is a reference, so the numbering runs on through all levels and no number is used
// twice.
struct CatalogueReader {
    SkinConfig& config;
    std::vector<MenuEntry>& entries;
    int& next_command;
    int last_command;

    void Read(XmlNode parent, MenuModel& menu, int depth) {
        for (XmlNode child : config.ChildNodes(parent)) {
            const std::string tag = config.NodeName(child);
            if (tag.empty())
                continue;
            const std::string name = config.GetAttribute(child, "n", "");
            const std::string value = config.GetAttribute(child, "v", "");
            if (!name.empty() && !value.empty()) {
                // Once the range is used up further items are dropped, but the walk goes on; a
                // number beyond the range could collide with another group's commands.
                if (next_command > last_command)
                    continue;
                const std::size_t slash = name.rfind('/');
                // The menu shows only the last part of the name, "Speed" for "Physics/Speed",
                // while the entry keeps the full name for FindConstantByName.
                const std::string shown =
                    slash == std::string::npos ? name : name.substr(slash + 1);
                menu.AddItem(next_command, shown);
                entries.push_back(MenuEntry{next_command, value, name});
                ++next_command;
            } else if (!config.ChildNodes(child).empty() && depth < MAX_CATALOGUE_DEPTH) {
                // Counted from depth 0 at the root, submenus nest at most 16 deep; a deeper one is
                // left out with its content.
                Read(child, menu.AddSubmenu(tag), depth + 1);
            }
        }
    }
};

} // namespace

// False means the file could not be loaded, and nothing has been added then. A file without a
// "Menu" element counts as read and adds nothing.
bool MainMenu::ReadCatalogue(const std::string& path, MenuModel& menu,
                             std::vector<MenuEntry>& entries, int& next_command) {
    SkinConfig config;
    if (!config.Load(path))
        return false;
    ReadCatalogue(config, menu, entries, next_command);
    return true;
}

void MainMenu::ReadCatalogue(SkinConfig& catalogue, MenuModel& menu,
                             std::vector<MenuEntry>& entries, int& next_command) {
    const XmlNode root = catalogue.SelectNode("Menu");
    if (root.IsNull())
        return;
    // Catalogue commands stay inside their range of the command numbers.
    const int range_start = next_command - next_command % MenuCommand::CATALOGUE_RANGE_SIZE;
    CatalogueReader reader{catalogue, entries, next_command,
                           range_start + MenuCommand::CATALOGUE_RANGE_SIZE - 1};
    reader.Read(root, menu, 0);
}

// On failure m_model stays empty and failed_file names the file that could not be read.
bool MainMenu::Build(const MainMenuState& state, MenuPart part, std::string& failed_file) {
    Clear();
    m_model = MenuModel();
    // Both files are read whichever part is wanted, so FindEntry knows functions and constants
    // after each successful Build.
    MenuModel functions;
    MenuModel constants;
    const std::string functions_file = Installation().DataFile(FUNCTIONS_FILE);
    if (!BuildCatalogue(functions, state.recent_functions, MenuCommand::FIRST_FUNCTION,
                        functions_file, m_functions)) {
        failed_file = functions_file;
        return false;
    }
    const std::string constants_file = Installation().DataFile(CONSTANTS_FILE);
    if (!BuildCatalogue(constants, state.recent_constants, MenuCommand::FIRST_CONSTANT,
                        constants_file, m_constants)) {
        failed_file = constants_file;
        return false;
    }
    if (part == MenuPart::Functions) {
        m_model = std::move(functions);
        return true;
    }
    if (part == MenuPart::Constants) {
        m_model = std::move(constants);
        return true;
    }
    BuildFixedTop(state);
    m_model.AddSubmenu("Constants") = std::move(constants);
    m_model.AddSubmenu("Functions") = std::move(functions);
    MenuModel& variables = m_model.AddSubmenu("Variables");
    // Variables have no table: a chosen one is found as command minus FIRST_VARIABLE in the order
    // of state.variables.
    for (std::size_t index = 0; index < state.variables.size(); ++index)
        variables.AddItem(MenuCommand::FIRST_VARIABLE + static_cast<int>(index),
                          state.variables[index]);
    variables.AddSeparator();
    variables.AddItem(MenuCommand::CLEAR_VARIABLES, "Clear All");
    m_model.AddSeparator();
    BuildBottom(state);
    return true;
}

// Recent names come first and take the first numbers: with three of them the catalogue starts at
// first_command + 3. They are not added to entries, so FindEntry does not find their commands.
bool MainMenu::BuildCatalogue(MenuModel& menu, const std::vector<std::string>& recent,
                              int first_command, const std::string& file,
                              std::vector<MenuEntry>& entries) {
    int next_command = first_command;
    for (const std::string& name : recent)
        menu.AddItem(next_command++, name);
    menu.AddSeparator();
    return ReadCatalogue(file, menu, entries, next_command);
}

void MainMenu::BuildFixedTop(const MainMenuState& state) {
    auto open = [&](int command) { return Contains(state.open_panels, command); };
    m_model.AddItem(MenuCommand::COPY_RESULT, "Copy Result\t Ctrl+Shift+C");
    m_model.AddItem(MenuCommand::COPY_EXPRESSION, "Copy Expression");
    m_model.AddItem(MenuCommand::PASTE, "Paste\tCtrl+V");
    m_model.AddSeparator();
    AddChecked(m_model, MenuCommand::KEYBOARD, "Keyboard\t Ctrl + K", open(MenuCommand::KEYBOARD));
    AddChecked(m_model, MenuCommand::MEMORY, "Memory\t Ctrl + M", open(MenuCommand::MEMORY));
    AddChecked(m_model, MenuCommand::HISTORY, "History\t Ctrl + H", open(MenuCommand::HISTORY));
    AddChecked(m_model, MenuCommand::CONVERT, "Convert\t Ctrl + O", open(MenuCommand::CONVERT));
    AddChecked(m_model, MenuCommand::STATISTICS, "Statistics\t Ctrl + S",
               open(MenuCommand::STATISTICS));
    m_model.AddSeparator();
    MenuModel& games = m_model.AddSubmenu("Games");
    AddChecked(games, MenuCommand::ORBZAP, "Orbzap\t Ctrl + B", open(MenuCommand::ORBZAP));
    AddChecked(games, MenuCommand::PUSHJEWEL, "Pushjewel\t Ctrl + G", open(MenuCommand::PUSHJEWEL));
    m_model.AddSeparator();
}

void MainMenu::BuildBottom(const MainMenuState& state) {
    m_model.AddItem(MenuCommand::SUPER_MIN, "Maximize/Minimize\tCtrl + A");
    m_model.AddItem(MenuCommand::CLOSE_ALL, "Close All Windows\t Ctrl + Q");
    MenuModel& options = m_model.AddSubmenu("Options");
    // Each submenu is filled before its parent gets another item, so the reference is not used
    // after the parent has grown.
    MenuModel& sizes = options.AddSubmenu("Minimize Size");
    AddChecked(sizes, MenuCommand::MINIMIZE_ONLY_HEIGHT, "Only Height", state.minimize_width == 0);
    AddChecked(sizes, MenuCommand::MINIMIZE_NARROW, "Narrow", state.minimize_width == 1);
    AddChecked(sizes, MenuCommand::MINIMIZE_MEDIUM, "Medium", state.minimize_width == 2);
    AddChecked(sizes, MenuCommand::MINIMIZE_WIDE, "Wide", state.minimize_width == 3);
    AddChecked(options, MenuCommand::HIDE_TOOLTIPS, "Hide ToolTips", state.hide_tooltips);
    AddChecked(options, MenuCommand::ALWAYS_ON_TOP, "AlwaysOnTop", state.always_top);
    options.AddItem(MenuCommand::RESET_TO_DEFAULT, "Reset to Default");
    MenuModel& bases = m_model.AddSubmenu("Default Number Base");
    // The codes do not follow the order of the menu: 0 is DEC, 1 BIN and 2 HEX.
    AddChecked(bases, MenuCommand::BASE_BIN, "BIN", state.default_base == 1);
    AddChecked(bases, MenuCommand::BASE_DEC, "DEC", state.default_base == 0);
    AddChecked(bases, MenuCommand::BASE_HEX, "HEX", state.default_base == 2);
    BuildSkins(m_model.AddSubmenu("Skins"), state);
    BuildFonts(m_model.AddSubmenu("Indicator Font"), state);
    m_model.AddSeparator();
    m_model.AddItem(MenuCommand::HELP, "Help\tF1");
    m_model.AddItem(MenuCommand::ABOUT, "About");
    m_model.AddItem(MenuCommand::EXIT, "Exit");
}

void MainMenu::BuildSkins(MenuModel& menu, const MainMenuState& state) {
    for (const std::string& entry : ListSkins()) {
        if (static_cast<int>(m_skins.size()) >= MenuCommand::RANGE_SIZE)
            break;
        // The number follows from the table size, so skin i has command FIRST_SKIN + i; this needs
        // the table empty at the start and one push for each item.
        const int command = MenuCommand::FIRST_SKIN + static_cast<int>(m_skins.size());
        SkinEntry skin{command, SkinFolderOf(entry), ReadSkinName(Installation().DataFile(entry))};
        AddChecked(menu, command, skin.name,
                   !state.random_skin && skin.folder == state.skin_folder);
        m_skins.push_back(std::move(skin));
    }
    menu.AddSeparator();
    menu.AddItem(MenuCommand::MORE_SKINS, "More Skins");
    AddChecked(menu, MenuCommand::RANDOM_SKIN, "Random Skin", state.random_skin);
}

void MainMenu::BuildFonts(MenuModel& menu, const MainMenuState& state) {
    // The fonts come from the skin in use, so one must be loaded before; a skin without this
    // element leaves the submenu empty.
    const XmlNode root = CurrentSkin.SelectNode("Calculator");
    if (root.IsNull())
        return;
    for (XmlNode child : CurrentSkin.ChildNodes(root)) {
        const std::string name = CurrentSkin.GetAttribute(child, "MenuFontName", "");
        if (name.empty() || static_cast<int>(m_fonts.size()) >= MenuCommand::RANGE_SIZE)
            continue;
        const int command = MenuCommand::FIRST_FONT + static_cast<int>(m_fonts.size());
        AddChecked(menu, command, name, !state.random_skin && name == state.menu_font_name);
        m_fonts.push_back(
            FontEntry{command, name, CurrentSkin.GetAttribute(child, "ClpFileName", "")});
    }
}

// The pointer leads into one of the tables and is valid until the next Build or Clear.
const MenuEntry* MainMenu::FindEntry(int command) const {
    for (const auto* list : {&m_functions, &m_constants})
        for (const MenuEntry& entry : *list)
            if (entry.command == command)
                return &entry;
    return nullptr;
}

// Compares the full name from the catalogue, not the shortened text in the menu; the first match
// wins if a name occurs twice.
const MenuEntry* MainMenu::FindConstantByName(std::string_view name) const {
    for (const MenuEntry& entry : m_constants)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

void MainMenu::Clear() {
    m_functions.clear();
    m_constants.clear();
    m_skins.clear();
    m_fonts.clear();
}

} // namespace orvela
