/*
 * Owns a list of pictures, composes them into a back buffer and presents the changed areas to a
 * window. Tick moves the pictures and removes those whose lifetime has run out; Redraw compares
 * each with its redraw record, collects dirty rectangles and repaints them in list order, so later
 * entries cover earlier ones. m_controls holds raw pointers to those members of m_pictures that
 * take input, so a removal has to update both lists. Hooks may remove pictures, which is why
 * IndexOf is asked about a pointer in several places before it is used again.
 */
#include "skin/SpriteStage.h"

#include "platform/NativeWindow.h"

#include <algorithm>
#include <cmath>

namespace orvela {

namespace {

// Integer part of a coordinate; a value that is not a number or lies beyond any
// window counts as far outside, never as undefined behaviour.
int WholePart(double value, bool floor) {
    // The limit leaves room in an int for adding a surface's offset and size afterwards.
    constexpr double LIMIT = 1e9;
    if (!std::isfinite(value))
        return static_cast<int>(LIMIT);
    value = std::clamp(value, -LIMIT, LIMIT);
    // The two modes differ only below zero: -0.5 gives -1 with floor and 0 without.
    return static_cast<int>(floor ? std::floor(value) : value);
}

int Sign(double value) {
    return (value > 0.0) - (value < 0.0);
}

} // namespace

SpriteStage::~SpriteStage() = default;

// --- Display list -----------------------------------------------------------

std::ptrdiff_t SpriteStage::IndexOf(const ClpImage* picture) const {
    // Only addresses are compared and the picture is not dereferenced, so the question may be
    // asked about one that has already been destroyed.
    for (std::size_t index = 0; index < m_pictures.size(); ++index)
        if (m_pictures[index].get() == picture)
            return static_cast<std::ptrdiff_t>(index);
    return -1;
}

ClpImage* SpriteStage::AddSprite(std::unique_ptr<ClpImage> picture) {
    // A rejected picture is destroyed on return, because the stage has taken ownership by then.
    if (!picture || !picture->HasContent())
        return nullptr;
    // A fresh record has force_redraw set, so the next Redraw paints the picture even if it was
    // shown unchanged on a stage before.
    picture->Redraw() = RedrawRecord{};
    m_pictures.push_back(std::move(picture));
    return m_pictures.back().get();
}

StageControl* SpriteStage::AddControl(std::unique_ptr<StageControl> control) {
    // The pointer is taken before the move empties control, and is registered only once AddSprite
    // has accepted the picture; otherwise m_controls would keep a dangling entry.
    StageControl* raw = control.get();
    if (!AddSprite(std::move(control)))
        return nullptr;
    m_controls.push_back(raw);
    return raw;
}

std::unique_ptr<ClpImage> SpriteStage::RemoveSprite(ClpImage* picture, bool destroy) {
    const std::ptrdiff_t index = IndexOf(picture);
    if (index < 0)
        return nullptr;
    // The picture may have moved since it was last drawn, so both the area it still covers on
    // screen and its current one are repainted.
    if (picture->Redraw().visible)
        Invalidate(picture->Redraw().rect);
    Invalidate(CurrentRect(*picture));
    // This must come before the picture can be destroyed, or input would be dispatched to a dead
    // control.
    std::erase(m_controls, picture);
    std::unique_ptr<ClpImage> removed = std::move(m_pictures[static_cast<std::size_t>(index)]);
    m_pictures.erase(m_pictures.begin() + index);
    removed->Redraw() = RedrawRecord{};
    // Null is returned both for an unknown picture and for a destroyed one, so callers cannot tell
    // the two apart.
    if (destroy)
        return nullptr;
    return removed;
}

std::unique_ptr<ClpImage> SpriteStage::RemoveControl(StageControl* control, bool destroy) {
    return RemoveSprite(control, destroy);
}

std::vector<std::unique_ptr<ClpImage>> SpriteStage::RemoveAll(bool destroy) {
    for (const auto& picture : m_pictures)
        if (picture->Redraw().visible)
            Invalidate(picture->Redraw().rect);
    m_controls.clear();
    std::vector<std::unique_ptr<ClpImage>> removed = std::move(m_pictures);
    m_pictures.clear();
    if (destroy)
        removed.clear();
    return removed;
}

std::vector<std::unique_ptr<ClpImage>> SpriteStage::PurgeEnded(bool destroy) {
    std::vector<std::unique_ptr<ClpImage>> removed;
    // After a removal the next picture slides into the same index, so the index advances only past
    // pictures that stay. With destroy set, the pictures are gone and the returned list is empty.
    for (std::size_t index = 0; index < m_pictures.size();) {
        ClpImage* picture = m_pictures[index].get();
        if (picture->Lifetime() != 0) {
            ++index;
            continue;
        }
        std::unique_ptr<ClpImage> taken = RemoveSprite(picture, destroy);
        if (taken)
            removed.push_back(std::move(taken));
    }
    return removed;
}

void SpriteStage::SortByDepth() {
    // Larger Z goes first and is therefore painted further back. The sort is stable, so pictures
    // of equal depth keep their order. New pictures are appended on top whatever their Z until
    // this runs again.
    std::stable_sort(m_pictures.begin(), m_pictures.end(),
                     [](const auto& a, const auto& b) { return a->Z() > b->Z(); });
}

// --- Composition ------------------------------------------------------------

void SpriteStage::SetSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_back_buffer = Surface{};
    m_back_buffer.Create(m_width, m_height, Surface::WHITE);
    // The new buffer holds none of the pictures, so everything has to be composed again.
    Invalidate(Rect{0, 0, m_width, m_height});
}

// A smoothly drawn picture lands at the floor of its position and bleeds one
// column and row further; the others at the integer part.
Rect SpriteStage::CurrentRect(const ClpImage& picture) {
    const Surface* surface = picture.ShownSurface();
    if (!surface)
        return Rect{};
    if (picture.IsSmooth())
        return Rect::FromSize(WholePart(picture.X() + surface->XOffset(), true),
                              WholePart(picture.Y() + surface->YOffset(), true),
                              surface->Width() + 1, surface->Height() + 1);
    return Rect::FromSize(WholePart(picture.X(), false) + surface->XOffset(),
                          WholePart(picture.Y(), false) + surface->YOffset(), surface->Width(),
                          surface->Height());
}

void SpriteStage::DetectChange(ClpImage& picture) {
    RedrawRecord& record = picture.Redraw();
    const Rect rect = CurrentRect(picture);
    const int state = picture.StateNumber();
    const bool visible = picture.IsVisible();
    // A smooth picture is repainted on every pass, since a move from x 10.2 to 10.6 changes its
    // pixels but not its whole-number rectangle.
    if (rect != record.rect || state != record.state || visible != record.visible ||
        record.force_redraw || picture.IsSmooth()) {
        // The old area is repainted to erase the picture from where it was drawn last.
        if (record.visible)
            Invalidate(record.rect);
        Invalidate(rect);
    }
    record = RedrawRecord{rect, state, visible, false};
}

void SpriteStage::DrawPicture(const ClpImage& picture, const Rect& clip) {
    const Surface* surface = picture.ShownSurface();
    if (!surface)
        return;
    // The position comes from the redraw record, so the record must be brought up to date before
    // this is called. The clip is shifted into the picture's own coordinates: a clip starting at
    // 50 for a picture at 40 starts at 10.
    const Rect& at = picture.Redraw().rect;
    if (picture.IsSmooth()) {
        m_back_buffer.DrawSmooth(*surface, picture.X() + surface->XOffset(),
                                 picture.Y() + surface->YOffset(),
                                 Translated(clip, -at.left, -at.top));
    } else {
        m_back_buffer.Draw(*surface, at.left, at.top, Translated(clip, -at.left, -at.top));
    }
}

void SpriteStage::DetectChanges() {
    for (const auto& picture : m_pictures)
        DetectChange(*picture);
}

bool SpriteStage::Redraw(NativeWindow* device) {
    if (m_back_buffer.IsEmpty())
        return false;
    // Changes are detected before the dirty set is examined, because this is what adds the areas
    // of moved or altered pictures to it.
    DetectChanges();
    if (m_dirty.IsEmpty())
        return false;
    m_present.clear();
    const Rect bounds = m_back_buffer.Bounds();
    for (const Rect& dirty : m_dirty) {
        const Rect area = dirty.Intersected(bounds);
        if (area.IsEmpty())
            continue;
        // The background wipes the area first, then each visible picture that meets it is painted
        // again, clipped to it. Dirty rectangles do not overlap, so no pixel is composed twice in
        // one pass.
        m_back_buffer.FillRect(area, m_background_colour);
        for (const auto& picture : m_pictures)
            if (picture->IsVisible() && Intersects(picture->Redraw().rect, area))
                DrawPicture(*picture, area);
        m_present.push_back(area);
    }
    m_dirty.Clear();
    if (device && !m_present.empty())
        Present(*device, m_present);
    // True means some area was composed, even when there is no device to present it to.
    return !m_present.empty();
}

void SpriteStage::FullPaint(NativeWindow* device, const std::optional<Rect>& area) {
    const Rect bounds = m_back_buffer.Bounds();
    for (const auto& picture : m_pictures) {
        picture->Redraw() = RedrawRecord{CurrentRect(*picture), picture->StateNumber(),
                                         picture->IsVisible(), false};
        if (picture->IsVisible())
            DrawPicture(*picture, bounds);
    }
    const Rect painted = area ? area->Intersected(bounds) : bounds;
    if (device && !painted.IsEmpty())
        Present(*device, {painted});
}

void SpriteStage::Present(NativeWindow& device, const std::vector<Rect>& rects) {
    device.Present(std::as_const(m_back_buffer).View(), rects);
}

// --- Animation --------------------------------------------------------------

int SpriteStage::MillisecondsToNextChange() const {
    // Areas already waiting to be repainted are due at once, whatever the pictures report.
    if (!m_dirty.IsEmpty())
        return 0;
    int next = NO_DEADLINE;
    for (const auto& picture : m_pictures) {
        next = SoonerDeadline(next, picture->MillisecondsToNextChange());
        if (next == 0)
            break;
    }
    return next;
}

void SpriteStage::Tick(int elapsed_ms) {
    for (std::size_t index = 0; index < m_pictures.size();) {
        ClpImage* picture = m_pictures[index].get();
        // Movement comes before the picture's own Tick, so its bounds are checked at the new
        // position. Velocity and path speed are distances per call and are not scaled by
        // elapsed_ms. A path takes precedence over velocity, and a picture on a path keeps its Z.
        if (picture->IsMovable()) {
            if (!picture->Path().empty()) {
                if (!StepAlongPath(*picture))
                    continue; // a hook removed it; the next one took its index
            } else {
                picture->SetPosition(picture->X() + picture->VelocityX(),
                                     picture->Y() + picture->VelocityY(),
                                     picture->Z() + picture->VelocityZ());
            }
        }
        picture->Tick(elapsed_ms);
        // Only exactly 0 means ended; the unlimited lifetime is -1 and keeps the picture.
        if (picture->Lifetime() != 0) {
            ++index;
            continue;
        }
        OnSpriteEnded(picture);
        // OnSpriteEnded may already have removed the picture, so it is looked up before its own
        // hook runs. RemoveSprite does its own lookup and does nothing if the picture is gone.
        if (IndexOf(picture) >= 0)
            picture->OnEnd();
        RemoveSprite(picture, true);
        // Hooks may have removed earlier pictures too: resume at the first
        // index not yet visited.
        index = std::min(index, m_pictures.size());
    }
}

// E.g. from (0, 0) towards (0, 10) at speed 4: x is already there, so the step is
// (0.00001, 4); after two steps 2 remain, less than the next step, and the
// picture snaps onto (0, 10).
bool SpriteStage::StepAlongPath(ClpImage& picture) {
    // Copied, because pop_front destroys the waypoint before the hooks receive it.
    const Waypoint target = picture.Path().front();
    const double x = picture.X();
    const double y = picture.Y();
    const double speed = target.speed;
    double step_x = 0.0;
    double step_y = 0.0;
    if (std::fabs(target.x - x) < 0.00001) {
        step_x = 0.00001;
        step_y = Sign(target.y - y) * speed;
    } else if (std::fabs(target.y - y) < 0.00001) {
        step_y = 0.00001;
        step_x = Sign(target.x - x) * speed;
    } else {
        // Splits the speed along the slope k so that the step's length equals the speed. From (0,
        // 0) towards (30, 40) at speed 5, k is 4/3, step_x is sqrt(25 / (25/9)) = 3 and step_y is
        // 3 * 4/3 = 4.
        const double k = std::fabs((target.y - y) / (target.x - x));
        step_x = Sign(target.x - x) * std::sqrt(speed * speed / (k * k + 1.0));
        step_y = Sign(target.y - y) * std::fabs(step_x) * k;
    }
    // A step is taken only while it is shorter than what remains, both measured as the sum of the
    // x and y parts; otherwise the picture lands exactly on the waypoint instead of overshooting
    // it.
    if (std::fabs(step_x) + std::fabs(step_y) < std::fabs(x - target.x) + std::fabs(y - target.y)) {
        picture.SetPosition(x + step_x, y + step_y, picture.Z());
        return true;
    }
    picture.SetPosition(target.x, target.y, picture.Z());
    picture.Path().pop_front();
    if (!picture.Path().empty()) {
        picture.OnWaypoint(target);
        OnWaypoint(&picture, target);
    } else {
        picture.OnPathEnd(target);
        OnPathEnd(&picture, target);
        // With the path used up, the next Tick would move the picture by its velocity again, so x
        // and y are zeroed to let it rest at the end point. This also overrides an x or y velocity
        // set by the hooks.
        if (IndexOf(&picture) >= 0)
            picture.SetVelocity(0.0, 0.0, picture.VelocityZ());
    }
    return IndexOf(&picture) >= 0;
}

// --- Input ------------------------------------------------------------------

StageControl* SpriteStage::DispatchHover(int x, int y) {
    x -= m_input_offset_x;
    y -= m_input_offset_y;
    StageControl* hit = nullptr;
    // The loop does not stop at a hit: every visible control gets the chance to notice that the
    // pointer has left it, and the last one hit is returned.
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        StageControl* control = m_controls[index];
        if (!control->IsVisible())
            continue;
        if (control->HitHover(x, y, m_pressed)) {
            hit = control;
            // The flag limits the hover text to one report per visit; a miss clears it, so coming
            // back reports it again.
            if (!control->IsHoverReported()) {
                control->SetHoverReported(true);
                OnHoverText(control->ToolTip());
            }
        } else {
            control->SetHoverReported(false);
        }
    }
    return hit;
}

StageControl* SpriteStage::DispatchMouseDown(int x, int y) {
    m_pressed = true;
    x -= m_input_offset_x;
    y -= m_input_offset_y;
    for (StageControl* control : m_controls) {
        // The first control in list order that contains the point and accepts the press wins. If
        // none does, the focus stays where it was.
        if (!control->IsVisible() || !control->Contains(x, y) || !control->MouseDown(x, y))
            continue;
        // Focus is taken from the others before it is given, so two controls do not hold it
        // together. The copy keeps this loop valid if m_controls changes meanwhile.
        for (StageControl* other : std::vector<StageControl*>(m_controls))
            if (other->IsFocused())
                other->SetFocusState(false);
        control->SetFocusState(true);
        return control;
    }
    return nullptr;
}

StageControl* SpriteStage::DispatchMouseUp(int x, int y) {
    m_pressed = false;
    x -= m_input_offset_x;
    y -= m_input_offset_y;
    StageControl* result = nullptr;
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        StageControl* control = m_controls[index];
        // Controls are asked without a check of the point here; MouseUp receives the coordinates
        // and decides for itself.
        if (control->IsVisible() && control->MouseUp(x, y)) {
            result = control;
            if (control->IsClicked()) {
                // The flags are cleared before the hook runs, because the hook may destroy the
                // control, which must not be touched afterwards.
                control->SetClicked(false);
                control->SetPressed(false);
                OnControlClicked(control);
                return result;
            }
        }
        control->SetPressed(false);
    }
    return result;
}

bool SpriteStage::DispatchKey(int key_code, int modifiers) {
    constexpr int TAB = 9;
    const std::vector<StageControl*> controls = m_controls;
    // Tab drops the focus from every control and is reported as not handled.
    if (key_code == TAB) {
        for (StageControl* control : controls)
            if (control->IsFocused())
                control->SetFocusState(false);
        return false;
    }
    // A key handler may remove controls, so each pointer in the copy is looked up before it is
    // dereferenced. The first focused control that handles the key ends the search.
    for (StageControl* control : controls)
        if (IndexOf(control) >= 0 && control->IsFocused() && control->OnKey(key_code, modifiers))
            return true;
    return false;
}

void SpriteStage::DispatchChar(int character, int modifiers) {
    const std::vector<StageControl*> controls = m_controls;
    // Unlike a key, a character has no handled result and goes to each focused control still on
    // the stage.
    for (StageControl* control : controls)
        if (IndexOf(control) >= 0 && control->IsFocused())
            control->OnChar(character, modifiers);
}

void SpriteStage::ApplyFocusRule() {
    // Only the first focused control in list order has its focus state applied again; without one,
    // nothing happens.
    for (StageControl* control : m_controls) {
        if (control->IsFocused()) {
            control->SetFocusState(true);
            return;
        }
    }
}

// --- Hooks: nothing in the stage --------------------------------------------

void SpriteStage::OnControlChanged(StageControl*) {}
void SpriteStage::OnControlClicked(StageControl*) {}
void SpriteStage::OnSpriteEnded(ClpImage*) {}
void SpriteStage::OnWaypoint(ClpImage*, const Waypoint&) {}
void SpriteStage::OnPathEnd(ClpImage*, const Waypoint&) {}
void SpriteStage::OnHoverText(const std::string&) {}

} // namespace orvela
