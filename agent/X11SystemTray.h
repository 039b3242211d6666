#pragma once
// TrayShell on an X11 desktop, by the system tray protocol: the icon is a small
// window of ours that the tray host owning "_NET_SYSTEM_TRAY_S<screen>" embeds
// through XEmbed after a dock request. A MANAGER message on the root window
// (a tray host started) is reported as TaskbarCreated. Also draws the icon's
// picture, shows its tooltip after a short hover, turns button presses into
// clicks and double clicks, and pops up the tray menu. Holds one icon.

#include "agent/IconPicture.h"
#include "agent/TooltipWindow.h"
#include "agent/TrayMenuWindow.h"
#include "agent/TrayShell.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace orvela::agent {

class X11SystemTray final : public TrayShell {
public:
    using Milliseconds = std::chrono::milliseconds;
    using EventHandler = std::function<void(TrayEvent)>;
    using CommandHandler = std::function<void(int command)>;

    // Hover time before the tooltip shows.
    static constexpr Milliseconds TOOLTIP_DELAY{500};
    // Time a tray host gets to show a docked icon before it is docked afresh,
    // doubled at each try, and how many tries follow the first dock.
    static constexpr Milliseconds DOCK_CHECK_DELAY{1000};
    static constexpr int DOCK_RETRIES = 3;
    // Longest time between the two presses of a double click, in the server's milliseconds.
    static constexpr unsigned long DOUBLE_CLICK_TIME = 400;

    // `picture` is drawn in the icon; without one the icon is a plain square.
    X11SystemTray(Display* display, std::optional<IconPicture> picture);
    ~X11SystemTray() override;
    X11SystemTray(const X11SystemTray&) = delete;
    X11SystemTray& operator=(const X11SystemTray&) = delete;

    // Where the icon's events and the menu's choices go.
    void SetEventHandler(EventHandler handler) { m_on_event = std::move(handler); }
    void SetCommandHandler(CommandHandler handler) { m_on_command = std::move(handler); }

    bool AddIcon(unsigned icon_id, std::string_view tip) override;
    bool ModifyIcon(unsigned icon_id, std::string_view tip) override;
    void DeleteIcon(unsigned icon_id) override;
    void PopUpMenu(unsigned menu_id) override;
    void PopUpMenuAt(unsigned menu_id, int x, int y) override;

    // Takes the events of the icon, its tooltip and menu, and MANAGER
    // messages; false for events of other windows.
    bool HandleEvent(const XEvent& event, Milliseconds now);
    // Shows the tooltip once the hover has lasted long enough; docks the icon
    // again when the tray host took it but never showed it.
    void Tick(Milliseconds now);
    // When Tick wants to run next; none while nothing is pending.
    std::optional<Milliseconds> NextTick() const;

private:
    Window Manager() const;
    bool Dock();
    void CreateIconWindow();
    void DestroyIconWindow();
    void FreeImage();
    void PrepareImage(int side);
    void Paint();
    void OnIconEvent(const XEvent& event, Milliseconds now);
    void OnButtonPress(const XButtonEvent& event);
    void OnReparent(const XReparentEvent& event);
    void OnHover(int root_x, int root_y, Milliseconds now);
    void HideTooltip();
    void Emit(TrayEvent event);

    Display* m_display;
    Window m_root;
    std::optional<IconPicture> m_picture;
    Atom m_selection_atom;
    Atom m_opcode_atom;
    Atom m_manager_atom;
    Atom m_xembed_info_atom;
    unsigned long m_plain_background;
    unsigned long m_plain_icon;
    GC m_gc;

    Window m_icon_window = 0;
    int m_icon_width = 0;
    int m_icon_height = 0;
    Pixmap m_image = 0;
    Pixmap m_mask = 0;
    int m_image_side = 0;
    std::string m_tip;
    std::optional<Milliseconds> m_dock_check_due;
    int m_dock_retries = 0;

    TooltipWindow m_tooltip;
    TrayMenuWindow m_menu;
    std::optional<Milliseconds> m_tooltip_due;
    int m_pointer_x = 0;
    int m_pointer_y = 0;

    unsigned int m_last_press_button = 0;
    Time m_last_press_time = 0;

    EventHandler m_on_event;
    CommandHandler m_on_command;
};

} // namespace orvela::agent
