/*
 * Reads skin nodes and turns them into numbers and placed pictures. SkinElement loads a node's
 * picture, reads its anchor once and passes it to SkinCoord for each coordinate; SkinCoord parses
 * the attribute with ParseDecimal and adds the stage size for right or bottom corners. A picture
 * that must exist but does not load ends the process through FailOnMissingFile.
 */
#include "toolkit/SkinElement.h"

#include "platform/Platform.h"
#include "skin/SpriteStage.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "toolkit/ToolkitPlatform.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace orvela {

namespace {

constexpr std::size_t MESSAGE_LIMIT = 1023;

std::string FullPath(std::string_view path) {
    return "Calculator/" + std::string(path);
}

} // namespace

int ParseDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Clamping after each digit keeps long text from overflowing. The limit is one above
        // INT_MAX so that "-2147483648" still gives INT_MIN, while a positive 2147483648 is cut to
        // INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

int SkinCoord(std::string_view path, std::string_view attribute, const SpriteStage* window,
              std::optional<std::string_view> anchor) {
    int value = ParseDecimal(SkinString(path, attribute, ""));
    // Only x and y are anchored; z and other attributes come back as written, as does everything
    // when there is no window.
    if (!window || (attribute != "x" && attribute != "y"))
        return value;
    // An anchor that is given but empty still counts as given: it means the top-left corner and
    // the node is not asked again.
    const std::string corner =
        anchor ? std::string(*anchor) : SkinString(path, "BeginCoordinate", "");
    const bool right = corner == ANCHOR_TOP_RIGHT || corner == ANCHOR_BOTTOM_RIGHT;
    const bool bottom = corner == ANCHOR_BOTTOM_LEFT || corner == ANCHOR_BOTTOM_RIGHT;
    // Offsets from the right or bottom are normally negative: x "-30" at TOP_RIGHT on a stage 400
    // wide gives 370. The result is fixed at the size of this moment and does not follow a later
    // resize.
    if (attribute == "x" && right)
        value += window->Width();
    if (attribute == "y" && bottom)
        value += window->Height();
    return value;
}

std::unique_ptr<ClpImage> SkinElement(std::string_view path, const SpriteStage* window,
                                      bool fatal) {
    // Checked before the fatal case, so an unloaded skin gives null even when the picture is
    // required.
    if (!CurrentSkin.IsLoaded())
        return nullptr;
    const std::string full_path = FullPath(path);
    const std::string file = SkinFolderPath(CurrentSkin.GetString(full_path, "ClpFileName", ""));
    auto picture = std::make_unique<ClpImage>();
    if (!picture->Load(file)) {
        if (fatal)
            FailOnMissingFile(file);
        return nullptr;
    }
    const std::string anchor = CurrentSkin.GetString(full_path, "BeginCoordinate", "");
    picture->SetPosition(SkinCoord(path, "x", window, anchor), SkinCoord(path, "y", window, anchor),
                         SkinCoord(path, "z", window, anchor));
    return picture;
}

void FailOnMissingFile(std::string_view file) {
    std::string message = "Error loading file " + std::string(file) + ". Please reinstall.";
    if (message.size() > MESSAGE_LIMIT)
        message.resize(MESSAGE_LIMIT);
    // Also on the error stream: a box can fail to show on a broken desktop.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    // There may be no platform to show a box with; the line on the error stream is then the only
    // report.
    if (Platform* platform = ToolkitPlatform())
        platform->ShowMessageBox(message, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error);
    // Ends without static destructors or saving: the installation is broken.
    std::_Exit(255);
}

} // namespace orvela
