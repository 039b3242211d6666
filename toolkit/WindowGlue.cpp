/*
 * Adjusts a window's proposed position against the other shown windows and works out which windows
 * travel with the main one. SnapToShownWindows uses Attach until both windows of a pair are glued,
 * then PullTogether, whose counters persist between calls. RecomputeGlue turns exact edge contact
 * into the flags that FollowMainWindow later reads, so those flags describe the rectangles as they
 * stood when it ran.
 */
#include "toolkit/WindowGlue.h"

#include "toolkit/SkinnedWindow.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace orvela {

namespace {

bool Near(int distance) {
    return std::abs(distance) <= ATTACH_DISTANCE;
}

// Strict, unlike Near: a distance of exactly SNAP_DISTANCE does not snap.
bool Snaps(int distance) {
    return std::abs(distance) < SNAP_DISTANCE;
}

bool Between(int value, int low, int high) {
    return value >= low && value <= high;
}

// The pull of glued windows: E = (L, T, R, B) holds W at its edges until the
// accumulated pull passes the limit.
void PullTogether(SkinnedWindow& window, int& x, int& y, int width, int height, const Rect& e) {
    // The counters outlive the call, so small moves add up. With e.left at 100 and a proposed x of
    // 103 inside the limit, pull.x grows by 3 and x returns to 100; a proposal of 98 would take 2
    // off again. Each test sees the x or y left by the one before it.
    PullCounters& pull = GluePull();
    if (Snaps(e.left - x)) {
        pull.x += x - e.left;
        x = e.left;
    }
    if (Snaps(e.right - x)) {
        pull.x += x - e.right;
        x = e.right;
    }
    if (Snaps(e.left - width - x)) {
        pull.x += x + width - e.left;
        x = e.left - width;
    }
    if (Snaps(e.top - y)) {
        pull.y += y - e.top;
        y = e.top;
    }
    if (Snaps(e.top - height - y)) {
        pull.y += y + height - e.top;
        y = e.top - height;
    }
    if (Snaps(e.bottom - y)) {
        pull.y += y - e.bottom;
        y = e.bottom;
    }
    // Past the limit the whole stored pull is given back at once, so the window jumps to where the
    // moves would have taken it. Only the moving window loses its glued flag; the other keeps its
    // own.
    if (std::abs(pull.x) > SNAP_DISTANCE) {
        window.Glue().glued = false;
        x += pull.x;
        pull.x = 0;
    }
    if (std::abs(pull.y) > SNAP_DISTANCE) {
        window.Glue().glued = false;
        y += pull.y;
        pull.y = 0;
    }
}

// RecomputeGlue maps these to flags: AboveOrLeft sets move, Right sets resize_x and Below sets
// resize_y. Windows to the right or below need the size flags because the edge they touch shifts
// when the main window's width or height changes.
enum class Contact { None, AboveOrLeft, Right, Below };

// Where q touches m: q below m, above m, right of m or left of m.
Contact ContactWith(const Rect& q, const Rect& m) {
    // Touching edges must be equal, not just close, and Between includes its ends, so a shared
    // corner counts. For m = (0, 0, 200, 100), a q of (200, 40, 300, 90) fails this test and is
    // found to be Right by the next.
    if ((m.top == q.bottom &&
         (Between(q.left, m.left, m.right) || Between(q.right, m.left, m.right))) ||
        (m.left == q.right &&
         (Between(q.top, m.top, m.bottom) || Between(q.bottom, m.top, m.bottom))))
        return Contact::AboveOrLeft;
    if (q.left == m.right &&
        (Between(q.top, m.top, m.bottom) || Between(q.bottom, m.top, m.bottom)))
        return Contact::Right;
    if (q.top == m.bottom &&
        (Between(m.left, q.left, q.right) || Between(m.right, q.left, q.right)))
        return Contact::Below;
    return Contact::None;
}

// The strongest contact of q with any member: above or left wins, then right, then below.
Contact ContactWithSet(const Rect& q, const std::vector<SkinnedWindow*>& members) {
    Contact best = Contact::None;
    for (const SkinnedWindow* member : members) {
        const Contact contact = ContactWith(q, member->WindowRect());
        if (contact == Contact::AboveOrLeft)
            return contact;
        if (contact == Contact::Right || (contact == Contact::Below && best == Contact::None))
            best = contact;
    }
    return best;
}

} // namespace

PullCounters& GluePull() {
    static PullCounters counters;
    return counters;
}

bool Attach(int& x, int& y, int width, int height, const Rect& other) {
    const int left = other.left, top = other.top, right = other.right, bottom = other.bottom;
    // Judged on the proposed y, before any vertical snap. For other = (100, 100, 300, 200), a 150
    // by 80 window proposed at (303, 102) and a limit of 5, top - y is -2, so x snaps to 300 and
    // then y to 100.
    const bool vertically_close = Near(bottom - y) || Near(top - y) || Near(top - height - y);
    bool x_snapped = false;
    if (Near(left - x) && vertically_close) {
        x = left;
        x_snapped = true;
    } else if (Near(left - width - x) && vertically_close) {
        x = left - width;
        x_snapped = true;
    } else if (Near(right - x) && vertically_close) {
        x = right;
        x_snapped = true;
    }
    // Uses the x that may just have snapped; its distance is then 0, so a horizontal snap lets the
    // vertical one follow.
    const bool horizontally_close = Near(left - x) || Near(right - x) || Near(left - width - x);
    if (Near(top - y) && horizontally_close) {
        y = top;
        return true;
    }
    if (Near(top - height - y) && horizontally_close) {
        y = top - height;
        return true;
    }
    if (Near(bottom - y) && horizontally_close) {
        y = bottom;
        return true;
    }
    return x_snapped;
}

void SnapToShownWindows(SkinnedWindow& window, int& x, int& y, int width, int height) {
    const std::vector<SkinnedWindow*> shown = SkinnedWindow::ShownWindows();
    for (SkinnedWindow* other : shown) {
        if (other == &window || !other->IsVisibleFlag())
            continue;
        // Both windows must be glued for the pull to apply. x and y carry over from one window to
        // the next, so later windows are tested against the position already adjusted by earlier
        // ones.
        if (window.Glue().glued && other->Glue().glued) {
            PullTogether(window, x, y, width, height, other->WindowRect());
        } else if (Attach(x, y, width, height, other->WindowRect())) {
            window.Glue().glued = true;
            other->Glue().glued = true;
        }
    }
}

void RecomputeGlue() {
    SkinnedWindow* main = SkinnedWindow::MainWindow();
    // Without a main window this stays empty, every contact is None, and the three connection
    // flags of all shown windows are cleared.
    std::vector<SkinnedWindow*> connected;
    if (main)
        connected.push_back(main);
    const std::vector<SkinnedWindow*> shown = SkinnedWindow::ShownWindows();
    // Each pass either connects one more window and starts again, or ends; so at
    // most one pass per shown window plus one.
    bool joined = true;
    // Restarting makes the result reach through chains whatever the list order. If B touches only
    // A, and A touches the main window but comes after B, the first pass clears B and connects A;
    // the second connects B.
    while (joined) {
        joined = false;
        for (SkinnedWindow* window : shown) {
            if (std::find(connected.begin(), connected.end(), window) != connected.end())
                continue;
            GlueFlags& glue = window->Glue();
            switch (ContactWithSet(window->WindowRect(), connected)) {
            case Contact::AboveOrLeft:
                glue.move = true;
                break;
            case Contact::Right:
                glue.resize_x = true;
                break;
            case Contact::Below:
                glue.resize_y = true;
                break;
            case Contact::None:
                glue.move = glue.resize_x = glue.resize_y = false;
                continue;
            }
            connected.push_back(window);
            joined = true;
            break;
        }
    }
}

void FollowMainWindow(const Rect& old_rect, const Rect& new_rect) {
    const int dx = new_rect.left - old_rect.left;
    const int dy = new_rect.top - old_rect.top;
    const int dw = new_rect.Width() - old_rect.Width();
    const int dh = new_rect.Height() - old_rect.Height();
    const std::vector<SkinnedWindow*> windows = SkinnedWindow::AllWindows();
    for (SkinnedWindow* window : windows) {
        if (window->IsMainWindow())
            continue;
        // The flags shift a window and never resize it. If the main window moves right by 10 and
        // widens by 50, a window with resize_x moves 10 and then 50, while one with only move set
        // moves 10.
        const GlueFlags& glue = window->Glue();
        if (glue.AnyState() && (dx != 0 || dy != 0))
            window->MoveBy(dx, dy);
        if ((dw != 0 || dh != 0) && (glue.resize_x || glue.resize_y))
            window->MoveBy(glue.resize_x ? dw : 0, glue.resize_y ? dh : 0);
    }
}

Point LowestWindowCorner() {
    const SkinnedWindow* lowest = nullptr;
    for (const SkinnedWindow* window : SkinnedWindow::AllWindows()) {
        // Windows wholly above the top of the screen, or ending at row 0, do not count. On equal
        // bottoms the first in the list wins.
        if (!window->IsVisibleFlag() || window->WindowRect().bottom <= 0)
            continue;
        if (!lowest || window->WindowRect().bottom > lowest->WindowRect().bottom)
            lowest = window;
    }
    if (!lowest)
        return {};
    return {lowest->WindowRect().left, lowest->WindowRect().bottom};
}

void CascadeBelow(const SkinnedWindow& rolled, int bottom, int delta) {
    // Holds bottom edges from before the shift. With bottom 300 and delta -280, a glued window
    // spanning 300 to 400 moves to 20 to 120 and adds 400, so one whose top is at 400 follows to
    // 120.
    std::set<int> edges{bottom};
    std::set<const SkinnedWindow*> moved;
    const std::vector<SkinnedWindow*> windows = SkinnedWindow::AllWindows();
    for (bool found = true; found;) {
        found = false;
        for (SkinnedWindow* window : windows) {
            if (window->IsMainWindow() || window == &rolled || !window->IsVisibleFlag() ||
                !window->Glue().glued || moved.contains(window) ||
                !edges.contains(window->WindowRect().top))
                continue;
            // Read before the move, since the windows hanging below still stand at the old edge.
            const int old_bottom = window->WindowRect().bottom;
            window->MoveBy(0, delta);
            edges.insert(old_bottom);
            // Keeps a window from moving twice when its new top happens to equal a recorded edge,
            // and ensures that the loop ends.
            moved.insert(window);
            found = true;
            break;
        }
    }
}

} // namespace orvela
