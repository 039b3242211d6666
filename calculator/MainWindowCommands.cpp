// The main window's menu and the commands behind its items and shortcuts.

#include "calculator/CalculatorApp.h"
#include "calculator/MainWindow.h"
#include "platform/Platform.h"
#include "storage/InstallLayout.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/MenuTracker.h"
#include "toolkit/SkinElement.h"
#include "toolkit/SkinnedMenu.h"
#include "toolkit/ToolTip.h"

#include <cstdio>
#include <filesystem>

namespace orvela {

namespace {

// Builds the menu on demand, tracks it and turns the returned command id into an action.
// ShowMainMenu loads the pictures, has BuildMainMenu copy the current settings into the menu model
// and passes the chosen id to OnMenuCommand. That first offers the id to OnDynamicCommand, for
// entries whose number varies, and then switches over the fixed commands. The ids of recent
// entries and variables are positions in lists that are read again when the command runs, so those
// lists must not change while the menu is open. Skin changes and resets go through a requested
// restart followed by CloseCalculator.
constexpr const char* HELP_FILE = "help.html";
constexpr const char* RANDOM_SKIN_NOTE = "A random skin will be chosen at the next start.";
constexpr const char* MENU_ICON_NODE = "Calculator/MenuIcon";
constexpr const char* MENU_BACKGROUND_NODE = "Menu/Backround";

// Ctrl with these letters toggles the panels and games.
constexpr std::pair<int, PanelKind> PANEL_SHORTCUTS[] = {
    {'K', PanelKind::Keyboard}, {'M', PanelKind::Memory},     {'H', PanelKind::History},
    {'O', PanelKind::Convert},  {'S', PanelKind::Statistics}, {'B', PanelKind::Orbzap},
    {'G', PanelKind::Pushjewel}};

// Only the last character counts: "2+" gives true, "2" and "2+3" give false. The empty test comes
// first because back() on an empty view is undefined.
bool EndsWithOperator(std::string_view text) {
    return !text.empty() && std::string_view("*/+-^").find(text.back()) != std::string_view::npos;
}

// The check mark comes from the program configuration and the installation's data folder, whereas
// the background below belongs to the current skin and changes with it.
std::string MenuCheckBoxFile() {
    return Installation().DataFile(
        ProgramConfig.GetString("Calculator/MenuIcon/CheckBox", "ClpFileName", ""));
}

std::string MenuBackgroundFile() {
    return SkinFolderPath(SkinString(MENU_BACKGROUND_NODE, "ClpFileName", ""));
}

} // namespace

// --- Menu -------------------------------------------------------------------

// At the start only whether the menu's pictures are there: decoding them waits
// for the first menu, which keeps a millisecond off every start.
void MainWindow::CheckMenuPictures() {
    for (const std::string& file : {MenuCheckBoxFile(), MenuBackgroundFile()}) {
        // With an error_code the test reports an unreadable or absent path as false and does not
        // throw. An empty name, the default when the setting is absent, counts as missing too.
        std::error_code error;
        if (file.empty() || !std::filesystem::is_regular_file(file, error))
            FailOnMissingFile(file);
    }
}

void MainWindow::LoadMenuPictures() {
    if (m_menu_pictures_loaded)
        return;
    // Set before the loading, so the pictures are loaded once per window and later menus skip
    // straight past.
    m_menu_pictures_loaded = true;
    const std::string check = MenuCheckBoxFile();
    auto picture = std::make_unique<ClpImage>();
    if (check.empty() || !picture->Load(check))
        FailOnMissingFile(check);
    SetMenuCheckBoxPicture(std::move(picture));
    SetMenuBackgroundPicture(SkinElement(MENU_BACKGROUND_NODE, nullptr, true));
}

// Takes a snapshot of everything the menu displays; the entries are not updated afterwards, so
// ShowMainMenu builds the menu anew each time.
bool MainWindow::BuildMainMenu(MenuPart part) {
    MainMenuState state;
    state.recent_functions = m_session.recent_functions;
    state.recent_constants = m_session.recent_constants;
    // OnDynamicCommand turns a variable's id back into a name by its position in this same list,
    // so the order here and there must agree.
    state.variables = m_analizer.VariableNames();
    state.skin_folder = SkinFolder;
    state.random_skin = RandomSkin;
    state.menu_font_name = m_session.menu_font_name;
    state.always_top = m_session.always_top;
    state.hide_tooltips = m_session.hide_tooltips;
    state.minimize_width = m_session.minimize_width;
    state.default_base = static_cast<int>(m_default_base);
    state.open_panels = OpenPanelCommands();
    std::string failed_file;
    if (m_menu.Build(state, part, failed_file))
        return true;
    m_platform.ShowMessageBox("File " + failed_file + " not found. Please reinstall.", "Error",
                              MessageBoxButtons::Ok, MessageBoxIcon::Error);
    // The run ends without saving the session.
    m_calculator_closed = true;
    // The qualified call bypasses this class's own Close(), which would run CloseCalculator and
    // save the session. The flag set just before makes later ShowMainMenu calls return at once.
    SkinnedWindow::Close();
    m_platform.QuitEventLoop(0);
    return false;
}

// Runs from loading the pictures to carrying out the command in one call; the tracker returns the
// chosen id, and 0 means that nothing is to be done.
void MainWindow::ShowMainMenu(int x, int y, MenuPart part) {
    if (m_calculator_closed)
        return;
    LoadMenuPictures();
    if (!BuildMainMenu(part))
        return;
    SkinnedMenu menu(nullptr, MENU_ICON_NODE);
    menu.ConvertToOwnerDraw(m_menu.Model());
    const int command = MenuTracker::Track(menu, {x, y});
    // Focus returns to the editor before the command runs, so a window that the command opens can
    // take the focus afterwards without losing it again.
    if (m_editor)
        m_editor->SetFocus(true);
    if (command != 0)
        OnMenuCommand(command);
    // Cleared only after the command, because OnDynamicCommand and InsertConstant look up skins,
    // fonts and entries in m_menu, and ChangeSkin receives a reference to a folder string held
    // there.
    m_menu.Clear();
}

void MainWindow::ShowContextMenu(Point screen_point) {
    ShowMainMenu(screen_point.x, screen_point.y, MenuPart::Whole);
}

void MainWindow::OpenHelp() {
    OpenPage(Installation().DataFile(HELP_FILE));
}

// A page the desktop cannot show is named in a box, so the user can open it by hand.
void MainWindow::OpenPage(const std::string& path_or_address) {
    if (path_or_address.empty() || m_platform.OpenDocument(path_or_address))
        return;
    std::error_code error;
    // Anything without "://" is taken as a file, so "help.html" is shown with its full path, while
    // a web address is shown unchanged.
    const bool is_file = path_or_address.find("://") == std::string::npos;
    const std::string shown =
        is_file ? std::filesystem::absolute(path_or_address, error).string() : path_or_address;
    m_platform.ShowMessageBox("No program to show this page was found. Please open " + shown +
                                  " in a web browser.",
                              WINDOW_TITLE, MessageBoxButtons::Ok, MessageBoxIcon::Information);
}

// Returns true only when the key was used. Ctrl must be down and Alt up, since Windows reports
// AltGr as Ctrl+Alt and those strokes can be typed characters. Shift is not examined, so
// Ctrl+Shift+K works like Ctrl+K.
bool MainWindow::HandleAccelerator(int key_code, int modifiers) {
    if ((modifiers & MODIFIER_CONTROL) == 0 || (modifiers & MODIFIER_ALT) != 0)
        return false;
    if (key_code == 'Q') {
        CloseAllWindows();
        return true;
    }
    for (const auto& [key, kind] : PANEL_SHORTCUTS) {
        if (key == key_code) {
            TogglePanel(kind);
            return true;
        }
    }
    return false;
}

// --- Commands ---------------------------------------------------------------

void MainWindow::OnMenuCommand(int command) {
    // Ids from the variable lists are tried first; those not recognised there fall to the switch,
    // which ignores unknown ones.
    if (OnDynamicCommand(command))
        return;
    switch (command) {
    case MenuCommand::COPY_RESULT:
        CopyResult();
        break;
    case MenuCommand::COPY_EXPRESSION:
        if (m_editor)
            m_platform.SetClipboardText(m_editor->GetText());
        break;
    case MenuCommand::PASTE:
        PasteClipboard();
        break;
    case MenuCommand::KEYBOARD:
    case MenuCommand::MEMORY:
    case MenuCommand::HISTORY:
    case MenuCommand::CONVERT:
    case MenuCommand::STATISTICS:
    case MenuCommand::ORBZAP:
    case MenuCommand::PUSHJEWEL:
        // The seven commands share one branch: the loop finds the kind whose PanelCommand equals
        // the id, so the ids and kinds are paired in that one function.
        for (PanelKind kind : ALL_PANEL_KINDS)
            if (PanelCommand(kind) == command)
                TogglePanel(kind);
        break;
    case MenuCommand::CLEAR_VARIABLES:
        ClearMemoryVariables();
        break;
    case MenuCommand::SUPER_MIN:
        ToggleSuperMin();
        break;
    case MenuCommand::CLOSE_ALL:
        CloseAllWindows();
        break;
    case MenuCommand::MINIMIZE_ONLY_HEIGHT:
    case MenuCommand::MINIMIZE_NARROW:
    case MenuCommand::MINIMIZE_MEDIUM:
    case MenuCommand::MINIMIZE_WIDE:
        // 0 stands for changing the height only; otherwise the number is the distance from
        // MINIMIZE_NARROW plus 1, so NARROW stores 1. The ids of the widths must therefore keep
        // their order after NARROW.
        m_session.minimize_width = command == MenuCommand::MINIMIZE_ONLY_HEIGHT
                                       ? 0
                                       : command - MenuCommand::MINIMIZE_NARROW + 1;
        break;
    case MenuCommand::HIDE_TOOLTIPS:
        m_session.hide_tooltips = !m_session.hide_tooltips;
        SetToolTipsEnabled(!m_session.hide_tooltips);
        break;
    case MenuCommand::ALWAYS_ON_TOP:
        ToggleAlwaysOnTop();
        break;
    case MenuCommand::RESET_TO_DEFAULT:
        ResetToDefault();
        break;
    case MenuCommand::BASE_BIN:
        SetDefaultBase(NumberBase::Binary);
        break;
    case MenuCommand::BASE_DEC:
        SetDefaultBase(NumberBase::Decimal);
        break;
    case MenuCommand::BASE_HEX:
        SetDefaultBase(NumberBase::Hexadecimal);
        break;
    case MenuCommand::MORE_SKINS:
        OpenPage(ProgramConfig.GetString("Calculator/Addresses", "MoreSkins", ""));
        break;
    case MenuCommand::RANDOM_SKIN:
        // Only the flag and the note change now; the current skin stays in use. Choosing a
        // particular skin later clears the flag again in OnDynamicCommand.
        RandomSkin = true;
        ShowStatus(RANDOM_SKIN_NOTE);
        break;
    case MenuCommand::HELP:
        OpenHelp();
        break;
    case MenuCommand::ABOUT:
        OpenPage(ProgramConfig.GetString("Calculator/Addresses", "HomePage", ""));
        break;
    case MenuCommand::EXIT:
        CloseCalculator();
        break;
    default:
        break;
    }
}

// Skins, indicator fonts, functions, constants and variables; true when the
// command was one of them.
bool MainWindow::OnDynamicCommand(int command) {
    using namespace MenuCommand;
    const auto& skins = m_menu.SkinEntries();
    const auto& fonts = m_menu.FontEntries();
    // The upper bound is the number of entries in the built menu, so an id past the last skin
    // falls through to the next tests and the index stays within the list.
    if (command >= FIRST_SKIN && command < FIRST_SKIN + static_cast<int>(skins.size())) {
        RandomSkin = false;
        ChangeSkin(skins[static_cast<std::size_t>(command - FIRST_SKIN)].folder);
        return true;
    }
    if (command >= FIRST_FONT && command < FIRST_FONT + static_cast<int>(fonts.size())) {
        const FontEntry& font = fonts[static_cast<std::size_t>(command - FIRST_FONT)];
        m_session.indicator_font_file = font.file;
        m_session.menu_font_name = font.name;
        // Passing the current folder makes ChangeSkin take its second path, which reloads the
        // digits in place without a restart.
        ChangeSkin(SkinFolder);
        return true;
    }
    if (command >= FIRST_FUNCTION && command < FIRST_CONSTANT) {
        // The first ids of the range belong to the recent functions and the rest to the menu's
        // entries. With 3 recent functions, index 1 is the second recent one and index 5 is looked
        // up by its id.
        const int index = command - FIRST_FUNCTION;
        std::string name;
        if (index < static_cast<int>(m_session.recent_functions.size()))
            name = m_session.recent_functions[static_cast<std::size_t>(index)];
        else if (const MenuEntry* entry = m_menu.FindEntry(command))
            name = entry->value;
        if (!name.empty() && m_editor) {
            m_editor->InsertFunction(name);
            ExpressionEditor::RememberRecent(m_session.recent_functions, name);
        }
        // The id lay in the function range, so it counts as handled even when no name was found or
        // there is no editor.
        return true;
    }
    if (command >= FIRST_CONSTANT && command < FIRST_VARIABLE) {
        InsertConstant(command - FIRST_CONSTANT, command);
        return true;
    }
    const auto& variables = m_analizer.VariableNames();
    if (command >= FIRST_VARIABLE &&
        command < FIRST_VARIABLE + static_cast<int>(variables.size())) {
        if (m_editor)
            m_editor->Insert(variables[static_cast<std::size_t>(command - FIRST_VARIABLE)], true,
                             true);
        return true;
    }
    return false;
}

// E.g. 'pi' chosen after '2' gives '2*' and the value text of "pi".
void MainWindow::InsertConstant(int index, int command) {
    if (!m_editor)
        return;
    std::string name;
    std::string value;
    // Same split as for functions: low indices are recent constants. Only names are remembered for
    // these, so the value has to be found in the menu by name; other ids give both from their
    // entry.
    if (index < static_cast<int>(m_session.recent_constants.size())) {
        name = m_session.recent_constants[static_cast<std::size_t>(index)];
        if (const MenuEntry* entry = m_menu.FindConstantByName(name))
            value = entry->value;
    } else if (const MenuEntry* entry = m_menu.FindEntry(command)) {
        name = entry->name;
        value = entry->value;
    } else {
        return;
    }
    m_editor->Insert("", false, false);
    // Blanks are dropped before the last character is examined, so "2 + " counts as ending with an
    // operator and gets no "*". An empty editor gets none either.
    const std::string text = WithoutBlanks(m_editor->GetText());
    if (!text.empty() && !EndsWithOperator(text))
        m_editor->Insert("*", true, true);
    m_editor->Insert(value, true, true);
    m_editor->SetFocus(true);
    ExpressionEditor::RememberRecent(m_session.recent_constants, name);
}

// A different folder means a restart with the new skin; the same folder means that only the digit
// picture is exchanged, which is how a new indicator font arrives.
void MainWindow::ChangeSkin(const std::string& folder) {
    if (folder != SkinFolder) {
        CalculatorApp::RequestRestart(m_platform);
        // Assigned before the configuration is loaded, because SkinFolderPath has to lead to the
        // chosen skin. The session's font names are then updated before CloseCalculator, which
        // saves them.
        SkinFolder = folder;
        // The next start loads the digits from the chosen skin, whose file names
        // may differ from the one in use; an unreadable skin keeps the names.
        SkinConfig chosen;
        if (chosen.Load(SkinFolderPath("Config.xml"))) {
            m_session.indicator_font_file = chosen.GetString("Calculator/Numbers1", "ClpFileName",
                                                             m_session.indicator_font_file);
            m_session.menu_font_name =
                chosen.GetString("Calculator/Numbers1", "MenuFontName", m_session.menu_font_name);
        }
        CloseCalculator();
        return;
    }
    // A picture that does not load leaves the digits as they are.
    ClpImage digits;
    if (!digits.Load(SkinFolderPath(m_session.indicator_font_file)))
        return;
    m_digits.CopyFrom(digits);
    m_indicator.SetDigitsPicture(m_digits);
    // The result is drawn again with the new digits only if it is what the indicator shows; a
    // message or the idle clock is left in place.
    if (!m_indicator.HasMessage() && !m_clock_mode)
        FormatResult(m_result, ResultDigits());
    RedrawWindow();
}

void MainWindow::ResetToDefault() {
    CalculatorApp::RequestRestart(m_platform);
    CloseCalculator();
    // Must follow CloseCalculator, which writes the session to this file; removed earlier, the
    // file would be back with the old settings at the restart.
    std::remove(Installation().ConfigFile(SETTINGS_FILE_NAME).c_str());
}

void MainWindow::ToggleAlwaysOnTop() {
    m_session.always_top = !m_session.always_top;
    if (Native())
        Native()->SetTopmost(m_session.always_top);
    // Slots of panels that were never opened or have been reaped are null, and a panel may have no
    // native window; both are skipped.
    for (const std::unique_ptr<SideWindow>& panel : m_panels)
        if (panel && panel->Native())
            panel->Native()->SetTopmost(m_session.always_top);
}

void MainWindow::PasteClipboard() {
    const std::string text = m_platform.ClipboardText();
    if (text.empty() || !m_editor)
        return;
    // The clipboard text passes through the editor model's PastableText first, so what is inserted
    // can differ from what was copied.
    m_editor->Insert(m_editor->Model().PastableText(text), true, true);
    m_editor->SetFocus(true);
}

void MainWindow::CloseAllWindows() {
    // Iterates over a copy of the list, since closing a window may change the list of shown
    // windows and invalidate the iterators. The main window is left out, so the calculator keeps
    // running.
    for (SkinnedWindow* window : std::vector<SkinnedWindow*>(ShownWindows()))
        if (window != this)
            window->CloseWindow();
}

} // namespace orvela
