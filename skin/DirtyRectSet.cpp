/*
 * Keeps the areas to repaint disjoint: a new rectangle swallows those it meets, grows, and is
 * stored only after a full pass finds no further overlap.
 */
#include "skin/DirtyRectSet.h"

namespace orvela {

void DirtyRectSet::Add(Rect r) {
    if (r.IsEmpty())
        return;
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t index = 0; index < m_rects.size();) {
            if (Intersects(m_rects[index], r)) {
                r = United(r, m_rects[index]);
                m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(index));
                merged = true;
            } else {
                ++index;
            }
        }
    }
    m_rects.push_back(r);
}

} // namespace orvela
