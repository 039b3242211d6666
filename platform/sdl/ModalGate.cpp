/*
 * Routes events and releases held ones by a single id, that of the modal window. Nested runs need
 * no stack here, as each caller keeps the id that Begin returned: Begin(5) gives 0, Begin(9) gives
 * 5, then End(5) and End(0) unwind them in reverse order.
 */
#include "platform/sdl/ModalGate.h"

namespace orvela {

std::uint32_t ModalGate::Begin(std::uint32_t window) {
    return std::exchange(m_modal, window);
}

void ModalGate::End(std::uint32_t previous) {
    m_modal = previous;
}

ModalGate::Routing ModalGate::RoutingFor(std::uint32_t window, WindowEventType type) const {
    if (m_modal == 0 || window == m_modal)
        return Routing::Deliver;
    switch (type) {
    case WindowEventType::Paint:
    case WindowEventType::Activate:
    case WindowEventType::Deactivate:
        return Routing::Deliver;
    case WindowEventType::CloseRequest:
    case WindowEventType::Command:
        return Routing::HoldBack;
    default:
        return Routing::Drop;
    }
}

void ModalGate::HoldBack(std::uint32_t window, const WindowEvent& event) {
    m_held_back.push_back({window, event});
}

std::vector<ModalGate::HeldEvent> ModalGate::TakeReleasedEvents() {
    if (m_modal != 0)
        return {};
    // The list is empty before the caller delivers, so a modal run started by one of these events
    // collects into a fresh one.
    return std::exchange(m_held_back, {});
}

bool ModalGate::TakeReleasedQuit() {
    // The modal test comes first, so asking during a run leaves the flag set.
    return m_modal == 0 && std::exchange(m_quit_held_back, false);
}

} // namespace orvela
