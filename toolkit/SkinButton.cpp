/*
 * Turns mouse and focus events into one of three looks plus a pressed and a clicked flag.
 * MouseDown captures the window's mouse and marks the button pressed; MouseUp acts only on a
 * button so marked and lets HitHover settle both the final look and the result. ShowLook copes
 * with pictures that lack some looks, so callers ask for a look without checking it exists.
 * AddButton builds a button from a skin node and hands it to the window's stage.
 */
#include "toolkit/SkinButton.h"

#include "storage/SkinConfig.h"
#include "toolkit/SkinElement.h"
#include "toolkit/SkinnedWindow.h"

namespace orvela {

bool SkinButton::IsHit(int x, int y) const {
    return m_enabled && IsVisible() && x >= X() && x <= X() + Width() && y >= Y() &&
           y <= Y() + Height();
}

// A picture without sequences shows its plain frame 0 (sequence -1). A missing look falls back to
// normal: with two sequences, hover (2) becomes 0.
void SkinButton::ShowLook(int sequence) {
    if (SequenceCount() == 0) {
        if (CurrentFrame() != 0)
            SetFrame(0, -1);
        return;
    }
    if (sequence >= SequenceCount())
        sequence = 0;
    if (CurrentSequence() != sequence)
        SetFrame(0, sequence);
}

bool SkinButton::HitHover(int x, int y, bool button_held) {
    if (!IsHit(x, y)) {
        // Off the button the pressed look still stays while it is latched or pressed, because
        // SetFocusState checks those first.
        SetFocusState(false);
        return false;
    }
    ShowLook(IsPressed() && button_held ? LOOK_PRESSED : LOOK_HOVER);
    return true;
}

bool SkinButton::MouseDown(int x, int y) {
    SetClicked(false);
    if (!IsHit(x, y)) {
        SetFrame(0, -1);
        return false;
    }
    if (m_window)
        m_window->CaptureMouse();
    if (SequenceCount() >= 2)
        SetFrame(0, LOOK_PRESSED);
    else
        SetFrame(0, -1);
    SetPressed(true);
    return true;
}

bool SkinButton::MouseUp(int x, int y) {
    // A release that did not start here is ignored, so a capture this button never took is not
    // released.
    if (!IsPressed())
        return false;
    if (m_window)
        m_window->ReleaseMouse();
    // Must come before HitHover: with the pressed flag still set, a release outside the button
    // would keep the pressed look.
    SetPressed(false);
    SetClicked(true);
    return HitHover(x, y, false);
}

bool SkinButton::OnKey(int, int) {
    return false;
}

void SkinButton::OnChar(int, int) {}

void SkinButton::SetFocusState(bool on) {
    if (m_latched || IsPressed()) {
        ShowLook(LOOK_PRESSED);
    } else if (on) {
        if (!IsFocused()) {
            ShowLook(LOOK_HOVER);
            m_highlighted = true;
        }
    } else {
        ShowLook(LOOK_NORMAL);
        m_highlighted = false;
    }
}

void SkinButton::SetLatched(bool on) {
    m_latched = on;
    ShowLook(on ? LOOK_PRESSED : LOOK_NORMAL);
}

void SkinButton::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    const int translucency = enabled ? 0 : DISABLED_TRANSLUCENCY;
    // The look may come from the plain frames or from the sequences, so both get the same
    // translucency.
    for (int index = 0; index < FrameCount(); ++index)
        if (Surface* frame = Frame(index))
            frame->SetTranslucency(translucency);
    for (int sequence = 0; sequence < SequenceCount(); ++sequence) {
        ClpImage* looks = Sequence(sequence);
        for (int index = 0; looks && index < looks->FrameCount(); ++index)
            looks->Frame(index)->SetTranslucency(translucency);
    }
    if (!enabled) {
        SetPressed(false);
        ShowLook(m_latched ? LOOK_PRESSED : LOOK_NORMAL);
    }
    Redraw().force_redraw = true;
}

SkinButton* AddButton(SkinnedWindow& window, std::string_view path) {
    std::unique_ptr<ClpImage> element = SkinElement(path, &window, true);
    if (!element)
        return nullptr; // only without a loaded skin
    // The loaded element serves only as a template: its picture and position go to the button, and
    // it is freed on return.
    auto button = std::make_unique<SkinButton>(&window);
    button->CopyFrom(*element);
    button->SetPosition(element->X(), element->Y(), element->Z());
    button->SetToolTip(SkinString(path, "ToolTip", ""));
    return static_cast<SkinButton*>(window.AddControl(std::move(button)));
}

} // namespace orvela
