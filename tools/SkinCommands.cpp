/*
 * Runs the two skin commands: one lists the problems SkinChecker finds, the other draws a skin's
 * pictures onto one sheet and saves it as PNG. Both use the default picture key unless --key is
 * given. For the sheet, the font and scale must be ready before Build, and the height, pixels and
 * count are read only after it.
 */
#include "tools/ToolCommands.h"

#include "platform/freetype/FreeTypeFontEngine.h"
#include "storage/SkinChecker.h"
#include "storage/StorageKeys.h"
#include "tools/PngFile.h"
#include "tools/SkinSheet.h"

#include <cstdio>
#include <cstdlib>

namespace orvela {

int RunSkinCheck(const ToolArguments& arguments) {
    if (arguments.words.size() != 1) {
        std::fputs("usage: orvela-tool skin check SKINFOLDER\n", stderr);
        return 2;
    }
    const std::string& folder = arguments.words[0];
    std::string_view key = arguments.key.empty() ? PictureKey() : std::string_view(arguments.key);
    std::vector<std::string> problems = SkinChecker::Check(folder, key);
    for (const std::string& problem : problems) {
        std::printf("missing: %s\n", problem.c_str());
    }
    std::printf("%s: %zu problems\n", folder.c_str(), problems.size());
    // Any problem gives status 1, so a script can test a skin without reading the output.
    return problems.empty() ? 0 : 1;
}

int RunSkinSheet(const ToolArguments& arguments) {
    if (arguments.words.size() != 2) {
        std::fputs("usage: orvela-tool skin sheet SKINFOLDER OUT.png [--only NODE] [--scale N]\n",
                   stderr);
        return 2;
    }
    std::string error;
    auto engine = FreeTypeFontEngine::Create(error);
    std::unique_ptr<Font> font;
    if (engine) {
        font = engine->RealiseFont(FontRequest{"Arial", 9, FONT_BOLD});
    }
    // Covers both failures: without an engine the font was never requested and is still null.
    if (!font) {
        std::fprintf(stderr, "orvela-tool: no font for the labels: %s\n", error.c_str());
        return 1;
    }
    std::string_view key = arguments.key.empty() ? PictureKey() : std::string_view(arguments.key);
    SkinSheet sheet;
    // Text that is not a number becomes 0, which SetScale raises to 1; 20 is lowered to 8.
    if (arguments.Has("--scale")) {
        sheet.SetScale(std::atoi(arguments.Value("--scale").c_str()));
    }
    // The string from Value lives until this condition ends, long enough for the prefix view.
    if (!sheet.Build(arguments.words[0], arguments.Value("--only"), key, *font)) {
        std::fprintf(stderr, "orvela-tool: %s/Config.xml does not load\n",
                     arguments.words[0].c_str());
        return 1;
    }
    // `false` matches the sheet's three bytes per pixel.
    if (!WritePngFile(arguments.words[1], SkinSheet::WIDTH, sheet.Height(), sheet.Pixels(), false,
                      error)) {
        std::fprintf(stderr, "orvela-tool: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d pictures on a %d x %d sheet\n", sheet.PictureCount(), SkinSheet::WIDTH,
                sheet.Height());
    return 0;
}

} // namespace orvela
