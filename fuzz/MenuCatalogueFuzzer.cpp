// Catalogue files ("cfg/Functions.xml", "cfg/consts.xml") of any content must load
// or fail without fault, and what the menu reads from them must hold together:
// entries numbered one after another inside their command range, each entry an
// item of the menu showing the part of its name after the last "/", submenus
// nested boundedly.

#include "calculator/MainMenu.h"
#include "storage/SkinConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using orvela::MenuModel;

// Deeper than the reader's own limit on nesting, with the top level counted.
constexpr int MAX_MENU_DEPTH = 18;

int DepthOf(const MenuModel& menu) {
    int deepest = 0;
    for (const auto& item : menu.Items()) {
        if (item.submenu) {
            const int depth = DepthOf(*item.submenu);
            deepest = depth > deepest ? depth : deepest;
        }
    }
    return deepest + 1;
}

void CheckEntries(const MenuModel& menu, const std::vector<orvela::MenuEntry>& entries,
                  int first_command, int next_command) {
    const int last_command = first_command -
                             first_command % orvela::MenuCommand::CATALOGUE_RANGE_SIZE +
                             orvela::MenuCommand::CATALOGUE_RANGE_SIZE - 1;
    if (next_command != first_command + static_cast<int>(entries.size()) ||
        next_command > last_command + 1)
        std::abort();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const orvela::MenuEntry& entry = entries[index];
        if (entry.command != first_command + static_cast<int>(index) || entry.value.empty() ||
            entry.name.empty())
            std::abort();
        const orvela::MenuItem* item = menu.FindCommand(entry.command);
        const std::size_t slash = entry.name.rfind('/');
        const std::string_view shown =
            std::string_view(entry.name).substr(slash == std::string::npos ? 0 : slash + 1);
        // A name ending in "/" shows nothing: the menu takes such an item for a
        // separator, as it was written.
        if (!shown.empty() && (item == nullptr || item->text != shown))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvela::SkinConfig catalogue;
    if (!catalogue.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    // As the Functions menu reads it after three recent functions.
    const int first_command = orvela::MenuCommand::FIRST_FUNCTION + 3;
    MenuModel menu;
    std::vector<orvela::MenuEntry> entries;
    int next_command = first_command;
    orvela::MainMenu::ReadCatalogue(catalogue, menu, entries, next_command);
    CheckEntries(menu, entries, first_command, next_command);
    if (DepthOf(menu) > MAX_MENU_DEPTH)
        std::abort();
    return 0;
}
