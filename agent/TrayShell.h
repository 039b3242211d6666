#pragma once
// The notification area as the tray icon sees it: requests that a tray host
// may refuse, and the events it reports for the icon. The X11 system tray
// implements it; tests use a recording fake.

#include <string_view>

namespace orvela::agent {

// What happens to the icon, as the tray reports it. TaskbarCreated means a
// tray host has (re)started and knows no icon.
enum class TrayEvent {
    TaskbarCreated,
    MouseMove,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
};

class TrayShell {
public:
    virtual ~TrayShell() = default;
    // Puts the icon `icon_id` into the tray with this tip; false when no tray took it.
    virtual bool AddIcon(unsigned icon_id, std::string_view tip) = 0;
    // Changes the tip of an icon in the tray; false when the tray no longer holds it.
    virtual bool ModifyIcon(unsigned icon_id, std::string_view tip) = 0;
    // Takes the icon out of the tray.
    virtual void DeleteIcon(unsigned icon_id) = 0;
    // Pops up menu `menu_id` at the pointer; a choice comes back as a command.
    virtual void PopUpMenu(unsigned menu_id) = 0;
    // Pops up menu `menu_id` at a point of the screen; a tray that cannot place
    // a menu pops it up at the pointer.
    virtual void PopUpMenuAt(unsigned menu_id, int, int) { PopUpMenu(menu_id); }
};

} // namespace orvela::agent
