#pragma once
// The contents of a popup menu as plain data: command items with their command
// numbers and texts (a tab separates the right-aligned part, "Help\tF1"),
// separators, submenus and check marks. Built by the window that shows the menu;
// SkinnedMenu turns it into painted items and MenuTracker runs it.

#include <memory>
#include <string>
#include <vector>

namespace orvela {

class MenuModel;

struct MenuItem {
    int command = 0;  // 0 for separators and submenus
    std::string text; // empty for a separator
    std::unique_ptr<MenuModel> submenu;
    bool checked = false;

    bool IsSeparator() const { return text.empty() && !submenu; }
};

class MenuModel {
public:
    MenuItem& AddItem(int command, std::string text, bool checked = false);
    void AddSeparator();
    // Returns the new submenu, to be filled by the caller.
    MenuModel& AddSubmenu(std::string text);

    const std::vector<MenuItem>& Items() const { return m_items; }
    std::vector<MenuItem>& Items() { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }
    // The item with this command number anywhere in the tree; null when none.
    MenuItem* FindCommand(int command);
    const MenuItem* FindCommand(int command) const;

private:
    std::vector<MenuItem> m_items;
};

} // namespace orvela
