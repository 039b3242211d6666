// SessionBus. Implements: opening the bus named by the session (never the
// autolaunch that libdbus would try without one), the bus's Hello, name and
// match requests with a short wait, calls answered through the dispatch
// instead of waiting, objects served by path, and libdbus watches turned into
// descriptors for poll. libdbus timeouts are not needed: no call that is left
// waiting holds anything up.
#include "agent/SessionBus.h"

#include <algorithm>
#include <cstdlib>
#include <poll.h>

namespace orvela::agent {

namespace {

// A call whose answer the caller waits for; the reply, or null with `error` set.
DBusMessage* CallAndWait(DBusConnection* connection, DBusMessage* call, DBusError& error) {
    // Messages that arrive while this blocks stay queued in libdbus for a later Dispatch. The
    // awaited reply is returned here and does not pass through OnMessage.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(
        connection, call, SessionBus::OPEN_TIMEOUT_MS, &error);
    // The call is used up whether or not a reply came, so callers hand over a fresh message and
    // must not touch it afterwards. A reply that is not null is theirs to unref.
    dbus_message_unref(call);
    return reply;
}

DBusMessage* BusCall(const char* method) {
    return dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                        method);
}

DBusMessage* BusCall(const char* method, const std::string& argument) {
    DBusMessage* call = BusCall(method);
    const char* text = argument.c_str();
    // libdbus takes the address of the char pointer and copies the text into the message, so
    // `argument` need not outlive this function.
    dbus_message_append_args(call, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    return call;
}

dbus_bool_t AddWatch(DBusWatch* watch, void* data) {
    static_cast<std::vector<DBusWatch*>*>(data)->push_back(watch);
    return TRUE;
}

void RemoveWatch(DBusWatch* watch, void* data) {
    std::erase(*static_cast<std::vector<DBusWatch*>*>(data), watch);
}

// Whether a watch is enabled is asked at each wait, so a toggle needs nothing here.
void ToggleWatch(DBusWatch*, void*) {}

} // namespace

std::unique_ptr<SessionBus> SessionBus::Open() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0')
        return nullptr;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address, &error);
    if (connection == nullptr) {
        dbus_error_free(&error);
        return nullptr;
    }
    // From here the SessionBus owns the connection, so the failure return below closes and unrefs
    // it through the destructor.
    std::unique_ptr<SessionBus> bus(new SessionBus(connection));
    // A message bus expects Hello before any other call; its reply means the connection has been
    // given its unique name.
    DBusMessage* reply = CallAndWait(connection, BusCall("Hello"), error);
    if (reply == nullptr) {
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_message_unref(reply);
    return bus;
}

SessionBus::SessionBus(DBusConnection* connection) : m_connection(connection) {
    // Losing the bus must not end the process; it shows up as the "Disconnected" signal and
    // through Connected instead.
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
    // libdbus calls AddWatch at once for the watches the open connection already has, and keeps
    // the address of m_watches for later changes. The vector must therefore stay where it is as
    // long as the connection lives.
    dbus_connection_set_watch_functions(m_connection, &AddWatch, &RemoveWatch, &ToggleWatch,
                                        &m_watches, nullptr);
    dbus_connection_add_filter(m_connection, &SessionBus::OnMessage, this, nullptr);
}

SessionBus::~SessionBus() {
    // The filter and the object handlers lead back into this object, so they are taken off before
    // the connection is shut down.
    dbus_connection_remove_filter(m_connection, &SessionBus::OnMessage, this);
    for (const auto& [path, handler] : m_objects)
        dbus_connection_unregister_object_path(m_connection, path.c_str());
    // A private connection has to be closed explicitly before its last reference is dropped.
    // Closing also calls RemoveWatch, which still needs m_watches; members are destroyed only
    // after this body.
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

bool SessionBus::RequestName(const std::string& name) {
    DBusMessage* call = BusCall("RequestName", name);
    const dbus_uint32_t flags = DBUS_NAME_FLAG_DO_NOT_QUEUE;
    // The name is already in the message, so the flags follow it as the second argument, the order
    // RequestName expects.
    dbus_message_append_args(call, DBUS_TYPE_UINT32, &flags, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = CallAndWait(m_connection, call, error);
    // Zero is none of the bus's result codes, so a missing reply or one that cannot be read ends
    // up as false.
    dbus_uint32_t result = 0;
    if (reply != nullptr) {
        dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &result, DBUS_TYPE_INVALID);
        dbus_message_unref(reply);
    }
    dbus_error_free(&error);
    return result == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER ||
           result == DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER;
}

void SessionBus::ReleaseName(const std::string& name) {
    DBusMessage* call = BusCall("ReleaseName", name);
    // Nobody looks at the answer, so the bus is told not to send one.
    dbus_message_set_no_reply(call, TRUE);
    Send(call);
}

void SessionBus::AddMatch(const std::string& rule) {
    // Without an error to fill, libdbus sends the request and does not wait.
    dbus_bus_add_match(m_connection, rule.c_str(), nullptr);
}

bool SessionBus::ServeObject(const std::string& path, ObjectHandler handler) {
    auto kept = std::make_unique<ObjectHandler>(std::move(handler));
    const DBusObjectPathVTable table{
        nullptr, &SessionBus::OnObjectMessage, nullptr, nullptr, nullptr, nullptr};
    // libdbus keeps the raw pointer to the handler, which is why it lives on the heap and is owned
    // by m_objects. Registering comes before storing, so a taken path leaves the handler already
    // kept there untouched.
    if (!dbus_connection_try_register_object_path(m_connection, path.c_str(), &table, kept.get(),
                                                  nullptr))
        return false;
    m_objects[path] = std::move(kept);
    return true;
}

void SessionBus::StopServing(const std::string& path) {
    if (!m_objects.contains(path))
        return;
    // Unregister first: libdbus must let go of the pointer before erase destroys the handler.
    dbus_connection_unregister_object_path(m_connection, path.c_str());
    m_objects.erase(path);
}

void SessionBus::Send(DBusMessage* message) {
    dbus_connection_send(m_connection, message, nullptr);
    dbus_message_unref(message);
}

void SessionBus::Call(DBusMessage* call, ReplyHandler on_reply) {
    dbus_uint32_t serial = 0;
    // The serial is known only after sending, yet the entry is in time: replies reach OnMessage
    // only through Dispatch. If sending fails, the handler is dropped without being called.
    if (dbus_connection_send(m_connection, call, &serial))
        m_pending_replies[serial] = std::move(on_reply);
    dbus_message_unref(call);
}

bool SessionBus::Connected() const {
    return dbus_connection_get_is_connected(m_connection);
}

void SessionBus::AppendWaits(std::vector<pollfd>& waits) const {
    for (DBusWatch* watch : m_watches) {
        // libdbus enables its write watch only while output is waiting. Polling a disabled one
        // would make poll return at once, again and again, for a writable socket.
        if (!dbus_watch_get_enabled(watch))
            continue;
        const unsigned flags = dbus_watch_get_flags(watch);
        short events = 0;
        if (flags & DBUS_WATCH_READABLE)
            events |= POLLIN;
        if (flags & DBUS_WATCH_WRITABLE)
            events |= POLLOUT;
        waits.push_back(pollfd{dbus_watch_get_unix_fd(watch), events, 0});
    }
}

void SessionBus::HandleWaits(std::span<const pollfd> waits) {
    // Handling one watch may add or remove others, so work from a copy and
    // skip those that have gone meanwhile.
    const std::vector<DBusWatch*> watches = m_watches;
    for (DBusWatch* watch : watches) {
        if (std::find(m_watches.begin(), m_watches.end(), watch) == m_watches.end() ||
            !dbus_watch_get_enabled(watch))
            continue;
        const int descriptor = dbus_watch_get_unix_fd(watch);
        // A read and a write watch can share one descriptor, so the results of all its entries are
        // merged: with entries reporting POLLIN and POLLOUT, `ready` holds both. Descriptors of
        // others in `waits` are ignored.
        short ready = 0;
        for (const pollfd& wait : waits)
            ready |= wait.fd == descriptor ? wait.revents : 0;
        // Each watch is told only of the kind of readiness it asked for. Errors and hang-ups are
        // passed on regardless, since poll reports them unasked.
        const unsigned wanted = dbus_watch_get_flags(watch);
        unsigned flags = 0;
        if ((wanted & DBUS_WATCH_READABLE) && (ready & POLLIN))
            flags |= DBUS_WATCH_READABLE;
        if ((wanted & DBUS_WATCH_WRITABLE) && (ready & POLLOUT))
            flags |= DBUS_WATCH_WRITABLE;
        if (ready & POLLERR)
            flags |= DBUS_WATCH_ERROR;
        if (ready & POLLHUP)
            flags |= DBUS_WATCH_HANGUP;
        if (flags != 0)
            dbus_watch_handle(watch, flags);
    }
}

void SessionBus::Dispatch() {
    // One call delivers at most one message, so this repeats until the queue is empty. Messages
    // queued during a blocking call are delivered here too, even if no descriptor is ready.
    while (dbus_connection_dispatch(m_connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
}

DBusHandlerResult SessionBus::OnMessage(DBusConnection*, DBusMessage* message, void* data) {
    SessionBus& bus = *static_cast<SessionBus*>(data);
    const int type = dbus_message_get_type(message);
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
        const auto pending = bus.m_pending_replies.find(dbus_message_get_reply_serial(message));
        // A reply nobody registered for is left to libdbus.
        if (pending == bus.m_pending_replies.end())
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        // The handler may make calls of its own, which change the table.
        const ReplyHandler on_reply = std::move(pending->second);
        bus.m_pending_replies.erase(pending);
        if (on_reply)
            on_reply(message);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    if (type == DBUS_MESSAGE_TYPE_SIGNAL && bus.m_on_signal)
        bus.m_on_signal(message);
    // Method calls must pass through the filter unhandled, or they would never reach
    // OnObjectMessage.
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

DBusHandlerResult SessionBus::OnObjectMessage(DBusConnection*, DBusMessage* message, void* data) {
    const ObjectHandler& handler = *static_cast<ObjectHandler*>(data);
    // For a method call left unhandled, libdbus itself answers with an unknown-method error.
    return handler(message) ? DBUS_HANDLER_RESULT_HANDLED : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

} // namespace orvela::agent
