/*
 * Builds a menu tree and searches it by command number.
 */
#include "toolkit/MenuModel.h"

namespace orvela {

MenuItem& MenuModel::AddItem(int command, std::string text, bool checked) {
    MenuItem item;
    item.command = command;
    item.text = std::move(text);
    item.checked = checked;
    m_items.push_back(std::move(item));
    // The reference lasts only until the next item is added, since the vector may move its items.
    return m_items.back();
}

void MenuModel::AddSeparator() {
    m_items.emplace_back();
}

MenuModel& MenuModel::AddSubmenu(std::string text) {
    MenuItem item;
    item.text = std::move(text);
    item.submenu = std::make_unique<MenuModel>();
    m_items.push_back(std::move(item));
    // The submenu has its own allocation, so this reference survives later additions.
    return *m_items.back().submenu;
}

MenuItem* MenuModel::FindCommand(int command) {
    for (MenuItem& item : m_items) {
        // A submenu entry is searched inside but never returned itself.
        if (item.submenu) {
            if (MenuItem* found = item.submenu->FindCommand(command))
                return found;
        } else if (!item.IsSeparator() && item.command == command) {
            return &item;
        }
    }
    return nullptr;
}

const MenuItem* MenuModel::FindCommand(int command) const {
    return const_cast<MenuModel*>(this)->FindCommand(command);
}

} // namespace orvela
