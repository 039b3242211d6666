#pragma once
// A private session bus for one desktop test: dbus-daemon on a socket in the
// session's folder, named in DBUS_SESSION_BUS_ADDRESS for every program
// started afterwards, and a StatusNotifierWatcher (status-notifier-watcher)
// that can be stopped and started again; both end with the session. Also a
// connection of the test's own that plays a tray host and asks the watcher
// and the agent's item what the tests check.

#include "tests/agent/DesktopSession.h"

#include <dbus/dbus.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvela::agent::testing {

class PrivateSessionBus {
public:
    struct Pixmap {
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;
    };

    // Starts the bus and connects to it; null with the reason in `error`.
    static std::unique_ptr<PrivateSessionBus> Start(DesktopSession& session, std::string& error);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts the watcher and waits until it answers on the bus.
    bool StartWatcher();
    // Ends the watcher and waits until its name is free.
    bool StopWatcher();
    // Registers a tray host with the watcher, as a panel does when it starts.
    bool RegisterHost();

    // The watcher's RegisteredStatusNotifierItems.
    std::vector<std::string> RegisteredItems();
    // A string property of the item at `bus_name`; none when it cannot be read.
    std::optional<std::string> ItemText(const std::string& bus_name, const char* property);
    // The title of the item's ToolTip.
    std::optional<std::string> ItemToolTipTitle(const std::string& bus_name);
    // The sizes in the item's IconPixmap, with the byte count of each.
    std::vector<Pixmap> ItemPixmaps(const std::string& bus_name);
    // Calls one of the item's (int x, int y) methods; false when the call failed.
    bool CallItem(const std::string& bus_name, const char* method, int x, int y);

private:
    PrivateSessionBus(DesktopSession& session, DBusConnection* connection)
        : m_session(session), m_connection(connection) {}
    bool NameHasOwner(const char* name);
    DBusMessage* CallAndWait(DBusMessage* call);
    DBusMessage* GetProperty(const std::string& destination, const char* path,
                             const char* interface, const char* property);

    DesktopSession& m_session;
    DBusConnection* m_connection;
    pid_t m_watcher = 0;
};

} // namespace orvela::agent::testing
