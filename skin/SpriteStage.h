#pragma once
// The compositor and input dispatcher of one window: it owns the display list of
// pictures (drawn in order, larger z first after SortByDepth), the controls among
// them, the back buffer and the dirty rectangles. Tick moves and animates the
// pictures; Redraw composes only what changed and presents those rectangles to the
// native window. It does not own the window, and knows nothing of skins.

#include "skin/ClpImage.h"
#include "skin/DirtyRectSet.h"
#include "skin/StageControl.h"
#include "skin/Surface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvela {

class NativeWindow;

class SpriteStage {
public:
    SpriteStage() = default;
    SpriteStage(const SpriteStage&) = delete;
    SpriteStage& operator=(const SpriteStage&) = delete;
    virtual ~SpriteStage();

    // Removal hands the picture back when destroy is false (null when not found).
    virtual std::unique_ptr<ClpImage> RemoveControl(StageControl* control, bool destroy);
    // Marks its last drawn and current areas dirty; also drops it from the controls.
    virtual std::unique_ptr<ClpImage> RemoveSprite(ClpImage* picture, bool destroy);
    virtual std::vector<std::unique_ptr<ClpImage>> RemoveAll(bool destroy);
    // Removes every picture whose lifetime is 0, keeping the others in order.
    virtual std::vector<std::unique_ptr<ClpImage>> PurgeEnded(bool destroy);

    // Coordinates are window coordinates; controls get them minus the input offset.
    virtual StageControl* DispatchHover(int x, int y);
    virtual StageControl* DispatchMouseDown(int x, int y);
    virtual StageControl* DispatchMouseUp(int x, int y);
    virtual bool DispatchKey(int key_code, int modifiers);
    virtual void DispatchChar(int character, int modifiers);

    // A control whose content changed calls this on the stage that holds it.
    virtual void OnControlChanged(StageControl* control);
    virtual void OnControlClicked(StageControl* control);

    // Both refuse (and discard) a picture without frames or sequences and return
    // null; otherwise they return the picture, now owned by the stage.
    virtual StageControl* AddControl(std::unique_ptr<StageControl> control);
    virtual ClpImage* AddSprite(std::unique_ptr<ClpImage> picture);

    // Moves (by path or velocity), animates and retires ended pictures.
    virtual void Tick(int elapsed_ms);
    // When a tick will next have something to move, animate or draw (see Deadline.h).
    int MillisecondsToNextChange() const;
    // Runs before an ended picture is removed.
    virtual void OnSpriteEnded(ClpImage* picture);
    virtual void OnWaypoint(ClpImage* picture, const Waypoint& waypoint);
    virtual void OnPathEnd(ClpImage* picture, const Waypoint& waypoint);
    virtual void OnHoverText(const std::string& text);

    // Run when the window's activation changes: the first focused control is
    // told again that it has the focus.
    void ApplyFocusRule();

    // Replaces the back buffer by a new one of this size, cleared to white; the
    // whole new area is dirty.
    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SortByDepth();
    void Invalidate(const Rect& area) { m_dirty.Add(area); }
    // Compares every picture with its redraw record and marks what changed dirty;
    // the first step of Redraw.
    void DetectChanges();
    // Composes the dirty rectangles and presents them to the device (composes
    // only, without one). Returns whether anything was copied.
    bool Redraw(NativeWindow* device);
    // Draws every visible picture over the back buffer without clearing it and
    // presents the area (the whole buffer without one).
    void FullPaint(NativeWindow* device, const std::optional<Rect>& area = std::nullopt);

    int BackgroundColor() const { return m_background_colour; }
    void SetBackgroundColor(int colour) { m_background_colour = colour & 0xFFFFFF; }
    void SetInputOffset(int x, int y) {
        m_input_offset_x = x;
        m_input_offset_y = y;
    }
    bool IsPressed() const { return m_pressed; }

    Surface& BackBuffer() { return m_back_buffer; }
    const Surface& BackBuffer() const { return m_back_buffer; }
    const DirtyRectSet& DirtyRects() const { return m_dirty; }
    const std::vector<std::unique_ptr<ClpImage>>& Pictures() const { return m_pictures; }
    const std::vector<StageControl*>& Controls() const { return m_controls; }
    // Where the picture's shown surface lands now (window coordinates).
    static Rect CurrentRect(const ClpImage& picture);

private:
    std::ptrdiff_t IndexOf(const ClpImage* picture) const;
    void DetectChange(ClpImage& picture);
    void DrawPicture(const ClpImage& picture, const Rect& clip);
    // Returns whether the picture is still on the stage after the hooks ran.
    bool StepAlongPath(ClpImage& picture);
    void Present(NativeWindow& device, const std::vector<Rect>& rects);

    std::vector<std::unique_ptr<ClpImage>> m_pictures;
    std::vector<StageControl*> m_controls;
    DirtyRectSet m_dirty;
    std::vector<Rect> m_present;
    int m_width = 0;
    int m_height = 0;
    Surface m_back_buffer;
    int m_background_colour = 0;
    int m_input_offset_x = 0;
    int m_input_offset_y = 0;
    bool m_pressed = false;
};

} // namespace orvela
