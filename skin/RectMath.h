#pragma once
// Operations on the platform's half-open Rect that the compositor needs beyond
// those the record itself offers: meeting, bounding box, translation.

#include "platform/Geometry.h"

#include <algorithm>

namespace orvela {

// Empty rectangles meet nothing; rectangles that only touch do not meet.
constexpr bool Intersects(const Rect& a, const Rect& b) {
    return !a.IsEmpty() && !b.IsEmpty() && a.left < b.right && b.left < a.right &&
           a.top < b.bottom && b.top < a.bottom;
}

// Bounding box; an empty side does not stretch it.
constexpr Rect United(const Rect& a, const Rect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

constexpr Rect Translated(const Rect& r, int dx, int dy) {
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Whether every pixel of inner lies in outer (always true for an empty inner).
constexpr bool ContainsRect(const Rect& outer, const Rect& inner) {
    return inner.IsEmpty() || (inner.left >= outer.left && inner.right <= outer.right &&
                               inner.top >= outer.top && inner.bottom <= outer.bottom);
}

} // namespace orvela
