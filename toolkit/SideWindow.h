#pragma once
// The base of the windows that stand beside the main window (the side panels
// and the game windows): a skinned window with a fixed skin name, made on first
// use by its owner, shown and hidden by the owner's commands and deleted once
// it has closed. The owner tells it what happened through the notifications
// below, whose defaults do nothing, so the owner never asks what kind of
// window it holds.

#include "toolkit/SkinnedWindow.h"

#include <string>

namespace orvela {

class SideWindow : public SkinnedWindow {
public:
    explicit SideWindow(std::string skin_name) : m_skin_name(std::move(skin_name)) {}

    std::string GetSkinName() const final { return m_skin_name; }

    // Builds the hidden native window and the window's elements from the skin;
    // false when the platform gave no window.
    bool Create();

    // --- Notifications from the owner ---
    // An expression was entered and recorded on top of the history.
    virtual void OnHistoryEntryAdded(const std::string& /*expression*/,
                                     const std::string& /*result*/) {}
    // The history was changed as a whole (cleared or an entry deleted elsewhere).
    virtual void OnHistoryReplaced() {}
    // The values of the variables may have changed.
    virtual void OnVariablesChanged() {}
    // The window was shown by its owner.
    virtual void OnShown() {}
    // The calculator is closing and saves its session: store what must last.
    virtual void OnCalculatorClosing() {}

protected:
    // The window's own elements, after the base initialisation.
    virtual void CreateElements() {}

private:
    std::string m_skin_name;
};

} // namespace orvela
