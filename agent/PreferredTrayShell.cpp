/*
 * Routes one icon to either of two trays, trying the item first and falling back to XEmbed, which
 * also supplies the menus. Calls from the item's host are turned into tray events for the
 * registered handler.
 */
#include "agent/PreferredTrayShell.h"

namespace orvela::agent {

bool PreferredTrayShell::AddIcon(unsigned icon_id, std::string_view tip) {
    // Set before either attempt, so an icon that found no tray is still offered again when the
    // item's state changes.
    m_icon_added = true;
    if (m_item.AddIcon(icon_id, tip)) {
        // An earlier add may have put the icon into the XEmbed tray.
        m_xembed.DeleteIcon(icon_id);
        return true;
    }
    return m_xembed.AddIcon(icon_id, tip);
}

bool PreferredTrayShell::ModifyIcon(unsigned icon_id, std::string_view tip) {
    if (m_item.ModifyIcon(icon_id, tip))
        return true;
    return m_xembed.ModifyIcon(icon_id, tip);
}

void PreferredTrayShell::DeleteIcon(unsigned icon_id) {
    m_icon_added = false;
    m_item.DeleteIcon(icon_id);
    m_xembed.DeleteIcon(icon_id);
}

void PreferredTrayShell::PopUpMenu(unsigned menu_id) {
    if (m_menu_point)
        m_xembed.PopUpMenuAt(menu_id, m_menu_point->first, m_menu_point->second);
    else
        m_xembed.PopUpMenu(menu_id);
}

void PreferredTrayShell::OnItemShownChanged() {
    if (m_icon_added)
        Emit(TrayEvent::TaskbarCreated);
}

void PreferredTrayShell::OnItemActivated() {
    Emit(TrayEvent::LeftDown);
    Emit(TrayEvent::LeftUp);
}

void PreferredTrayShell::OnItemContextMenu(int x, int y) {
    // The icon decides what a right click does; a menu it pops up goes to the point.
    m_menu_point.emplace(x, y);
    Emit(TrayEvent::RightUp);
    // The point holds for this one event; a later right click has to open its menu through
    // PopUpMenu again.
    m_menu_point.reset();
}

void PreferredTrayShell::Emit(TrayEvent event) {
    if (m_on_event)
        m_on_event(event);
}

} // namespace orvela::agent
