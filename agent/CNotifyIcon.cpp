/*
 * Keeps one tray icon in step with the tray through two flags: m_created says the icon should
 * exist, m_present holds the tray's last answer. Create sets the first before it asks the tray, so
 * an icon whose add failed still lives and is tried again by Modify or by a TaskbarCreated event.
 */
#include "agent/CNotifyIcon.h"

#include "agent/AgentResources.h"

namespace orvela::agent {

CNotifyIcon::~CNotifyIcon() {
    // The shell is held by reference and may be called here, so it must outlive the icon.
    Destroy();
}

bool CNotifyIcon::Create(unsigned icon_id, std::optional<std::string_view> tip) {
    m_icon_id = icon_id;
    m_menu_id = icon_id;
    m_created = true;
    if (!tip)
        tip = StringResource(icon_id);
    return Add(tip);
}

void CNotifyIcon::KeepTip(std::string_view tip) {
    m_tip.assign(tip.substr(0, KEPT_TIP_LENGTH));
}

bool CNotifyIcon::Add(std::optional<std::string_view> tip) {
    if (!m_created)
        return false;
    // Without a new tip the kept one is sent, which is what ReAdd relies on.
    if (tip)
        KeepTip(*tip);
    // A tip of 300 characters is kept as 255 and sent as 63.
    m_present = m_shell.AddIcon(m_icon_id, std::string_view(m_tip).substr(0, SHELL_TIP_LENGTH));
    return m_present;
}

bool CNotifyIcon::Modify(std::optional<std::string_view> tip) {
    if (!m_created)
        return false;
    if (!m_present)
        return Add(tip);
    if (tip)
        KeepTip(*tip);
    m_present = m_shell.ModifyIcon(m_icon_id, std::string_view(m_tip).substr(0, SHELL_TIP_LENGTH));
    return m_present;
}

bool CNotifyIcon::SetTipFromResource(unsigned string_id) {
    const std::optional<std::string_view> text = StringResource(string_id);
    return text ? SetTip(*text) : false;
}

bool CNotifyIcon::ReAdd() {
    return m_created && Add(std::nullopt);
}

void CNotifyIcon::Destroy() {
    if (!m_created)
        return;
    // Clearing the flag first turns later Add, Modify and Destroy calls into no-ops; the id stays,
    // as the delete below needs it.
    m_created = false;
    m_present = false;
    m_tip.clear();
    m_shell.DeleteIcon(m_icon_id);
}

void CNotifyIcon::HandleMessage(TrayEvent event) {
    if (event == TrayEvent::TaskbarCreated) {
        // A tray host that was absent at start, or came back after a crash,
        // knows no icon: every live icon is added again, present or not.
        ReAdd();
        return;
    }
    if (event != TrayEvent::RightUp || !m_created)
        return;
    if (m_right_click)
        m_right_click(m_icon_id);
    else
        m_shell.PopUpMenu(m_menu_id);
}

} // namespace orvela::agent
