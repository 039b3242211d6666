#include "toolkit/ToolTip.h"

#include "platform/Platform.h"
#include "skin/DrawingStyle.h"
#include "toolkit/SkinnedWindow.h"
#include "toolkit/ToolkitPlatform.h"

#include <algorithm>

namespace orvela {

namespace {
bool s_enabled = true;
} // namespace

void SetToolTipsEnabled(bool enabled) {
    s_enabled = enabled;
}

bool ToolTipsEnabled() {
    return s_enabled;
}

ToolTip::ToolTip(SkinnedWindow& owner) : m_owner(owner) {}

ToolTip::~ToolTip() = default;

bool ToolTip::IsShown() const {
    return m_popup && m_popup->IsVisible();
}

void ToolTip::SetText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    if (!IsShown())
        return;
    if (m_text.empty() || !s_enabled)
        Hide();
    else
        Show(Point{m_bounds.left, m_bounds.top});
}

void ToolTip::Relay(const WindowEvent& event) {
    switch (event.type) {
    case WindowEventType::MouseMove:
        m_pointer_inside =
            m_owner.WindowRect().Contains(event.screen_position.x, event.screen_position.y);
        m_rest_ms = 0;
        if (!m_pointer_inside) {
            m_suppressed = false;
            Hide();
        }
        break;
    case WindowEventType::MouseDown:
    case WindowEventType::DoubleClick:
    case WindowEventType::KeyDown:
    case WindowEventType::Deactivate:
        // Until the pointer leaves, a press or key ends the tooltip for good.
        m_suppressed = true;
        Hide();
        break;
    default:
        break;
    }
}

void ToolTip::Tick(int elapsed_ms) {
    if (!s_enabled) {
        Hide();
        return;
    }
    Platform* platform = ToolkitPlatform();
    if (!platform)
        return;
    const Point pointer = platform->CursorPosition();
    if (!m_owner.WindowRect().Contains(pointer.x, pointer.y) || m_owner.IsClosed()) {
        // The pointer left without a move event reaching the window.
        m_rest_ms = 0;
        m_suppressed = false;
        Hide();
        return;
    }
    if (IsShown() || m_suppressed || m_text.empty())
        return;
    m_rest_ms += elapsed_ms;
    if (m_rest_ms >= SHOW_DELAY_MS)
        Show(Point{pointer.x, pointer.y + 20});
}

void ToolTip::Show(Point at) {
    Platform* platform = ToolkitPlatform();
    if (!platform)
        return;
    FontSpec font;
    font.size = 8;
    font.text_colour = TEXT_COLOUR;
    font.background_colour = BACKGROUND_COLOUR;
    SetDrawingFont(font);
    Surface measure;
    const Size text = measure.MeasureText(m_text);
    const Size screen = platform->ScreenSize();
    const int width = text.width + 2 * PADDING + 2;
    const int height = text.height + 2 * PADDING;
    // Kept on screen near the edges.
    at.x = std::clamp(at.x, 0, std::max(0, screen.width - width));
    at.y = std::clamp(at.y, 0, std::max(0, screen.height - height));
    m_bounds = Rect::FromSize(at.x, at.y, width, height);
    if (!m_popup) {
        m_popup =
            platform->CreateNativeWindow(WindowOptions{"", m_bounds, WindowKind::Popup, true});
        if (!m_popup)
            return;
        // The popup takes no input: the pointer on it only hides it.
        m_popup->SetEventHandler([this](const WindowEvent& event) {
            if (event.type == WindowEventType::Paint)
                Paint();
            else if (event.type != WindowEventType::Timer)
                Hide();
        });
    }
    m_picture = Surface{};
    m_picture.Create(width, height, BACKGROUND_COLOUR);
    SetDrawingPen(TEXT_COLOUR, DrawingPen::SOLID, 1);
    SetDrawingBrush(BACKGROUND_COLOUR, DrawingBrush::SOLID);
    m_picture.DrawRect(0, 0, width - 1, height - 1);
    m_picture.DrawText(m_text, PADDING + 1, PADDING + 1);
    m_popup->SetBounds(m_bounds);
    m_popup->Show();
    Paint();
}

void ToolTip::Paint() {
    if (!m_popup || m_picture.IsEmpty())
        return;
    const Rect whole = m_picture.Bounds();
    m_popup->Present(m_picture.View(), std::span<const Rect>(&whole, 1));
}

void ToolTip::Hide() {
    if (m_popup && m_popup->IsVisible())
        m_popup->Hide();
}

} // namespace orvela
