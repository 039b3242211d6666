/*
 * Converts between the written form of a hotkey and modifier bits plus a key name, and reads the
 * written form from an XML file. Parse walks the text from left to right: a part followed by '+'
 * has to be a modifier, and the last part has to be the key. ReadHotkeySetting sends the default
 * text and a configured one through the same Parse.
 */
#include "agent/HotkeyCombination.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace orvela::agent {

namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char character) {
        return static_cast<char>(std::tolower(character));
    });
    return lowered;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

int ModifierOf(std::string_view part) {
    const std::string name = Lowered(part);
    if (name == "ctrl" || name == "control")
        return HotkeyCombination::CONTROL;
    if (name == "alt")
        return HotkeyCombination::ALT;
    if (name == "shift")
        return HotkeyCombination::SHIFT;
    if (name == "super" || name == "win")
        return HotkeyCombination::SUPER;
    // Zero can mean "not a modifier" because each flag is a nonzero bit.
    return 0;
}

} // namespace

// " ctrl + Alt+C" yields modifiers 1 | 2 = 3 and the key "c".
std::optional<HotkeyCombination> HotkeyCombination::Parse(std::string_view text) {
    HotkeyCombination combination;
    std::string_view rest = text;
    while (true) {
        const std::size_t plus = rest.find('+');
        const std::string_view part = Trimmed(rest.substr(0, plus));
        // Catches empty text as well as "Ctrl+" and "Ctrl++C".
        if (part.empty())
            return std::nullopt;
        if (plus == std::string_view::npos) {
            if (ModifierOf(part) != 0)
                return std::nullopt;
            // Longer names keep their case, since X key names are case-sensitive.
            combination.key = part.size() == 1 ? Lowered(part) : std::string(part);
            break;
        }
        const int modifier = ModifierOf(part);
        // "Ctrl+Control+C" fails here, as both names map to bit 1.
        if (modifier == 0 || (combination.modifiers & modifier) != 0)
            return std::nullopt;
        combination.modifiers |= modifier;
        rest.remove_prefix(plus + 1);
    }
    // "C" alone is refused, while "F12" alone passes.
    if (combination.key.size() == 1 && combination.modifiers == 0)
        return std::nullopt;
    return combination;
}

// The order is fixed whatever the user typed: "shift+ctrl+x" comes back as "Ctrl+Shift+X", which
// parses to an equal combination.
std::string HotkeyCombination::Text() const {
    std::string text;
    if (modifiers & CONTROL)
        text += "Ctrl+";
    if (modifiers & ALT)
        text += "Alt+";
    if (modifiers & SHIFT)
        text += "Shift+";
    if (modifiers & SUPER)
        text += "Super+";
    if (key.size() == 1)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    else
        text += key;
    return text;
}

std::optional<HotkeyCombination> ReadHotkeySetting(const std::string& path, std::string& error) {
    pugi::xml_document document;
    std::string text(HotkeyCombination::DEFAULT_TEXT);
    if (document.load_file(path.c_str())) {
        // pugixml returns null handles for missing nodes, so the chain needs no checks in between.
        const pugi::xml_attribute keys =
            document.child("Calculator").child("Hotkey").attribute("Keys");
        // An attribute that is present but empty replaces the default and then fails to parse.
        if (keys)
            text = keys.as_string();
    }
    std::optional<HotkeyCombination> combination = HotkeyCombination::Parse(text);
    if (!combination)
        error = "\"" + text + "\" is no key combination (write it like Ctrl+Alt+C)";
    return combination;
}

} // namespace orvela::agent
