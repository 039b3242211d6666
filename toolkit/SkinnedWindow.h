#pragma once
// The base of every window of the calculator: a borderless native window whose
// whole surface its SpriteStage draws from skin pictures. It gives each window its
// skin name, background (nine-part frame or single picture), resize corner, close
// button, tooltip, 30 ms tick, dragging by any free spot, stepwise resizing,
// keyboard routing, roll-up, and the gluing bookkeeping (WindowGlue.h). The
// main window is reachable process-wide and extends the routing through hooks.
// It does not run the event loop and does not delete itself: Close marks it
// closed and its owner deletes it.
//
// Sections of SkinnedWindow.cpp: lists and life; initialisation and frame;
// events; mouse; keyboard; layout and gluing (WindowGlue.cpp holds the rules);
// showing and hiding.

#include "platform/Events.h"
#include "platform/Geometry.h"
#include "platform/NativeWindow.h"
#include "skin/SpriteStage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvela {

class SkinButton;
class ToolTip;
struct WindowStateRecord;

// Gluing state of a window (see WindowGlue.h).
struct GlueFlags {
    bool glued = false;    // takes part in magnetic snapping
    bool move = false;     // connected to the main window: follows its moves
    bool resize_x = false; // ... and its width changes
    bool resize_y = false; // ... and its height changes
    bool AnyState() const { return move || resize_x || resize_y; }
};

class SkinnedWindow : public SpriteStage {
public:
    enum class Background { NinePart, SinglePicture, SinglePictureSorted };

    static constexpr int TIMER_INTERVAL_MS = 30;
    static constexpr int HOVER_CHECK_MS = 250;
    // How long after the last input the pointer is still watched for hover texts
    // that change under it (an error shown as one types).
    static constexpr int HOVER_SETTLE_MS = 1000;
    static constexpr int RESIZE_STEP = 20;
    static constexpr int SCREEN_MARGIN = 5;
    static constexpr int FRAME_Z = 1000;
    static constexpr int CORNER_Z = -100;
    static constexpr int MAX_WINDOW_SIZE = 16384;

    SkinnedWindow();
    ~SkinnedWindow() override;

    // --- Window constants and hooks of every window ---
    virtual std::string GetSkinName() const = 0;
    virtual void OnTimerTick(int elapsed_ms);
    // When the window next has something to do on its own (see skin/Deadline.h):
    // until then its timer rests. Windows with deadlines of their own add them.
    virtual int MillisecondsToNextTick() const;
    // Moves and sizes the window with snapping and gluing; builds the frame for a
    // new size first. For the main window the glued windows follow it first.
    virtual void Resize(int x, int y, int width, int height, bool repaint);
    virtual int MinWidth() const = 0;
    virtual int MinHeight() const = 0;
    virtual int InitialWidth() const = 0;
    virtual int InitialHeight() const = 0;
    virtual Background BackgroundStyle() const { return Background::SinglePicture; }
    virtual void BuildFrame(int width, int height);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnContextClick(int x, int y);
    // A right-button release at this screen point in this window; true when the
    // window showed a menu of its own instead of the main window's.
    virtual bool ShowOwnContextMenu(Point screen_point);
    virtual void OnMouseMove(int x, int y);
    // Leaves both window lists, hides the native window, stops the timer and marks
    // the window closed so that its owner deletes it.
    virtual void Close();
    // A command code posted to the window by another program.
    virtual void OnCommand(int command_code);
    // A key down for this window after the main window's accelerators and F1,
    // before Enter and Escape are swallowed and the rest goes to the stage;
    // true consumes it (e.g. a panel that deletes its own data on Delete).
    virtual bool PreTranslateKey(int key_code, int modifiers);

    // --- Hooks that other windows call on the main window ---
    // Sees every event of every window first; true consumes it.
    virtual bool PreFilterEvent(SkinnedWindow& target, const WindowEvent& event);
    // The global accelerators; true when the key was one.
    virtual bool HandleAccelerator(int key_code, int modifiers);
    virtual void DismissTransientMessage();
    virtual void OpenHelp();
    // A right-button release at this screen point.
    virtual void ShowContextMenu(Point screen_point);

    // --- SpriteStage hooks ---
    void OnControlClicked(StageControl* control) override;
    void OnHoverText(const std::string& text) override;

    // Creates the hidden native window and runs the initialisation from the skin
    // (fatal when a picture is missing). False when the platform has no window.
    bool Initialise();
    // Every event of the native window comes here.
    void HandleEvent(const WindowEvent& event);

    // The user closes the window: hidden and not open, every shown window stores
    // its state, then Close.
    void CloseWindow();
    // Opens the window at its remembered place (WindowGlue.h).
    void ShowPanel();
    // Stores the state and closes a shown window; with remember_as_open its record
    // keeps visible = true so that it reopens next time.
    void HidePanel(bool remember_as_open);
    // Copies the live window into its window-state record.
    void StoreWindowState();
    // A plain move by (dx, dy): no snapping, no state update.
    void MoveBy(int dx, int dy);
    // Roll-up (or unroll) for a double click at row y; true when y is in the caption.
    bool RollUp(int y);

    // --- State ---
    Rect WindowRect() const { return m_rect; }
    NativeWindow* Native() const { return m_native.get(); }
    bool IsVisibleFlag() const { return m_visible; }
    void SetVisibleFlag(bool visible) { m_visible = visible; }
    bool IsOpened() const { return m_opened; }
    void SetOpened(bool opened) { m_opened = opened; }
    bool IsInactive() const { return m_inactive; }
    bool IsClosed() const { return m_closed; }
    bool IsInitialised() const { return m_native != nullptr; }
    GlueFlags& Glue() { return m_glue; }
    const GlueFlags& Glue() const { return m_glue; }
    bool IsResizable() const { return m_resizable; }
    void SetResizable(bool resizable) { m_resizable = resizable; }
    bool IsDragging() const { return m_dragging; }
    bool IsResizing() const { return m_resizing; }
    int CaptionHeight() const { return m_caption_height; }
    bool IsRolledUp() const { return m_caption_height != 0 && m_rect.Height() == m_caption_height; }
    int FrameColour() const { return m_frame_colour; }
    int TimerId() const { return m_timer_id; }
    ClpImage* CornerPicture() const { return m_corner; }
    SkinButton* CloseButton() const { return m_close_button; }
    ClpImage* FramePicture() const { return m_frame; }
    // Text that the tooltip shows while the pointer is on no control; a new
    // text reaches it at the next move or periodic hover check.
    // A changed text wakes the window, which then looks under the pointer.
    void SetWindowToolTipText(std::string text);
    const std::string& ShownToolTipText() const { return m_tooltip_text; }
    ToolTip* WindowToolTip() const { return m_tooltip.get(); }

    // Mouse capture of the native window (buttons take it while pressed).
    void CaptureMouse();
    void ReleaseMouse();

    // --- Process-wide ---
    static const std::vector<SkinnedWindow*>& AllWindows();
    static const std::vector<SkinnedWindow*>& ShownWindows();
    static SkinnedWindow* MainWindow();
    static void SetMainWindow(SkinnedWindow* window);
    bool IsMainWindow() const { return MainWindow() == this; }

protected:
    // The native window's client area and the stage take this rectangle.
    void PlaceNative(const Rect& rect);

private:
    void OnTimer();
    // Ticks at the full pace again, as after input, when something changed
    // without any input.
    void WakeTimer();
    void OnKeyDown(const WindowEvent& event);
    void OnMouseEvent(const WindowEvent& event);
    void OnDoubleClick(int x, int y);
    void OnWheel(const WindowEvent& event);
    void DragTo(Point screen);
    // The top-left corner nearest to `top_left` at which a window of this size
    // stands over no edge of the screen by more than SCREEN_MARGIN (a window
    // larger than the screen keeps its top-left part on it).
    Point KeptOnScreen(Point top_left, int width, int height) const;
    void ResizeTowards(Point screen);
    bool IsOverCorner(int x, int y) const;
    void BuildNinePartFrame(int width, int height);
    void ReplaceFrame(std::unique_ptr<ClpImage> frame);
    void PlaceCornerAndCloseButton();
    bool SharesTopLeftWithAnother() const;
    // The place of a reopened panel that is not connected to the main window.
    void PlaceUnderLowestWindow(WindowStateRecord& record, Point corner);
    void JoinShownList();
    void LeaveLists();
    void SetCursorShape(CursorShape shape);

    std::unique_ptr<NativeWindow> m_native;
    std::unique_ptr<ToolTip> m_tooltip;
    Rect m_rect;
    bool m_visible = false;
    bool m_opened = false;
    bool m_inactive = false;
    bool m_closed = false;
    GlueFlags m_glue;
    bool m_resizable = false;
    bool m_dragging = false;
    bool m_resizing = false;
    Point m_drag_origin;
    Point m_pointer_screen;
    bool m_pointer_screen_known = false;
    int m_caption_height = 0;
    int m_frame_colour = 0;
    std::unique_ptr<ClpImage> m_background;
    ClpImage* m_frame = nullptr;
    ClpImage* m_corner = nullptr;
    SkinButton* m_close_button = nullptr;
    int m_timer_id = 0;
    std::uint64_t m_last_tick = 0;
    Size m_screen;
    std::string m_tooltip_text;
    std::string m_window_tooltip_text;
    int m_hover_time = 0;
    bool m_right_click_handled = false;
    CursorShape m_cursor = CursorShape::Arrow;
    CursorShape m_previous_cursor = CursorShape::Arrow;
    bool m_corner_cursor_shown = false;
    int m_rollup_height_fallback = 0;
};

} // namespace orvela
