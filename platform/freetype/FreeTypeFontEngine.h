#pragma once
// Text for every backend on a Unix desktop: finds faces through fontconfig
// (so "Arial" resolves to a metric-compatible face), rasterises them with
// FreeType at a fixed 96 dpi and keeps the glyphs of each realised font in a
// cache. Realised fonts share their face and glyphs, and keep the FreeType
// library alive, so they may outlive the engine. Not thread-safe: the program
// draws on one thread.

#include "platform/Font.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace orvela {

class FreeTypeFace;

class FreeTypeFontEngine {
public:
    // Null (with a message) when FreeType or fontconfig cannot start.
    static std::unique_ptr<FreeTypeFontEngine> Create(std::string& error);
    ~FreeTypeFontEngine();
    FreeTypeFontEngine(const FreeTypeFontEngine&) = delete;
    FreeTypeFontEngine& operator=(const FreeTypeFontEngine&) = delete;

    // Realises a font; null only when not even the default sans face can be loaded.
    std::unique_ptr<Font> RealiseFont(const FontRequest& request);

    // Pixel size of the em square for a size in points at 96 dpi (12 gives 16).
    static int PixelSizeForPoints(int size_points);

private:
    struct Library;
    explicit FreeTypeFontEngine(std::shared_ptr<Library> library);
    std::shared_ptr<FreeTypeFace> LoadFace(const FontRequest& request);

    std::shared_ptr<Library> m_library;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<FreeTypeFace>> m_faces;
};

} // namespace orvela
