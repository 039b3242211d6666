#pragma once
// One icon in the notification area: keeps its tip and whether the tray is
// believed to hold it, adds it again when a tray host (re)starts, and pops up
// its menu on a right click. Talks to the tray only through TrayShell; knows
// nothing about the calculator.

#include "agent/TrayShell.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvela::agent {

class CNotifyIcon {
public:
    using IconHandler = std::function<void(unsigned icon_id)>;

    // The tray shows at most this many characters of a tip; the icon keeps more.
    static constexpr std::size_t SHELL_TIP_LENGTH = 63;
    static constexpr std::size_t KEPT_TIP_LENGTH = 255;

    explicit CNotifyIcon(TrayShell& shell) : m_shell(shell) {}
    virtual ~CNotifyIcon();
    CNotifyIcon(const CNotifyIcon&) = delete;
    CNotifyIcon& operator=(const CNotifyIcon&) = delete;

    // Takes `icon_id` also as the menu id, the tip from the string resource of
    // that id when none is given, and adds the icon.
    bool Create(unsigned icon_id, std::optional<std::string_view> tip = std::nullopt);
    // Asks the tray to show the icon (with `tip` when given); `Present` becomes its answer.
    bool Add(std::optional<std::string_view> tip);
    // Changes the tip; adds the icon instead when the tray is not believed to hold it.
    bool Modify(std::optional<std::string_view> tip);
    bool SetTip(std::string_view tip) { return Modify(tip); }
    // Sets the tip from a string resource; nothing happens when there is no such string.
    bool SetTipFromResource(unsigned string_id);
    // Adds the icon again with the kept tip, as long as it has not been destroyed.
    bool ReAdd();
    // Takes the icon out of the tray for good.
    void Destroy();

    // Reacts to an event of the tray: a new tray host gets the icon again, a
    // right-button release pops up the menu (or calls the right-click handler).
    virtual void HandleMessage(TrayEvent event);

    // Replaces the pop-up menu on a right click.
    void SetRightClickHandler(IconHandler handler) { m_right_click = std::move(handler); }

    unsigned IconId() const { return m_icon_id; }
    unsigned MenuId() const { return m_menu_id; }
    const std::string& Tip() const { return m_tip; }
    bool Present() const { return m_present; }
    bool Created() const { return m_created; }

private:
    void KeepTip(std::string_view tip);

    TrayShell& m_shell;
    IconHandler m_right_click;
    unsigned m_icon_id = 0;
    unsigned m_menu_id = 0;
    std::string m_tip;
    bool m_created = false;
    bool m_present = false;
};

} // namespace orvela::agent
