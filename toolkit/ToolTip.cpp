#include "toolkit/ToolTip.h"

#include "platform/Platform.h"
#include "skin/DrawingStyle.h"
#include "toolkit/MenuTracker.h"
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
    // Texts come from what lies under the pointer: the rest counts from the next tick.
    m_pointer_inside = !m_text.empty();
    if (!IsShown())
        return;
    Platform* platform = ToolkitPlatform();
    if (m_text.empty() || !s_enabled || !platform) {
        Hide();
        return;
    }
    // The new text is that of what lies under the pointer now: the popup moves there.
    const Point pointer = platform->CursorPosition();
    Show(Point{pointer.x, pointer.y + POINTER_OFFSET});
}

void ToolTip::Relay(const WindowEvent& event) {
    switch (event.type) {
    case WindowEventType::MouseMove:
        // The platform may repeat a move at the same place; only a real move
        // starts a new rest.
        if (m_last_move && *m_last_move == event.screen_position)
            break;
        m_last_move = event.screen_position;
        m_rest_ms = 0;
        // A move with a button held (a drag, a pressed button) keeps a press's
        // suppression; any other move ends it.
        if (!m_owner.Native() || !m_owner.Native()->HasMouseCapture())
            m_suppressed = false;
        if (!m_owner.WindowRect().Contains(event.screen_position.x, event.screen_position.y))
            Hide();
        break;
    case WindowEventType::MouseDown:
    case WindowEventType::DoubleClick:
    case WindowEventType::KeyDown:
    case WindowEventType::Deactivate:
        // Until the pointer moves, a press or key ends the tooltip: typing with
        // the pointer at rest brings none up.
        m_suppressed = true;
        m_rest_ms = 0;
        Hide();
        break;
    default:
        break;
    }
}

void ToolTip::Tick(int elapsed_ms) {
    if (!s_enabled || MenuTracker::Active()) {
        m_rest_ms = 0;
        Hide();
        return;
    }
    // Nothing to count and nothing to hide: the pointer need not be asked for.
    if (!IsShown() && (m_suppressed || m_text.empty())) {
        m_rest_ms = 0;
        return;
    }
    Platform* platform = ToolkitPlatform();
    if (!platform)
        return;
    const Point pointer = platform->CursorPosition();
    m_pointer_inside = m_owner.WindowRect().Contains(pointer.x, pointer.y) && !m_owner.IsClosed();
    if (!m_pointer_inside) {
        // The pointer left without a move event reaching the window.
        m_rest_ms = 0;
        Hide();
        return;
    }
    if (IsShown())
        return;
    m_rest_ms += elapsed_ms;
    if (m_rest_ms >= SHOW_DELAY_MS)
        Show(Point{pointer.x, pointer.y + POINTER_OFFSET});
}

int ToolTip::MillisecondsToNextChange() const {
    if (IsShown())
        return SHOWN_CHECK_MS;
    if (!s_enabled || m_suppressed || m_text.empty() || !m_pointer_inside)
        return NO_DEADLINE;
    return RemainingTime(SHOW_DELAY_MS, m_rest_ms);
}

Surface ToolTip::Picture(std::string_view text) {
    FontSpec font;
    font.size = FONT_SIZE;
    font.text_colour = TEXT_COLOUR;
    font.background_colour = BACKGROUND_COLOUR;
    SetDrawingFont(font);
    Surface picture;
    const Size text_size = picture.MeasureText(text);
    const int width = text_size.width + 2 * PADDING + 2;
    const int height = text_size.height + 2 * PADDING;
    picture.Create(width, height, BACKGROUND_COLOUR);
    SetDrawingPen(TEXT_COLOUR, DrawingPen::SOLID, 1);
    SetDrawingBrush(BACKGROUND_COLOUR, DrawingBrush::SOLID);
    picture.DrawRect(0, 0, width - 1, height - 1);
    picture.DrawText(text, PADDING + 1, PADDING + 1);
    return picture;
}

void ToolTip::Show(Point at) {
    Platform* platform = ToolkitPlatform();
    if (!platform)
        return;
    m_picture = Picture(m_text);
    const int width = m_picture.Width();
    const int height = m_picture.Height();
    const Size screen = platform->ScreenSize();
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
