#pragma once
// The agent's connection to the desktop's session bus, through libdbus: opens
// it only when the session names one (never starting a bus of its own), owns
// names and object paths on it, sends calls whose replies come back to a
// handler, and hands its file descriptors to the agent's own poll loop. Knows
// nothing about what the messages mean.

#include <dbus/dbus.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct pollfd;

namespace orvela::agent {

class SessionBus {
public:
    // Gets every message sent to the object; false leaves it unanswered by the handler.
    using ObjectHandler = std::function<bool(DBusMessage* message)>;
    // Gets each signal that a match rule lets through, and the connection's own
    // "Disconnected" when the bus goes away.
    using SignalHandler = std::function<void(DBusMessage* signal)>;
    // Gets the reply or the error that answers a call.
    using ReplyHandler = std::function<void(DBusMessage* reply)>;

    // How long a call made while opening the bus may take before the bus is
    // given up as unreachable.
    static constexpr int OPEN_TIMEOUT_MS = 2000;

    // The bus of DBUS_SESSION_BUS_ADDRESS; none when it is unset or unreachable.
    static std::unique_ptr<SessionBus> Open();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Takes a well-known name, without queueing for it; false when another owner holds it.
    bool RequestName(const std::string& name);
    void ReleaseName(const std::string& name);
    // Asks the bus for the signals that `rule` matches; they go to the signal handler.
    void AddMatch(const std::string& rule);
    void SetSignalHandler(SignalHandler handler) { m_on_signal = std::move(handler); }
    // Serves the object at `path`; false when the path is taken.
    bool ServeObject(const std::string& path, ObjectHandler handler);
    void StopServing(const std::string& path);

    // Sends a message and drops the reference to it.
    void Send(DBusMessage* message);
    // Sends a call and drops the reference to it; the answer goes to `on_reply`,
    // unless the connection is lost first.
    void Call(DBusMessage* call, ReplyHandler on_reply);

    // Whether the connection still stands; a bus that went away is not opened again.
    bool Connected() const;

    // The descriptors the loop should wait on, appended to `waits`.
    void AppendWaits(std::vector<pollfd>& waits) const;
    // Reads and writes what the descriptors in `waits` report as ready.
    void HandleWaits(std::span<const pollfd> waits);
    // Delivers every message that has arrived: replies, signals and calls to our objects.
    void Dispatch();

private:
    explicit SessionBus(DBusConnection* connection);
    static DBusHandlerResult OnMessage(DBusConnection*, DBusMessage* message, void* data);
    static DBusHandlerResult OnObjectMessage(DBusConnection*, DBusMessage* message, void* data);

    DBusConnection* m_connection;
    std::vector<DBusWatch*> m_watches;
    SignalHandler m_on_signal;
    std::map<std::string, std::unique_ptr<ObjectHandler>> m_objects;
    std::map<dbus_uint32_t, ReplyHandler> m_pending_replies;
};

} // namespace orvela::agent
