#pragma once
// A key combination that brings the calculator up from anywhere, as the user
// writes it in "cfg/Config.xml": modifiers and a key joined by '+', such as
// "Ctrl+Alt+C". Parsing only; the grab is the desktop's side.

#include <optional>
#include <string>
#include <string_view>

namespace orvela::agent {

struct HotkeyCombination {
    static constexpr int CONTROL = 1;
    static constexpr int ALT = 2;
    static constexpr int SHIFT = 4;
    static constexpr int SUPER = 8;
    static constexpr std::string_view DEFAULT_TEXT = "Ctrl+Alt+C";
    // The keyboard's own Calculator key, grabbed as it is.
    static constexpr std::string_view CALCULATOR_KEY = "XF86Calculator";

    int modifiers = 0;
    // An X key name: a single character in lower case ("c"), or a name such
    // as "F12" or "XF86Calculator".
    std::string key;

    // Modifier names in any case: Ctrl or Control, Alt, Shift, Super or Win.
    // Nothing for an empty or unknown part, a repeated modifier, a missing key,
    // or a single character without a modifier (it would take that letter
    // from every program).
    static std::optional<HotkeyCombination> Parse(std::string_view text);
    // The combination as people write it: "Ctrl+Alt+C".
    std::string Text() const;

    bool operator==(const HotkeyCombination&) const = default;
};

// The combination of the "Keys" attribute of "Hotkey" in the configuration file
// at path; the default when the file, the node or the attribute is missing, and
// nothing (with the reason in error) when the text does not parse.
std::optional<HotkeyCombination> ReadHotkeySetting(const std::string& path, std::string& error);

} // namespace orvela::agent
