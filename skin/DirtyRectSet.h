#pragma once
// The rectangles of a window that must be composed again and presented. Adding a
// rectangle merges it with every rectangle it meets into their bounding box, so
// the set always holds pairwise disjoint, non-empty rectangles whose union covers
// everything added since the last Clear. It knows nothing about pictures.

#include "skin/RectMath.h"

#include <cstddef>
#include <vector>

namespace orvela {

class DirtyRectSet {
public:
    // Merges r with every rectangle it meets, repeatedly, since a grown rectangle
    // may reach one that the first pass left alone. An empty r is ignored.
    void Add(Rect r);
    void Clear() { m_rects.clear(); }

    bool IsEmpty() const { return m_rects.empty(); }
    std::size_t Size() const { return m_rects.size(); }
    const std::vector<Rect>& Rects() const { return m_rects; }
    auto begin() const { return m_rects.begin(); }
    auto end() const { return m_rects.end(); }

private:
    std::vector<Rect> m_rects;
};

} // namespace orvela
