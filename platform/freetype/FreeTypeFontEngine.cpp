// FreeTypeFontEngine: face lookup through fontconfig and the cache of sized faces.
// Implements: RealiseFont (face name, points at 96 dpi, bold, italic, underline),
// fallback to the default sans face.
#include "platform/freetype/FreeTypeFontEngine.h"

#include "platform/Latin1.h"
#include "platform/freetype/FreeTypeFace.h"
#include "platform/freetype/FreeTypeFont.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace orvela {

namespace {

// Turns a font request into a drawable font. RealiseFont asks LoadFace for a sized face, which
// comes from the cache or is matched by fontconfig, opened by FreeType and then cached; the
// underline is added per font afterwards. The engine and its faces share one Library object, so
// the two C libraries are shut down only when the last holder lets go.
constexpr int DEFAULT_POINTS = 10;
// Sizes beyond this come only from damaged skins; they are held here so that a
// glyph cannot ask for megabytes.
constexpr int MAXIMUM_POINTS = 400;
constexpr int DOTS_PER_INCH = 96;

// What fontconfig reported about the chosen file: index picks the face inside a file that holds
// several, and the two flags tell LoadFace which styles it need not imitate.
struct FaceFile {
    std::string path;
    int index = 0;
    bool has_bold = false;
    bool has_italic = false;
};

// The file fontconfig chooses for a family and style; its best match, which is
// the default sans face when the family is not installed.
std::optional<FaceFile> MatchFace(FcConfig* config, const std::string& family_utf8, int style) {
    FcPattern* pattern = FcPatternCreate();
    if (!family_utf8.empty())
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family_utf8.c_str()));
    // Added after the requested family, so it is only the second choice.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        (style & FONT_BOLD) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT,
                        (style & FONT_ITALIC) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before the match, as fontconfig's matching expects a completed
    // pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return std::nullopt;
    std::optional<FaceFile> face;
    FcChar8* file = nullptr;
    // The file string belongs to the match pattern, so it is copied into path before the pattern
    // is destroyed below.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        face.emplace();
        face->path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // Demibold already counts as bold, and any slant other than roman as italic, so such a
        // face gets no synthetic style on top.
        face->has_bold = weight >= FC_WEIGHT_DEMIBOLD;
        face->has_italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return face;
}

} // namespace

// Owns both library handles. The null checks let it clean up after a Create that stopped halfway.
struct FreeTypeFontEngine::Library {
    FT_Library freetype = nullptr;
    FcConfig* fontconfig = nullptr;
    ~Library() {
        if (fontconfig != nullptr)
            FcConfigDestroy(fontconfig);
        if (freetype != nullptr)
            FT_Done_FreeType(freetype);
    }
};

std::unique_ptr<FreeTypeFontEngine> FreeTypeFontEngine::Create(std::string& error) {
    auto library = std::make_shared<Library>();
    if (FT_Init_FreeType(&library->freetype) != 0) {
        error = "FreeType could not be initialised";
        return nullptr;
    }
    library->fontconfig = FcInitLoadConfigAndFonts();
    if (library->fontconfig == nullptr) {
        error = "fontconfig could not load its configuration";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<FreeTypeFontEngine>(new FreeTypeFontEngine(std::move(library)));
}

FreeTypeFontEngine::FreeTypeFontEngine(std::shared_ptr<Library> library)
    : m_library(std::move(library)) {}

FreeTypeFontEngine::~FreeTypeFontEngine() = default;

// Zero or negative points mean the default and large values are capped, then the result is
// rounded: 0 becomes 10 points, or 13 pixels, and 1000 becomes 400 points, or 533 pixels.
int FreeTypeFontEngine::PixelSizeForPoints(int size_points) {
    if (size_points <= 0)
        size_points = DEFAULT_POINTS;
    size_points = std::min(size_points, MAXIMUM_POINTS);
    return static_cast<int>(std::lround(size_points * DOTS_PER_INCH / 72.0));
}

std::shared_ptr<FreeTypeFace> FreeTypeFontEngine::LoadFace(const FontRequest& request) {
    const int pixel_size = PixelSizeForPoints(request.size_points);
    // Underline is left out of the key, so underlined and plain fonts share one face and its
    // glyphs.
    const int style = request.style & (FONT_BOLD | FONT_ITALIC);
    auto key = std::make_tuple(request.face, pixel_size, style);
    if (auto cached = m_faces.find(key); cached != m_faces.end())
        return cached->second;

    std::optional<FaceFile> file =
        MatchFace(m_library->fontconfig, Latin1ToUtf8(request.face), style);
    FT_Face face = nullptr;
    if (!file || FT_New_Face(m_library->freetype, file->path.c_str(), file->index, &face) != 0) {
        // The chosen file would not load: the default sans face stands in.
        file = MatchFace(m_library->fontconfig, "", style);
        // A failure is not cached, so the next request searches again.
        if (!file || FT_New_Face(m_library->freetype, file->path.c_str(), file->index, &face) != 0)
            return nullptr;
    }
    // Must come before FreeTypeFace is built, since its constructor reads the sized metrics. Width
    // 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    // A style is imitated only when it was asked for and the file that really loaded lacks it.
    auto loaded = std::make_shared<FreeTypeFace>(face, m_library, pixel_size,
                                                 (style & FONT_BOLD) && !file->has_bold,
                                                 (style & FONT_ITALIC) && !file->has_italic);
    m_faces.emplace(key, loaded);
    return loaded;
}

std::unique_ptr<Font> FreeTypeFontEngine::RealiseFont(const FontRequest& request) {
    std::shared_ptr<FreeTypeFace> face = LoadFace(request);
    if (!face)
        return nullptr;
    return std::make_unique<FreeTypeFont>(std::move(face), (request.style & FONT_UNDERLINE) != 0);
}

} // namespace orvela
