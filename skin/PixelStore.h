#pragma once
// Pixel memory of surfaces: the same store the ".clp" reader fills, so a loaded
// picture is adopted without copying. Shared by reference count between the
// surfaces made from one image. Rows run from the top down without padding, one
// spare row below the last for reads just past it.

#include "storage/ClpFile.h"

#include <memory>

namespace orvela {

using PixelStore = ClpPixelStore;

// A store of width x height pixels (plus the spare row), without transparency plane.
inline std::shared_ptr<PixelStore> MakePixelStore(int width, int height) {
    auto store = std::make_shared<PixelStore>();
    store->width = width;
    store->height = height;
    store->bgr.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height + 1) * 3,
                      0xFF);
    return store;
}

// Adds an all-opaque transparency plane (plus the spare row) if the store has none.
inline void AddTransparencyPlane(PixelStore& store) {
    if (store.transparency.empty())
        store.transparency.assign(
            static_cast<std::size_t>(store.width) * static_cast<std::size_t>(store.height + 1), 0);
}

} // namespace orvela
