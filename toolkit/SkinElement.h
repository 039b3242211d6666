#pragma once
// Skin elements: a node of the skin's configuration ("MainWindow/Corner") that
// names a ".clp" picture and a position anchored to a corner of its window.
// SkinElement turns a node into a placed picture that the caller owns; SkinCoord
// computes one anchored coordinate. The window only lends its stage size.

#include "skin/ClpImage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvela {

class SpriteStage;

// Values of the "BeginCoordinate" attribute; any other text means the top-left corner.
inline constexpr std::string_view ANCHOR_TOP_RIGHT = "TOP_RIGHT";
inline constexpr std::string_view ANCHOR_BOTTOM_LEFT = "BOTTOM_LEFT";
inline constexpr std::string_view ANCHOR_BOTTOM_RIGHT = "BOTTOM_RIGHT";

// The attribute of the skin node "Calculator/" + path read as a decimal integer
// (0 when absent or not a number). With a window, "x" and "y" are anchored to the
// corner named by `anchor`, or by the node's "BeginCoordinate" without one, using
// the window's current stage size.
int SkinCoord(std::string_view path, std::string_view attribute, const SpriteStage* window,
              std::optional<std::string_view> anchor = std::nullopt);

// The picture of the skin node "Calculator/" + path, loaded from the skin folder
// and placed at its anchored x, y and its z. Null when no skin is loaded or the
// picture does not load; when `fatal` is set a failed load shows the installation
// error box and ends the program with status 255 instead (FailOnMissingFile).
std::unique_ptr<ClpImage> SkinElement(std::string_view path, const SpriteStage* window, bool fatal);

// Shows "Error loading file <file>. Please reinstall." with the caption "Error"
// and ends the process at once with status 255; nothing is saved.
[[noreturn]] void FailOnMissingFile(std::string_view file);

// Reads optional spaces, a sign and decimal digits; anything else ends the number
// (so "12px" is 12 and "abc" is 0). Values beyond the int range are clamped.
int ParseDecimal(std::string_view text);

} // namespace orvela
