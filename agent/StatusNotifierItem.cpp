// StatusNotifierItem. Implements: the item's properties (Get, GetAll, a
// refused Set) and introspection, its methods Activate, SecondaryActivate,
// ContextMenu and Scroll, the NewToolTip signal, and the watcher's life: its
// owner looked up at start and followed through NameOwnerChanged, the item
// registered with each new watcher, and the watcher's word on whether a host
// has registered.
//
// [SECTION] Publishing and the watcher
// [SECTION] Calls to the item
// [SECTION] Properties
#include "agent/StatusNotifierItem.h"

#include <unistd.h>

namespace orvela::agent {

namespace {

constexpr const char* WATCHER_INTERFACE = "org.kde.StatusNotifierWatcher";

// GetAll walks this list and ignores what AppendProperty returns, so each name here needs a branch
// there. A name without one would leave a dictionary entry with a key and no value.
constexpr const char* PROPERTY_NAMES[] = {
    "Category",
    "Id",
    "Title",
    "Status",
    "WindowId",
    "IconName",
    "IconPixmap",
    "OverlayIconName",
    "OverlayIconPixmap",
    "AttentionIconName",
    "AttentionIconPixmap",
    "ToolTip",
    "ItemIsMenu",
};

// The types declared here must match the variant signatures AppendProperty writes, because clients
// may rely on them to decode values. A property added or changed has to be kept in step in three
// places: this text, PROPERTY_NAMES and AppendProperty.
constexpr const char* INTROSPECTION = DBUS_INTROSPECT_1_0_XML_DOCTYPE_DECL_NODE
    "<node>\n"
    " <interface name=\"org.kde.StatusNotifierItem\">\n"
    "  <property name=\"Category\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"Id\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"Title\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"WindowId\" type=\"i\" access=\"read\"/>\n"
    "  <property name=\"IconName\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "  <property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "  <property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>\n"
    "  <property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "  <property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>\n"
    "  <property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>\n"
    "  <method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>\n"
    "  <method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>\n"
    "  <method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>\n"
    "  <method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
    "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>\n"
    "  <signal name=\"NewTitle\"/>\n"
    "  <signal name=\"NewIcon\"/>\n"
    "  <signal name=\"NewAttentionIcon\"/>\n"
    "  <signal name=\"NewOverlayIcon\"/>\n"
    "  <signal name=\"NewToolTip\"/>\n"
    "  <signal name=\"NewStatus\"><arg name=\"status\" type=\"s\"/></signal>\n"
    " </interface>\n"
    " <interface name=\"org.freedesktop.DBus.Properties\">\n"
    "  <method name=\"Get\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"property_name\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"value\" type=\"v\" direction=\"out\"/></method>\n"
    "  <method name=\"GetAll\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"properties\" type=\"a{sv}\" direction=\"out\"/></method>\n"
    "  <method name=\"Set\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"property_name\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"value\" type=\"v\" direction=\"in\"/></method>\n"
    " </interface>\n"
    " <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "  <method name=\"Introspect\"><arg name=\"xml_data\" type=\"s\" direction=\"out\"/>"
    "</method>\n"
    " </interface>\n"
    "</node>\n";

// The agent's texts are Latin-1; D-Bus carries UTF-8 only.
std::string Utf8FromLatin1(std::string_view text) {
    std::string utf8;
    for (const char character : text) {
        // Plain char may be signed; without the cast, letters above 0x7F could turn negative and
        // pass the ASCII test below.
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x80) {
            utf8 += character;
            continue;
        }
        // Latin-1 codes equal Unicode code points, so two bytes are enough for the upper half. For
        // 0xE9, the top two bits give 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    return utf8;
}

std::chrono::milliseconds SteadyNow() {
    // Retry times are set from this clock, so the `now` handed to Tick must be counted in the same
    // way. A steady clock keeps a change of the system time from hastening or delaying a retry.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void AppendString(DBusMessageIter* iterator, std::string_view text) {
    // The converted copy only has to live until the append, as libdbus copies the bytes into the
    // message. Text that is already UTF-8 must not come through here unless it is plain ASCII, or
    // it would be encoded twice.
    const std::string copy = Utf8FromLatin1(text);
    const char* pointer = copy.c_str();
    dbus_message_iter_append_basic(iterator, DBUS_TYPE_STRING, &pointer);
}

// Appends `value` wrapped in a variant of `signature`, written by `append`.
template <typename Append>
void AppendVariant(DBusMessageIter* iterator, const char* signature, Append append) {
    DBusMessageIter variant;
    // The parent iterator must not be used until the variant is closed again, so `append` is given
    // only the inner one and must write exactly one value of `signature`.
    dbus_message_iter_open_container(iterator, DBUS_TYPE_VARIANT, signature, &variant);
    append(&variant);
    dbus_message_iter_close_container(iterator, &variant);
}

void AppendStringVariant(DBusMessageIter* iterator, std::string_view text) {
    AppendVariant(iterator, "s", [&](DBusMessageIter* variant) { AppendString(variant, text); });
}

// A number or a truth value of D-Bus type `type` (its signature is the type code).
template <typename Value>
void AppendBasicVariant(DBusMessageIter* iterator, int type, Value value) {
    // Basic type codes are the characters of their signatures, so DBUS_TYPE_INT32 becomes "i".
    // `Value` must have the width libdbus reads for that type: dbus_bool_t is 32 bits wide, and a
    // C++ bool would be too small.
    const char signature[2] = {static_cast<char>(type), '\0'};
    AppendVariant(iterator, signature, [&](DBusMessageIter* variant) {
        dbus_message_iter_append_basic(variant, type, &value);
    });
}

void AppendNoPixmaps(DBusMessageIter* iterator) {
    DBusMessageIter none;
    // An empty array still has to state its element type, since the reader checks the signature
    // even when there are no elements.
    dbus_message_iter_open_container(iterator, DBUS_TYPE_ARRAY, "(iiay)", &none);
    dbus_message_iter_close_container(iterator, &none);
}

// The message's leading string arguments, up to the first that is not a string.
std::vector<std::string> StringArguments(DBusMessage* message) {
    std::vector<std::string> arguments;
    DBusMessageIter iterator;
    // False here means the message has no arguments at all, which gives an empty list.
    if (!dbus_message_iter_init(message, &iterator))
        return arguments;
    do {
        if (dbus_message_iter_get_arg_type(&iterator) != DBUS_TYPE_STRING)
            break;
        const char* text = nullptr;
        dbus_message_iter_get_basic(&iterator, &text);
        // The text belongs to the message, so it is copied and the result stays valid after the
        // message is gone.
        arguments.emplace_back(text);
    } while (dbus_message_iter_next(&iterator));
    return arguments;
}

void ReplyEmpty(SessionBus& bus, DBusMessage* call) {
    // A caller that asked for no reply gets none.
    if (!dbus_message_get_no_reply(call))
        bus.Send(dbus_message_new_method_return(call));
}

void ReplyError(SessionBus& bus, DBusMessage* call, const char* name, const std::string& text) {
    bus.Send(dbus_message_new_error(call, name, text.c_str()));
}

} // namespace

// [SECTION] Publishing and the watcher

StatusNotifierItem::StatusNotifierItem(SessionBus& bus, const std::optional<IconPicture>& picture)
    : m_bus(bus), m_bus_name("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1") {
    // The sizes are scaled once, here, and served from memory on each request. Without a picture
    // m_pixmaps stays empty, and IconName then offers the fallback name instead.
    if (picture) {
        for (const int side : PIXMAP_SIDES)
            m_pixmaps.push_back({side, picture->Scaled(side, side).ArgbBytes()});
    }
    // The object is served before AddIcon requests the bus name, so a host that sees the name can
    // already read the properties.
    m_bus.ServeObject(OBJECT_PATH,
                      [this](DBusMessage* message) { return OnObjectMessage(message); });
    m_bus.SetSignalHandler([this](DBusMessage* signal) { OnSignal(signal); });
    // The arg0 condition limits the owner changes to those of the watcher's name; otherwise each
    // program joining or leaving the bus would wake the agent.
    m_bus.AddMatch(std::string("type='signal',sender='") + DBUS_SERVICE_DBUS + "',interface='" +
                   DBUS_INTERFACE_DBUS + "',member='NameOwnerChanged',arg0='" + WATCHER_NAME + "'");
    m_bus.AddMatch(std::string("type='signal',interface='") + WATCHER_INTERFACE + "'");
    // The lookup follows the match requests, so a watcher that starts between the two is still
    // noticed. If both the reply and a signal name the same owner, OnWatcherOwner ignores the
    // second.
    LookForWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    // The signal handler and the object handler both hold `this`, so the bus has to give them up
    // before the item goes away.
    m_bus.SetSignalHandler(nullptr);
    m_bus.StopServing(OBJECT_PATH);
}

bool StatusNotifierItem::AddIcon(unsigned, std::string_view tip) {
    SetTip(tip);
    // The name is requested once and kept until DeleteIcon. If the request fails, m_published
    // stays false and the next AddIcon tries again.
    if (!m_published && m_bus.Connected()) {
        m_published = m_bus.RequestName(m_bus_name);
        // With no watcher known yet, registration is left to OnWatcherOwner, which runs when one
        // is found and checks m_published in turn.
        if (m_published && !m_watcher.empty())
            Register();
    }
    // A first call normally returns false, because the watcher's answer arrives only in a later
    // Dispatch. Storing the returned value lets UpdateShown report just the changes from what the
    // caller was told here.
    m_shown = ShownByHost();
    return m_shown;
}

bool StatusNotifierItem::ModifyIcon(unsigned, std::string_view tip) {
    SetTip(tip);
    // m_shown is left as it is, so UpdateShown can still report a change that this result reveals
    // early.
    return ShownByHost();
}

void StatusNotifierItem::DeleteIcon(unsigned) {
    if (m_published)
        m_bus.ReleaseName(m_bus_name);
    // Clearing m_published also disarms what is still under way: a late registration reply and a
    // due retry both check it and do nothing.
    m_published = false;
    m_registered = false;
    // The caller takes the icon away itself and needs no word of it.
    m_shown = false;
}

bool StatusNotifierItem::ShownByHost() const {
    // Each condition can fail by itself: a watcher may accept the item while no host is there to
    // draw it, and a lost connection makes the other flags out of date until "Disconnected" has
    // been dispatched.
    return m_published && m_registered && m_host_registered && !m_watcher.empty() &&
           m_bus.Connected();
}

void StatusNotifierItem::SetTip(std::string_view tip) {
    // An unchanged tip sends no signal, so hosts do not fetch the property again for nothing.
    if (tip == m_tip)
        return;
    m_tip = tip;
    // The signal carries no text; hosts answer it by reading ToolTip. m_tip is therefore set
    // first, and before publishing it is enough to store it, since hosts read it when they find
    // the item.
    if (m_published)
        m_bus.Send(dbus_message_new_signal(OBJECT_PATH, ITEM_INTERFACE, "NewToolTip"));
}

// The watcher may already run, or start later (NameOwnerChanged tells then).
void StatusNotifierItem::LookForWatcher() {
    DBusMessage* call = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                     DBUS_INTERFACE_DBUS, "GetNameOwner");
    const char* name = WATCHER_NAME;
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    // The owner is the watcher's unique connection name, not its well-known one. Register sends to
    // that name and OnSignal compares senders with it, so a watcher that is replaced cannot be
    // confused with its successor.
    m_bus.Call(call, [this](DBusMessage* reply) {
        // An error means no watcher runs yet.
        const std::vector<std::string> owner = StringArguments(reply);
        if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN && owner.size() == 1)
            OnWatcherOwner(owner[0]);
    });
}

// A new watcher knows no item and no host; an empty owner means the watcher has gone.
void StatusNotifierItem::OnWatcherOwner(const std::string& owner) {
    if (owner == m_watcher)
        return;
    // The new owner is stored before anything is sent, because Register addresses m_watcher and
    // remembers it for its reply. The flags and the retry count belong to the old watcher and
    // start afresh.
    m_watcher = owner;
    m_registered = false;
    m_host_registered = false;
    m_register_due.reset();
    m_register_tries = 0;
    if (!m_watcher.empty() && m_published)
        Register();
    // The registration reply is still to come, so at this point the item counts as not shown; a
    // host that was showing it before makes this report the loss.
    UpdateShown();
}

void StatusNotifierItem::Register() {
    DBusMessage* call = dbus_message_new_method_call(
        m_watcher.c_str(), WATCHER_PATH, WATCHER_INTERFACE, "RegisterStatusNotifierItem");
    const char* name = m_bus_name.c_str();
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    // The watcher is captured by value to recognise a late reply: if the owner has changed or the
    // icon was deleted since the call, the answer says nothing about the present state and is
    // dropped.
    m_bus.Call(call, [this, watcher = m_watcher](DBusMessage* reply) {
        if (watcher != m_watcher || !m_published)
            return;
        // Each failure doubles the wait before the next try: one REGISTER_RETRY_DELAY after the
        // first, two after the second, four after the third. Once REGISTER_RETRIES is used up, the
        // item stays unregistered with this watcher unless something else calls Register.
        m_registered = dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
        if (m_registered)
            AskWhetherHostRegistered();
        else if (m_register_tries < REGISTER_RETRIES)
            // A watcher may take its name before it serves its object.
            m_register_due = SteadyNow() + REGISTER_RETRY_DELAY * (1 << m_register_tries++);
        UpdateShown();
    });
}

void StatusNotifierItem::Tick(Milliseconds now) {
    // No retry is planned, or its time has not come. Being called often costs nothing, but a retry
    // is never earlier than the next Tick after its due time.
    if (!m_register_due || now < *m_register_due)
        return;
    // Cleared before registering, so one planned retry leads to one call; a further failure plans
    // the next in the reply handler.
    m_register_due.reset();
    // The state may have changed during the wait, so the retry goes ahead only if the item still
    // needs registering.
    if (m_published && !m_watcher.empty() && !m_registered)
        Register();
}

void StatusNotifierItem::AskWhetherHostRegistered() {
    // The question goes through the standard Properties interface, which takes the interface and
    // then the property name, and answers with a single variant.
    DBusMessage* call = dbus_message_new_method_call(m_watcher.c_str(), WATCHER_PATH,
                                                     DBUS_INTERFACE_PROPERTIES, "Get");
    const char* interface = WATCHER_INTERFACE;
    const char* property = "IsStatusNotifierHostRegistered";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                             DBUS_TYPE_INVALID);
    m_bus.Call(call, [this, watcher = m_watcher](DBusMessage* reply) {
        // An answer from an earlier watcher must not overwrite what is known of the current one.
        if (watcher != m_watcher)
            return;
        DBusMessageIter iterator, variant;
        // This stays FALSE for an error, an answer that is no variant or a variant of another
        // type, so an unclear answer counts as no host. It is a dbus_bool_t because libdbus writes
        // 32 bits into it.
        dbus_bool_t registered = FALSE;
        if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
            dbus_message_iter_init(reply, &iterator) &&
            dbus_message_iter_get_arg_type(&iterator) == DBUS_TYPE_VARIANT) {
            dbus_message_iter_recurse(&iterator, &variant);
            if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN)
                dbus_message_iter_get_basic(&variant, &registered);
        }
        m_host_registered = registered;
        UpdateShown();
    });
}

void StatusNotifierItem::OnSignal(DBusMessage* signal) {
    if (dbus_message_is_signal(signal, DBUS_INTERFACE_LOCAL, "Disconnected")) {
        // The bus has gone, and the watcher with it.
        OnWatcherOwner("");
        return;
    }
    if (dbus_message_is_signal(signal, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
        const std::vector<std::string> names = StringArguments(signal);
        // The arguments are name, old owner and new owner. The third is empty when the watcher has
        // left, which OnWatcherOwner takes as no watcher.
        if (names.size() == 3 && names[0] == WATCHER_NAME)
            OnWatcherOwner(names[2]);
        return;
    }
    // Watcher signals count only from the present owner and only once it has accepted the item.
    // Nothing is lost by ignoring earlier ones, since a successful registration asks for the host
    // state itself.
    const char* sender = dbus_message_get_sender(signal);
    if (sender == nullptr || m_watcher != sender || !m_registered)
        return;
    if (dbus_message_is_signal(signal, WATCHER_INTERFACE, "StatusNotifierHostRegistered")) {
        m_host_registered = true;
        UpdateShown();
    } else if (dbus_message_is_signal(signal, WATCHER_INTERFACE,
                                      "StatusNotifierHostUnregistered")) {
        // Another host may still be there: the watcher knows.
        AskWhetherHostRegistered();
    }
}

void StatusNotifierItem::UpdateShown() {
    const bool shown = ShownByHost();
    // Several events can lead here without changing the outcome, for instance a registration
    // accepted while the host is still unknown; the handler is called only when the result differs
    // from the last one.
    if (shown == m_shown)
        return;
    m_shown = shown;
    // m_shown is already updated, so a handler that calls back into the item finds the new state.
    // An unpublished item reports nothing, as its owner is not expecting an icon.
    if (m_published && m_on_shown_changed)
        m_on_shown_changed();
}

// [SECTION] Calls to the item

bool StatusNotifierItem::OnObjectMessage(DBusMessage* message) {
    // The bus passes on whatever is sent to the path, and only method calls can be answered.
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return false;
    if (dbus_message_is_method_call(message, DBUS_INTERFACE_PROPERTIES, "Get")) {
        ReplyWithProperty(message);
        return true;
    }
    if (dbus_message_is_method_call(message, DBUS_INTERFACE_PROPERTIES, "GetAll")) {
        ReplyWithAllProperties(message);
        return true;
    }
    if (dbus_message_is_method_call(message, DBUS_INTERFACE_PROPERTIES, "Set")) {
        ReplyError(m_bus, message, DBUS_ERROR_PROPERTY_READ_ONLY,
                   "The item's properties are read-only");
        return true;
    }
    if (dbus_message_is_method_call(message, DBUS_INTERFACE_INTROSPECTABLE, "Introspect")) {
        ReplyWithIntrospection(message);
        return true;
    }
    // Both methods take the same two coordinates and differ only in the handler they reach, so
    // they share the code below.
    const bool activate = dbus_message_is_method_call(message, ITEM_INTERFACE, "Activate");
    const bool context_menu = dbus_message_is_method_call(message, ITEM_INTERFACE, "ContextMenu");
    if (activate || context_menu) {
        dbus_int32_t x = 0, y = 0;
        DBusError error;
        dbus_error_init(&error);
        if (!dbus_message_get_args(message, &error, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y,
                                   DBUS_TYPE_INVALID)) {
            // The error text is copied into the reply before it is freed. The result is true
            // because the caller has had its answer; false would make libdbus send a second one.
            ReplyError(m_bus, message, DBUS_ERROR_INVALID_ARGS, error.message);
            dbus_error_free(&error);
            return true;
        }
        // The host hears back at once; what the click starts may take a while.
        ReplyEmpty(m_bus, message);
        const PointHandler& handler = activate ? m_on_activate : m_on_context_menu;
        if (handler)
            handler(x, y);
        return true;
    }
    // The XEmbed icon ignores the middle button and the wheel; so does the item.
    if (dbus_message_is_method_call(message, ITEM_INTERFACE, "SecondaryActivate") ||
        dbus_message_is_method_call(message, ITEM_INTERFACE, "Scroll")) {
        ReplyEmpty(m_bus, message);
        return true;
    }
    // An unknown method or interface is left to libdbus to refuse.
    return false;
}

void StatusNotifierItem::ReplyWithIntrospection(DBusMessage* call) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    const char* text = INTROSPECTION;
    dbus_message_append_args(reply, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    m_bus.Send(reply);
}

void StatusNotifierItem::ReplyWithProperty(DBusMessage* call) {
    const std::vector<std::string> names = StringArguments(call);
    // StringArguments stops at the first argument that is not a string, so a wrong type shows up
    // here as a wrong count.
    if (names.size() != 2) {
        ReplyError(m_bus, call, DBUS_ERROR_INVALID_ARGS, "Get takes an interface and a property");
        return;
    }
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter iterator;
    dbus_message_iter_init_append(reply, &iterator);
    // An empty interface name is accepted, as D-Bus allows it to be left out. AppendProperty
    // writes nothing when it returns false, so the prepared reply can simply be thrown away below.
    if ((names[0].empty() || names[0] == ITEM_INTERFACE) && AppendProperty(&iterator, names[1])) {
        m_bus.Send(reply);
        return;
    }
    // Send would have dropped this reference; a reply that is not sent has to be released by hand.
    dbus_message_unref(reply);
    ReplyError(m_bus, call, DBUS_ERROR_UNKNOWN_PROPERTY, "No property " + names[1]);
}

void StatusNotifierItem::ReplyWithAllProperties(DBusMessage* call) {
    const std::vector<std::string> names = StringArguments(call);
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter iterator, array;
    dbus_message_iter_init_append(reply, &iterator);
    dbus_message_iter_open_container(&iterator, DBUS_TYPE_ARRAY, "{sv}", &array);
    // For any other interface the array is closed without entries, so the caller gets a valid
    // empty dictionary and not an error.
    if (names.size() == 1 && names[0] == ITEM_INTERFACE) {
        for (const char* name : PROPERTY_NAMES) {
            DBusMessageIter entry;
            dbus_message_iter_open_container(&array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            AppendString(&entry, name);
            // The key has to be written first and the variant second, the order in which a
            // dictionary entry is read.
            AppendProperty(&entry, name);
            dbus_message_iter_close_container(&array, &entry);
        }
    }
    dbus_message_iter_close_container(&iterator, &array);
    m_bus.Send(reply);
}

// [SECTION] Properties

// Appends the property's value as a variant; false for a name the item does not have.
bool StatusNotifierItem::AppendProperty(DBusMessageIter* iterator, std::string_view name) const {
    // The chain writes exactly one variant for a known name and leaves the iterator alone
    // otherwise; Get relies on this to choose between its reply and an error.
    if (name == "Category")
        AppendStringVariant(iterator, "ApplicationStatus");
    else if (name == "Id")
        AppendStringVariant(iterator, ITEM_ID);
    else if (name == "Title")
        AppendStringVariant(iterator, ITEM_TITLE);
    else if (name == "Status")
        AppendStringVariant(iterator, "Active");
    else if (name == "WindowId")
        AppendBasicVariant<dbus_int32_t>(iterator, DBUS_TYPE_INT32, 0);
    else if (name == "IconName")
        AppendStringVariant(iterator, m_pixmaps.empty() ? FALLBACK_ICON_NAME : "");
    else if (name == "IconPixmap")
        AppendVariant(iterator, "a(iiay)",
                      [this](DBusMessageIter* value) { AppendPixmaps(value); });
    else if (name == "OverlayIconName" || name == "AttentionIconName")
        AppendStringVariant(iterator, "");
    else if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap")
        AppendVariant(iterator, "a(iiay)", &AppendNoPixmaps);
    else if (name == "ToolTip")
        AppendVariant(iterator, "(sa(iiay)ss)",
                      [this](DBusMessageIter* value) { AppendToolTip(value); });
    else if (name == "ItemIsMenu")
        // Hosts open the menu with ContextMenu and send plain clicks to Activate.
        AppendBasicVariant<dbus_bool_t>(iterator, DBUS_TYPE_BOOLEAN, FALSE);
    else
        return false;
    return true;
}

// a(iiay): width, height and ARGB bytes of each size.
void StatusNotifierItem::AppendPixmaps(DBusMessageIter* iterator) const {
    DBusMessageIter array;
    // Without a picture the loop adds nothing and the result is a valid empty array, the same as
    // AppendNoPixmaps writes.
    dbus_message_iter_open_container(iterator, DBUS_TYPE_ARRAY, "(iiay)", &array);
    for (const Pixmap& pixmap : m_pixmaps) {
        DBusMessageIter entry, bytes;
        dbus_message_iter_open_container(&array, DBUS_TYPE_STRUCT, nullptr, &entry);
        // libdbus reads 32 bits through the pointer, so the side is first copied into a variable
        // of just that type. The pictures are square, hence the same number for width and height.
        const dbus_int32_t side = pixmap.side;
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_INT32, &side);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_INT32, &side);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_ARRAY, "y", &bytes);
        const std::uint8_t* data = pixmap.argb.data();
        // The whole block is appended in one go instead of byte by byte. libdbus takes the address
        // of the data pointer and counts elements, which for bytes equals the size.
        dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data,
                                             static_cast<int>(pixmap.argb.size()));
        dbus_message_iter_close_container(&entry, &bytes);
        dbus_message_iter_close_container(&array, &entry);
    }
    dbus_message_iter_close_container(iterator, &array);
}

// (sa(iiay)ss): no icon of its own, the tip as the title, no description.
void StatusNotifierItem::AppendToolTip(DBusMessageIter* iterator) const {
    DBusMessageIter tool_tip;
    // The four fields must follow in the order of the signature. The tip goes through AppendString
    // like other texts, so a Latin-1 letter in it reaches the host as UTF-8.
    dbus_message_iter_open_container(iterator, DBUS_TYPE_STRUCT, nullptr, &tool_tip);
    AppendString(&tool_tip, "");
    AppendNoPixmaps(&tool_tip);
    AppendString(&tool_tip, m_tip);
    AppendString(&tool_tip, "");
    dbus_message_iter_close_container(iterator, &tool_tip);
}

} // namespace orvela::agent
