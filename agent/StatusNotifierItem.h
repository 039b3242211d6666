#pragma once
// The tray icon as a StatusNotifierItem on the session bus, for the panels
// that show such items: the object "/StatusNotifierItem" under the name
// "org.kde.StatusNotifierItem-<pid>-1" with its properties (picture, tooltip,
// title, status), registered with the StatusNotifierWatcher whenever one runs.
// Follows the watcher as it comes and goes and tells whether a host shows the
// item. The host's clicks and menu requests go to handlers; the menu itself is
// the agent's own window. As a TrayShell it publishes the item (AddIcon),
// changes its tooltip (ModifyIcon) and withdraws it (DeleteIcon).

#include "agent/IconPicture.h"
#include "agent/SessionBus.h"
#include "agent/TrayShell.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela::agent {

class StatusNotifierItem final : public TrayShell {
public:
    using Milliseconds = std::chrono::milliseconds;
    using Handler = std::function<void()>;
    using PointHandler = std::function<void(int x, int y)>;

    static constexpr const char* OBJECT_PATH = "/StatusNotifierItem";
    static constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";
    static constexpr const char* WATCHER_NAME = "org.kde.StatusNotifierWatcher";
    static constexpr const char* WATCHER_PATH = "/StatusNotifierWatcher";
    static constexpr std::string_view ITEM_ID = "OrvelaAgent";
    static constexpr std::string_view ITEM_TITLE = "Orvela Calculator";
    // Shown by hosts when the picture file is missing: the desktop theme's calculator.
    static constexpr std::string_view FALLBACK_ICON_NAME = "accessories-calculator";
    // The sizes of the picture offered to hosts, which pick the nearest.
    static constexpr std::array<int, 4> PIXMAP_SIDES{16, 22, 32, 48};
    // A watcher that refuses the item is asked again after this long, doubled
    // at each try, so many times.
    static constexpr Milliseconds REGISTER_RETRY_DELAY{100};
    static constexpr int REGISTER_RETRIES = 5;

    // Serves the item on `bus` and looks for a watcher; the item is published by AddIcon.
    StatusNotifierItem(SessionBus& bus, const std::optional<IconPicture>& picture);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // Publishes the item with this tooltip; true when a host shows it.
    bool AddIcon(unsigned icon_id, std::string_view tip) override;
    // Changes the tooltip (hosts hear NewToolTip); true when a host shows the item.
    bool ModifyIcon(unsigned icon_id, std::string_view tip) override;
    // Withdraws the item: its name is given up, and the watcher drops it.
    void DeleteIcon(unsigned icon_id) override;
    // The menu is the agent's own window, which the item cannot open.
    void PopUpMenu(unsigned) override {}

    // Registers with the watcher again when a refused registration is due for another try.
    void Tick(Milliseconds now);
    // When Tick wants to run next; none while nothing is pending.
    std::optional<Milliseconds> NextTick() const { return m_register_due; }

    // Whether a watcher holds the item and a host has registered with it.
    bool ShownByHost() const;
    const std::string& BusName() const { return m_bus_name; }

    // Called whenever ShownByHost changes while the item is published.
    void SetShownHandler(Handler handler) { m_on_shown_changed = std::move(handler); }
    // Activate: the host's primary click on the item.
    void SetActivateHandler(PointHandler handler) { m_on_activate = std::move(handler); }
    // ContextMenu: the host asks for the item's menu at a point of the screen.
    void SetContextMenuHandler(PointHandler handler) { m_on_context_menu = std::move(handler); }

private:
    struct Pixmap {
        int side = 0;
        std::vector<std::uint8_t> argb;
    };

    bool OnObjectMessage(DBusMessage* message);
    void OnSignal(DBusMessage* signal);
    void ReplyWithProperty(DBusMessage* call);
    void ReplyWithAllProperties(DBusMessage* call);
    void ReplyWithIntrospection(DBusMessage* call);
    bool AppendProperty(DBusMessageIter* iterator, std::string_view name) const;
    void AppendPixmaps(DBusMessageIter* iterator) const;
    void AppendToolTip(DBusMessageIter* iterator) const;

    void LookForWatcher();
    void OnWatcherOwner(const std::string& owner);
    void Register();
    void AskWhetherHostRegistered();
    void UpdateShown();
    void SetTip(std::string_view tip);

    SessionBus& m_bus;
    std::string m_bus_name;
    std::vector<Pixmap> m_pixmaps;
    std::string m_tip;
    bool m_published = false;
    // The watcher's unique name while one runs; its answers about another are stale.
    std::string m_watcher;
    bool m_registered = false;
    int m_register_tries = 0;
    std::optional<Milliseconds> m_register_due;
    bool m_host_registered = false;
    bool m_shown = false;

    Handler m_on_shown_changed;
    PointHandler m_on_activate;
    PointHandler m_on_context_menu;
};

} // namespace orvela::agent
