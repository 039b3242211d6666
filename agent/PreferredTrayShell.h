#pragma once
// Where the agent's icon shows on a desktop that may offer two kinds of tray:
// the StatusNotifierItem on the session bus and the XEmbed system tray. The
// rule: the icon is the item alone while a watcher holds it and a host has
// registered with that watcher (IsStatusNotifierHostRegistered), and it goes
// into the XEmbed tray otherwise, so a panel that serves both shows it once.
// The item stays published all along, so that a host that comes later finds
// it. The host's requests on the item become the icon's own events, so the
// agent answers them as it answers clicks on the XEmbed icon. Knows neither
// X nor D-Bus: both trays are TrayShells.

#include "agent/TrayShell.h"

#include <functional>
#include <optional>
#include <utility>

namespace orvela::agent {

class PreferredTrayShell final : public TrayShell {
public:
    using EventHandler = std::function<void(TrayEvent)>;

    // `item` answers adds and modifies with whether a host shows it.
    PreferredTrayShell(TrayShell& item, TrayShell& xembed) : m_item(item), m_xembed(xembed) {}

    // Where the icon's events from the item's host go, and TaskbarCreated
    // when the icon has to move from one tray to the other.
    void SetEventHandler(EventHandler handler) { m_on_event = std::move(handler); }

    bool AddIcon(unsigned icon_id, std::string_view tip) override;
    bool ModifyIcon(unsigned icon_id, std::string_view tip) override;
    void DeleteIcon(unsigned icon_id) override;
    void PopUpMenu(unsigned menu_id) override;
    void PopUpMenuAt(unsigned menu_id, int x, int y) override {
        m_xembed.PopUpMenuAt(menu_id, x, y);
    }

    // A host started or stopped showing the item: the icon is added afresh,
    // which puts it where it shows now.
    void OnItemShownChanged();
    // The host's primary click on the item: a left click on the icon.
    void OnItemActivated();
    // The host asks for the menu at (x, y): a right click whose menu opens there.
    void OnItemContextMenu(int x, int y);

private:
    void Emit(TrayEvent event);

    TrayShell& m_item;
    TrayShell& m_xembed;
    EventHandler m_on_event;
    bool m_icon_added = false;
    std::optional<std::pair<int, int>> m_menu_point;
};

} // namespace orvela::agent
