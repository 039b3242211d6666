/*
 * Runs a dbus-daemon in the session's folder and talks to it over a private libdbus connection, on
 * which the test both acts as tray host and reads the watcher and the item. Start must succeed
 * first, then StartWatcher, before RegisterHost or RegisteredItems can get an answer. Property
 * reads go through GetProperty and CallAndWait, then OpenVariant unwraps the reply. Whoever
 * receives a reply must unref it, and a null reply means that the call failed.
 */
#include "tests/agent/PrivateSessionBus.h"

#include <cstdlib>
#include <unistd.h>

namespace orvela::agent::testing {

namespace {

// The limit for one blocking call, so a single probe inside WaitUntil can take this long.
constexpr int CALL_TIMEOUT_MS = 5000;
constexpr const char* WATCHER_NAME = "org.kde.StatusNotifierWatcher";
constexpr const char* WATCHER_PATH = "/StatusNotifierWatcher";
constexpr const char* ITEM_PATH = "/StatusNotifierItem";
constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";

// Opens a connection of its own and registers it with the bus; null when either step fails. A
// private connection must be closed before its last reference is dropped, here and in the
// destructor.
DBusConnection* Connect(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection != nullptr && !dbus_bus_register(connection, &error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    dbus_error_free(&error);
    // With this off, libdbus does not end the test process when the bus goes away.
    if (connection != nullptr)
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return connection;
}

// The value inside the variant that a Properties.Get reply carries.
bool OpenVariant(DBusMessage* reply, DBusMessageIter& value) {
    DBusMessageIter iterator;
    if (reply == nullptr || !dbus_message_iter_init(reply, &iterator) ||
        dbus_message_iter_get_arg_type(&iterator) != DBUS_TYPE_VARIANT)
        return false;
    // The inner iterator points into the reply, so callers unref the reply only after they have
    // read the value.
    dbus_message_iter_recurse(&iterator, &value);
    return true;
}

// Returns a copy, because the text libdbus hands out belongs to the message. The caller must have
// checked that the iterator stands on a string.
std::string ReadString(DBusMessageIter& iterator) {
    const char* text = "";
    dbus_message_iter_get_basic(&iterator, &text);
    return text;
}

} // namespace

std::unique_ptr<PrivateSessionBus> PrivateSessionBus::Start(DesktopSession& session,
                                                            std::string& error) {
    const std::string address = "unix:path=" + session.Folder() + "/session-bus";
    // With --nofork the daemon stays the process whose id Spawn returned, so the session can end
    // it.
    const pid_t daemon = session.Spawn(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address}, true);
    if (daemon == 0) {
        error = "cannot start dbus-daemon";
        return nullptr;
    }
    DBusConnection* connection = nullptr;
    // The socket appears some time after Spawn returns, so early attempts fail and are repeated.
    WaitUntil([&] { return (connection = Connect(address)) != nullptr; });
    if (connection == nullptr) {
        error = "the private session bus did not come up";
        return nullptr;
    }
    // Set only once the bus has answered, so a failed start leaves the environment unchanged.
    // Programs spawned from here on inherit it.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return std::unique_ptr<PrivateSessionBus>(new PrivateSessionBus(session, connection));
}

// Closes only the test's connection and clears the variable. The daemon and the watcher belong to
// the session and run on until it stops them.
PrivateSessionBus::~PrivateSessionBus() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

// Takes over the caller's reference to `call` and returns a reply the caller owns. An error reply,
// a timeout and a lost connection all come back as null, and the error text is dropped.
DBusMessage* PrivateSessionBus::CallAndWait(DBusMessage* call) {
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(m_connection, call, CALL_TIMEOUT_MS, &error);
    dbus_message_unref(call);
    dbus_error_free(&error);
    return reply;
}

bool PrivateSessionBus::NameHasOwner(const char* name) {
    DBusMessage* call = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                     DBUS_INTERFACE_DBUS, "NameHasOwner");
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply = CallAndWait(call);
    // libdbus writes a 32-bit dbus_bool_t, so a C++ bool would be too small. It stays FALSE when
    // the call fails.
    dbus_bool_t owned = FALSE;
    if (reply != nullptr) {
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
        dbus_message_unref(reply);
    }
    return owned;
}

bool PrivateSessionBus::StartWatcher() {
    m_watcher = m_session.Spawn({"status-notifier-watcher"}, true);
    // It takes its name before it serves its object: wait until it answers.
    return m_watcher != 0 && WaitUntil([&] {
               // Any answer will do, even "no host registered". While the object is not served
               // yet, the error reply becomes null and the wait goes on.
               DBusMessage* reply = GetProperty(WATCHER_NAME, WATCHER_PATH, WATCHER_NAME,
                                                "IsStatusNotifierHostRegistered");
               if (reply != nullptr)
                   dbus_message_unref(reply);
               return reply != nullptr;
           });
}

bool PrivateSessionBus::StopWatcher() {
    m_session.Stop(m_watcher);
    m_watcher = 0;
    // The bus frees the name when it notices the closed connection, which can be a little after
    // the process has ended.
    return WaitUntil([&] { return !NameHasOwner(WATCHER_NAME); });
}

bool PrivateSessionBus::RegisterHost() {
    const std::string host = "org.kde.StatusNotifierHost-" + std::to_string(getpid());
    // The name stays with m_connection, so a second call gets the "already owner" answer and
    // returns false.
    if (dbus_bus_request_name(m_connection, host.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
        return false;
    DBusMessage* call = dbus_message_new_method_call(WATCHER_NAME, WATCHER_PATH, WATCHER_NAME,
                                                     "RegisterStatusNotifierHost");
    // libdbus takes the address of a char pointer for a string argument, so the pointer needs a
    // variable of its own.
    const char* name = host.c_str();
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply = CallAndWait(call);
    if (reply != nullptr)
        dbus_message_unref(reply);
    return reply != nullptr;
}

// The reply holds the value wrapped in a variant, whatever the property's type, hence OpenVariant
// in the readers below.
DBusMessage* PrivateSessionBus::GetProperty(const std::string& destination, const char* path,
                                            const char* interface, const char* property) {
    DBusMessage* call =
        dbus_message_new_method_call(destination.c_str(), path, DBUS_INTERFACE_PROPERTIES, "Get");
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                             DBUS_TYPE_INVALID);
    return CallAndWait(call);
}

std::vector<std::string> PrivateSessionBus::RegisteredItems() {
    DBusMessage* reply =
        GetProperty(WATCHER_NAME, WATCHER_PATH, WATCHER_NAME, "RegisteredStatusNotifierItems");
    std::vector<std::string> items;
    DBusMessageIter value, entry;
    if (OpenVariant(reply, value) && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_ARRAY) {
        dbus_message_iter_recurse(&value, &entry);
        // Past the last element the type is DBUS_TYPE_INVALID, which ends the loop and also covers
        // an empty array.
        while (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRING) {
            items.push_back(ReadString(entry));
            dbus_message_iter_next(&entry);
        }
    }
    if (reply != nullptr)
        dbus_message_unref(reply);
    return items;
}

// An empty property gives an empty string; a failed call or a value that is not a string gives
// none.
std::optional<std::string> PrivateSessionBus::ItemText(const std::string& bus_name,
                                                       const char* property) {
    DBusMessage* reply = GetProperty(bus_name, ITEM_PATH, ITEM_INTERFACE, property);
    std::optional<std::string> text;
    DBusMessageIter value;
    if (OpenVariant(reply, value) && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING)
        text = ReadString(value);
    if (reply != nullptr)
        dbus_message_unref(reply);
    return text;
}

// ToolTip is (icon name, pixmaps, title, description).
std::optional<std::string> PrivateSessionBus::ItemToolTipTitle(const std::string& bus_name) {
    DBusMessage* reply = GetProperty(bus_name, ITEM_PATH, ITEM_INTERFACE, "ToolTip");
    std::optional<std::string> title;
    DBusMessageIter value, field;
    if (OpenVariant(reply, value) && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRUCT) {
        dbus_message_iter_recurse(&value, &field);
        // The iterator starts on the icon name, field 0; two steps pass the pixmaps and reach the
        // title, field 2. A shorter struct makes a step fail and leaves the title unset.
        if (dbus_message_iter_next(&field) && dbus_message_iter_next(&field) &&
            dbus_message_iter_get_arg_type(&field) == DBUS_TYPE_STRING)
            title = ReadString(field);
    }
    if (reply != nullptr)
        dbus_message_unref(reply);
    return title;
}

std::vector<PrivateSessionBus::Pixmap> PrivateSessionBus::ItemPixmaps(const std::string& bus_name) {
    DBusMessage* reply = GetProperty(bus_name, ITEM_PATH, ITEM_INTERFACE, "IconPixmap");
    std::vector<Pixmap> pixmaps;
    DBusMessageIter value, entry, field, bytes;
    if (OpenVariant(reply, value) && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_ARRAY) {
        dbus_message_iter_recurse(&value, &entry);
        while (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRUCT) {
            Pixmap pixmap;
            // Each entry is read as width, height, then a byte array, in that order; only the
            // outer struct type is checked.
            dbus_message_iter_recurse(&entry, &field);
            dbus_message_iter_get_basic(&field, &pixmap.width);
            dbus_message_iter_next(&field);
            dbus_message_iter_get_basic(&field, &pixmap.height);
            dbus_message_iter_next(&field);
            dbus_message_iter_recurse(&field, &bytes);
            const unsigned char* data = nullptr;
            int count = 0;
            // `data` points into the reply and is not kept; only the length matters. At 4 bytes a
            // pixel, a 22 by 22 picture counts 22 * 22 * 4 = 1936.
            dbus_message_iter_get_fixed_array(&bytes, &data, &count);
            pixmap.bytes = static_cast<std::size_t>(count);
            pixmaps.push_back(pixmap);
            dbus_message_iter_next(&entry);
        }
    }
    if (reply != nullptr)
        dbus_message_unref(reply);
    return pixmaps;
}

// Blocks until the item replies. True means that it accepted the call, not that a window is
// already on screen, so tests still wait for the effect.
bool PrivateSessionBus::CallItem(const std::string& bus_name, const char* method, int x, int y) {
    DBusMessage* call =
        dbus_message_new_method_call(bus_name.c_str(), ITEM_PATH, ITEM_INTERFACE, method);
    const dbus_int32_t arguments[2] = {x, y};
    dbus_message_append_args(call, DBUS_TYPE_INT32, &arguments[0], DBUS_TYPE_INT32, &arguments[1],
                             DBUS_TYPE_INVALID);
    DBusMessage* reply = CallAndWait(call);
    const bool answered =
        reply != nullptr && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
    if (reply != nullptr)
        dbus_message_unref(reply);
    return answered;
}

} // namespace orvela::agent::testing
