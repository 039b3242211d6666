#pragma once
// A positioned, animated picture element: frames (surfaces it owns) or child
// sequences of frames, the current frame, position, velocity, depth, lifetime,
// bounds and a path of waypoints, and the playback of frame actions on Tick.
// It does not draw itself: a SpriteStage composes it and moves it along its path;
// the stage keeps its redraw record here. Buttons and game pieces derive from it.

#include "skin/Deadline.h"
#include "skin/Surface.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvela {

struct ClpFile;

// A point of a picture's path; the spare value is carried for derived classes.
struct Waypoint {
    double x = 0.0;
    double y = 0.0;
    double spare = 0.0;
    double speed = 0.0;
};

// Left, right, top, bottom; a picture whose rectangle leaves them ends.
struct PictureBounds {
    bool on = false;
    double left = -1.0;
    double right = -1.0;
    double top = -1.0;
    double bottom = -1.0;
};

// What the stage drew last time for a picture (window coordinates).
struct RedrawRecord {
    Rect rect;
    int state = -1;
    bool visible = false;
    bool force_redraw = true;
};

class ClpImage {
public:
    // Frame actions run when a frame's time is up.
    static constexpr int ACTION_NEXT = 0;
    static constexpr int ACTION_STOP = 1;
    static constexpr int ACTION_END = 2;
    static constexpr int ACTION_JUMP = 3;
    static constexpr int ACTION_JUMP_AND_STOP = 4;
    static constexpr int ACTION_SIGNAL = 5;
    static constexpr int UNLIMITED_LIFETIME = -1;

    ClpImage() = default;
    ClpImage(const ClpImage&) = delete;
    ClpImage& operator=(const ClpImage&) = delete;
    virtual ~ClpImage();

    // Replaces the content by the frames of a ".clp" file; false on any failure,
    // after which the picture is empty and must not be shown.
    virtual bool Load(const std::string& path);
    // Replaces the content by the frames and sequences of another picture; the
    // surfaces share its pixel stores.
    virtual void CopyFrom(const ClpImage& other);
    virtual void OnWaypoint(const Waypoint& waypoint);
    virtual void OnPathEnd(const Waypoint& waypoint);
    virtual void OnSignal(int target_frame, int target_sequence);
    virtual void OnEnd();
    // Runs the lifetime, bounds and frame-action playback for dt milliseconds.
    virtual void Tick(int elapsed_ms);
    // When Tick will next change what the picture shows or does (see Deadline.h).
    virtual int MillisecondsToNextChange() const;
    virtual void OnFrameChanged();

    // Adopts decoded file content: its pixel stores are shared, never copied.
    void Adopt(const ClpFile& file);
    // Removes frames and sequences and returns playback state to its defaults.
    void Clear();

    void SetPosition(double x, double y, double z);
    void AddFrame(const Surface& surface);
    ClpImage& AddSequence();
    // Stores playback fields on a frame; an out-of-range frame index names the
    // last frame; on a picture with sequences it applies to the named sequence
    // (out of range: sequence 0).
    void SetFrameParams(int action, int target_frame, int target_sequence, int frame_index,
                        int sequence_index);
    void SetFrame(int frame, int sequence);

    // --- Content ---
    bool HasContent() const { return !m_frames.empty() || !m_sequences.empty(); }
    int FrameCount() const;
    int SequenceCount() const { return static_cast<int>(m_sequences.size()); }
    // The frame's surface; null when out of range.
    Surface* Frame(int index);
    const Surface* Frame(int index) const;
    ClpImage* Sequence(int index);
    const ClpImage* Sequence(int index) const;
    ClpImage* Parent() const { return m_parent; }
    // The current frame (of the current sequence for a picture with sequences).
    int CurrentFrame() const;
    int CurrentSequence() const { return m_current_sequence; }
    // The surface of the current frame (of the current sequence); null when empty.
    const Surface* ShownSurface() const;
    Surface* ShownSurface() { return const_cast<Surface*>(std::as_const(*this).ShownSurface()); }
    // Current frame, or current sequence * 1000 + its frame with sequences.
    int StateNumber() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // --- Placement and motion ---
    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Z() const { return m_z; }
    double VelocityX() const { return m_vx; }
    double VelocityY() const { return m_vy; }
    double VelocityZ() const { return m_vz; }
    void SetVelocity(double vx, double vy, double vz = 0.0) {
        m_vx = vx;
        m_vy = vy;
        m_vz = vz;
    }
    bool IsMovable() const { return m_movable; }
    void SetMovable(bool movable) { m_movable = movable; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsSmooth() const { return m_smooth; }
    void SetSmooth(bool smooth) { m_smooth = smooth; }
    std::deque<Waypoint>& Path() { return m_path; }
    const std::deque<Waypoint>& Path() const { return m_path; }
    void AddWaypoint(double x, double y, double speed, double spare = 0.0) {
        m_path.push_back(Waypoint{x, y, spare, speed});
    }

    // --- Playback ---
    int FrameDuration() const { return m_frame_duration; }
    void SetFrameDuration(int milliseconds) { m_frame_duration = milliseconds; }
    int Elapsed() const { return m_elapsed; }
    bool IsStopped() const { return m_stopped; }
    void SetStopped(bool stopped) { m_stopped = stopped; }
    int Lifetime() const { return m_lifetime; }
    void SetLifetime(int milliseconds) { m_lifetime = milliseconds; }
    const PictureBounds& Bounds() const { return m_bounds; }
    void SetBounds(double left, double right, double top, double bottom) {
        m_bounds = PictureBounds{true, left, right, top, bottom};
    }
    void ClearBounds() { m_bounds = PictureBounds{}; }
    // Runs after every frame change, after OnFrameChanged.
    void SetFrameCallback(std::function<void(ClpImage&)> callback) {
        m_callback = std::move(callback);
    }

    // Kept by the stage that shows the picture.
    RedrawRecord& Redraw() { return m_redraw; }
    const RedrawRecord& Redraw() const { return m_redraw; }

private:
    void GrowTo(int width, int height);
    void RunFrameAction(const Surface& frame);
    void End();
    bool IsOutsideBounds() const;
    // Whether the current frame's action will change anything when it next runs.
    bool FrameActionActs() const;

    std::vector<std::unique_ptr<Surface>> m_frames;
    std::vector<std::unique_ptr<ClpImage>> m_sequences;
    ClpImage* m_parent = nullptr;
    int m_current_frame = 0;
    int m_current_sequence = 0;
    int m_width = 0;
    int m_height = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    double m_vx = 0.0;
    double m_vy = 0.0;
    double m_vz = 0.0;
    bool m_movable = true;
    bool m_visible = true;
    bool m_smooth = false;
    int m_frame_duration = 100;
    int m_elapsed = 0;
    bool m_stopped = false;
    int m_lifetime = UNLIMITED_LIFETIME;
    PictureBounds m_bounds;
    std::deque<Waypoint> m_path;
    std::function<void(ClpImage&)> m_callback;
    RedrawRecord m_redraw;
};

} // namespace orvela
