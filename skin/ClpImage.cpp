/*
 * Builds an animated picture from a clip file and plays it, as a node that holds frames of its own
 * or child sequences. Loading turns each stored frame into a surface, and sizes grow from the
 * frame up through the parents. Ticks go down to the current sequence, whose current frame decides
 * by its action what follows once its time is up. Jumps to another sequence, signals and ends go
 * back up through the parent pointer. A child takes over its parent's stopped flag before an
 * action and hands it back afterwards, so a stop holds for the sibling sequences too.
 */
#include "skin/ClpImage.h"

#include "storage/ClpFile.h"

#include <algorithm>

namespace orvela {

namespace {

Surface SurfaceOfFrame(const ClpFrame& frame) {
    const ClpImageRecord& image = frame.image;
    Surface surface = Surface::FromStore(image.store, image.store_x, image.width, image.height,
                                         image.has_transparency);
    surface.SetOffset(frame.x_offset, frame.y_offset);
    // Only the low 24 bits count: 0x12FF00FF gives 0xFF00FF, and the key is never negative.
    surface.SetColorKey(static_cast<int>(frame.colour_key & 0xFFFFFF));
    surface.SetPlayback(frame.action, frame.target_frame, frame.target_sequence);
    return surface;
}

} // namespace

ClpImage::~ClpImage() = default;

// --- Content ----------------------------------------------------------------

bool ClpImage::Load(const std::string& path) {
    const std::optional<ClpFile> file = LoadClpFile(path);
    if (!file) {
        // A failed load leaves the picture empty instead of showing the previous one.
        Clear();
        return false;
    }
    Adopt(*file);
    return true;
}

void ClpImage::Adopt(const ClpFile& file) {
    Clear();
    if (file.HasChildSequences()) {
        for (const ClpSequence& sequence : file.sequences) {
            ClpImage& child = AddSequence();
            for (const ClpFrame& frame : sequence.frames)
                child.AddFrame(SurfaceOfFrame(frame));
        }
        return;
    }
    // Without child sequences the frames are joined in file order: sequences of 3 and 2 frames
    // become frames 0 to 4 of this picture.
    for (const ClpSequence& sequence : file.sequences)
        for (const ClpFrame& frame : sequence.frames)
            AddFrame(SurfaceOfFrame(frame));
}

// Copies frames and sequences only, and playback starts at frame 0. The source must not lie inside
// this picture, because Clear destroys the children before anything is copied.
void ClpImage::CopyFrom(const ClpImage& other) {
    if (&other == this)
        return;
    Clear();
    for (const auto& frame : other.m_frames)
        AddFrame(*frame);
    for (const auto& sequence : other.m_sequences)
        AddSequence().CopyFrom(*sequence);
}

// Frees all frames and child sequences, so pointers and references to them obtained earlier end
// here. Position, lifetime and the parent link stay.
void ClpImage::Clear() {
    m_frames.clear();
    m_sequences.clear();
    m_current_frame = 0;
    m_current_sequence = 0;
    m_width = 0;
    m_height = 0;
    m_elapsed = 0;
    m_stopped = false;
}

void ClpImage::SetPosition(double x, double y, double z) {
    m_x = x;
    m_y = y;
    m_z = z;
}

void ClpImage::AddFrame(const Surface& surface) {
    // Each surface is allocated separately, so a pointer returned by Frame stays valid while more
    // frames are added.
    m_frames.push_back(std::make_unique<Surface>(surface));
    GrowTo(surface.Width(), surface.Height());
}

ClpImage& ClpImage::AddSequence() {
    m_sequences.push_back(std::make_unique<ClpImage>());
    m_sequences.back()->m_parent = this;
    return *m_sequences.back();
}

// The size is the largest width and the largest height seen, not those of one frame: 40x10 and
// 20x30 give 40x30. It never shrinks before Clear.
void ClpImage::GrowTo(int width, int height) {
    m_width = std::max(m_width, width);
    m_height = std::max(m_height, height);
    if (m_parent)
        m_parent->GrowTo(width, height);
}

void ClpImage::SetFrameParams(int action, int target_frame, int target_sequence, int frame_index,
                              int sequence_index) {
    if (!m_sequences.empty()) {
        if (sequence_index < 0 || sequence_index >= SequenceCount())
            sequence_index = 0;
        m_sequences[static_cast<std::size_t>(sequence_index)]->SetFrameParams(
            action, target_frame, target_sequence, frame_index, -1);
        return;
    }
    if (m_frames.empty())
        return;
    // An index out of range means the last frame, so -1 addresses the frame added last: index 4 of
    // 5.
    if (frame_index < 0 || frame_index >= static_cast<int>(m_frames.size()))
        frame_index = static_cast<int>(m_frames.size()) - 1;
    m_frames[static_cast<std::size_t>(frame_index)]->SetPlayback(action, target_frame,
                                                                 target_sequence);
}

int ClpImage::FrameCount() const {
    if (!m_frames.empty() || m_sequences.empty())
        return static_cast<int>(m_frames.size());
    return m_sequences[static_cast<std::size_t>(m_current_sequence)]->FrameCount();
}

// Looks at this node's own frames only. FrameCount falls through to the current sequence, so a
// picture made of sequences can report frames and still return null here.
Surface* ClpImage::Frame(int index) {
    if (index < 0 || index >= static_cast<int>(m_frames.size()))
        return nullptr;
    return m_frames[static_cast<std::size_t>(index)].get();
}

const Surface* ClpImage::Frame(int index) const {
    return const_cast<ClpImage*>(this)->Frame(index);
}

ClpImage* ClpImage::Sequence(int index) {
    if (index < 0 || index >= SequenceCount())
        return nullptr;
    return m_sequences[static_cast<std::size_t>(index)].get();
}

const ClpImage* ClpImage::Sequence(int index) const {
    return const_cast<ClpImage*>(this)->Sequence(index);
}

int ClpImage::CurrentFrame() const {
    if (!m_frames.empty() || m_sequences.empty())
        return m_current_frame;
    return m_sequences[static_cast<std::size_t>(m_current_sequence)]->CurrentFrame();
}

const Surface* ClpImage::ShownSurface() const {
    if (!m_frames.empty())
        return m_frames[static_cast<std::size_t>(m_current_frame)].get();
    if (!m_sequences.empty())
        return m_sequences[static_cast<std::size_t>(m_current_sequence)]->ShownSurface();
    return nullptr;
}

// Packs both positions into one number: sequence 2, frame 5 gives 2005. It is unambiguous while a
// sequence has at most 1000 frames.
int ClpImage::StateNumber() const {
    if (!m_frames.empty() || m_sequences.empty())
        return m_current_frame;
    return m_current_sequence * 1000 + CurrentFrame();
}

// --- Playback ---------------------------------------------------------------

void ClpImage::SetFrame(int frame, int sequence) {
    if (!m_frames.empty()) {
        m_elapsed = 0;
        // Going past the end wraps to the start, which makes ACTION_NEXT loop: after frame 3 of 4,
        // index 4 becomes 0.
        if (frame < 0 || frame >= static_cast<int>(m_frames.size()))
            frame = 0;
        m_current_frame = frame;
        OnFrameChanged();
        if (m_callback)
            m_callback(*this);
        if (m_parent)
            m_parent->OnFrameChanged();
        return;
    }
    if (m_sequences.empty())
        return;
    // -1 keeps the current sequence; any other number out of range selects the first.
    if (sequence != -1)
        m_current_sequence = (sequence < 0 || sequence >= SequenceCount()) ? 0 : sequence;
    m_sequences[static_cast<std::size_t>(m_current_sequence)]->SetFrame(frame, -1);
    OnFrameChanged();
}

void ClpImage::Tick(int elapsed_ms) {
    // The countdown stops at 0 (30 ms left and 50 elapsed give 0) and calls no hook by itself.
    if (m_lifetime > 0)
        m_lifetime = std::max(0, m_lifetime - elapsed_ms);
    if (!m_sequences.empty()) {
        m_sequences[static_cast<std::size_t>(m_current_sequence)]->Tick(elapsed_ms);
        return;
    }
    if (m_bounds.on && IsOutsideBounds()) {
        m_lifetime = 0;
        OnEnd();
    }
    m_elapsed += elapsed_ms;
    if (m_elapsed < m_frame_duration)
        return;
    // The parent's flag is the one that counts; the copy here may be out of date if a sibling ran
    // last.
    if (m_parent)
        m_stopped = m_parent->m_stopped;
    if (!m_frames.empty())
        RunFrameAction(*m_frames[static_cast<std::size_t>(m_current_frame)]);
    if (m_parent)
        m_parent->m_stopped = m_stopped;
    // Time beyond the duration is dropped and one tick runs at most one action: with 100 ms and
    // ticks of 40, the action runs at 120 and counting restarts from 0.
    m_elapsed = 0;
}

int ClpImage::MillisecondsToNextChange() const {
    if (m_movable && (!m_path.empty() || m_vx != 0.0 || m_vy != 0.0 || m_vz != 0.0))
        return 0;
    // A running lifetime changes nothing until it ends.
    const int end = m_lifetime > 0 ? m_lifetime : NO_DEADLINE;
    if (!m_sequences.empty())
        return SoonerDeadline(
            end,
            m_sequences[static_cast<std::size_t>(m_current_sequence)]->MillisecondsToNextChange());
    if (m_bounds.on && IsOutsideBounds())
        return 0;
    // A frame whose action would do nothing sets no deadline, so a single still frame leaves only
    // the lifetime to wait for.
    if (FrameActionActs())
        return SoonerDeadline(end, RemainingTime(m_frame_duration, m_elapsed));
    return end;
}

// Tells whether the current frame's action would have an effect. An action added to RunFrameAction
// needs a case here as well, or the default reports that nothing is due.
bool ClpImage::FrameActionActs() const {
    if (m_frames.empty())
        return false;
    // Read from the parent, since Tick refreshes the child's own flag only just before an action
    // runs.
    const bool stopped = m_parent ? m_parent->m_stopped : m_stopped;
    switch (m_frames[static_cast<std::size_t>(m_current_frame)]->Action()) {
    case ACTION_NEXT:
        return !stopped && m_frames.size() >= 2;
    case ACTION_STOP:
    case ACTION_JUMP:
    case ACTION_JUMP_AND_STOP:
        return !stopped;
    // These two act even when playback is stopped.
    case ACTION_END:
    case ACTION_SIGNAL:
        return true;
    default:
        return false;
    }
}

void ClpImage::RunFrameAction(const Surface& frame) {
    const int target_frame = frame.TargetFrame();
    const int target_sequence = frame.TargetSequence();
    const auto next_frame = [this] {
        if (!m_stopped && m_frames.size() >= 2)
            SetFrame(m_current_frame + 1, -1);
    };
    switch (frame.Action()) {
    case ACTION_NEXT:
        next_frame();
        break;
    case ACTION_STOP:
        m_stopped = true;
        break;
    case ACTION_END:
        End();
        break;
    case ACTION_JUMP:
        if (m_stopped)
            break;
        // Target sequence -1 stays within this sequence. Otherwise the parent switches: frame 2,
        // sequence 1 makes sequence 1 current and shows its frame 2.
        if (m_parent && target_sequence != -1)
            m_parent->SetFrame(target_frame, target_sequence);
        else
            SetFrame(target_frame, -1);
        break;
    case ACTION_JUMP_AND_STOP:
        if (m_parent && target_sequence != 1000)
            m_parent->SetFrame(target_frame, target_sequence);
        else
            SetFrame(target_frame, -1);
        m_stopped = true;
        break;
    // Here the target numbers are not a position but the two arguments of the signal; playback
    // then moves on as for ACTION_NEXT.
    case ACTION_SIGNAL:
        (m_parent ? m_parent : this)->OnSignal(target_frame, target_sequence);
        next_frame();
        break;
    default:
        break;
    }
}

// The stage removes the top-level picture, so the end reaches the parent too:
// a child's lifetime alone is never looked at.
void ClpImage::End() {
    m_lifetime = 0;
    if (m_parent) {
        m_parent->m_lifetime = 0;
        m_parent->OnEnd();
    } else {
        OnEnd();
    }
}

// True as soon as any part sticks out; touching the edge is still inside. With right at 100 and a
// width of 40, x = 60 is inside and x = 61 is not.
bool ClpImage::IsOutsideBounds() const {
    return m_x < m_bounds.left || m_x + m_width > m_bounds.right || m_y < m_bounds.top ||
           m_y + m_height > m_bounds.bottom;
}

// --- Hooks: nothing in the base class ---------------------------------------

void ClpImage::OnWaypoint(const Waypoint&) {}
void ClpImage::OnPathEnd(const Waypoint&) {}
void ClpImage::OnSignal(int, int) {}
void ClpImage::OnEnd() {}
void ClpImage::OnFrameChanged() {}

} // namespace orvela
