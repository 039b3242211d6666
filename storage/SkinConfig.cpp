/*
 * Parses an XML text with pugixml and answers lookups by node path and attribute, turning names
 * and values between UTF-8 and Latin-1. A path is split into steps, FindFirst walks the tree with
 * them, and the node found goes to GetAttribute, on which the text and integer readers are built.
 * m_last_error links these calls: GetAttributeInt tells a null node by it. Node handles point into
 * the loaded document, so they end with the next load. SkinInt and SkinString read CurrentSkin,
 * which must be loaded before they find anything.
 */
#include "storage/SkinConfig.h"

#include "storage/FileIo.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>

namespace orvela {

SkinConfig ProgramConfig;
SkinConfig CurrentSkin;

namespace {

constexpr std::size_t MAX_XML_FILE_BYTES = 64 * 1024 * 1024;

constexpr const char* ERROR_LOAD = "Unable to load XML document into the parser";
constexpr const char* ERROR_NODE_NAME_EMPTY = "Node name empty.";
constexpr const char* ERROR_UNKNOWN_NODE_NAME = "Unknown node name.";
constexpr const char* ERROR_LOCATE = "Unable to locate 'xmlnode' XML node";
constexpr const char* ERROR_BAD_NODE = "Bad node.";

// UTF-8 from the document to the program's 8-bit Latin-1; anything outside Latin-1
// and any broken sequence becomes "?".
std::string ToLatin1(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t index = 0; index < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[index]);
        // The high bits of the lead byte give the length of the sequence; 0 marks a byte that
        // cannot start one, such as a stray 0x80.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        bool complete = length > 0 && index + length <= utf8.size();
        for (std::size_t follow = 1; complete && follow < length; ++follow) {
            complete = (static_cast<unsigned char>(utf8[index + follow]) & 0xC0) == 0x80;
        }
        if (!complete) {
            text.push_back('?');
            ++index;
            continue;
        }
        if (length == 1) {
            text.push_back(static_cast<char>(lead));
        } else if (length == 2 && lead >= 0xC2 && lead <= 0xC3) {
            // Leads C2 and C3 cover U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 = E9. Other
            // complete sequences of several bytes become a single "?".
            auto follow = static_cast<unsigned char>(utf8[index + 1]);
            text.push_back(static_cast<char>(((lead & 0x1F) << 6) | (follow & 0x3F)));
        } else {
            text.push_back('?');
        }
        index += length;
    }
    return text;
}

std::string ToUtf8(std::string_view latin1) {
    std::string text;
    text.reserve(latin1.size());
    for (char character : latin1) {
        auto byte = static_cast<unsigned char>(character);
        if (byte < 0x80) {
            text.push_back(character);
        } else {
            // The reverse of ToLatin1: E9 gives C3 A9. Two bytes are enough for any value from
            // 0x80 to 0xFF.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

// A step of a node path is an XML name or "*"; anything else the path syntax rejects.
bool IsValidStep(std::string_view step) {
    if (step == "*") {
        return true;
    }
    if (step.empty()) {
        return false;
    }
    // The cast matters, since std::isalpha is undefined for a negative char. Bytes from 0x80 up
    // are Latin-1 here and are let through.
    auto first = static_cast<unsigned char>(step.front());
    if (!(std::isalpha(first) || first == '_' || first >= 0x80)) {
        return false;
    }
    for (char character : step) {
        auto byte = static_cast<unsigned char>(character);
        if (!(std::isalnum(byte) || byte == '_' || byte == '-' || byte == '.' || byte == ':' ||
              byte >= 0x80)) {
            return false;
        }
    }
    return true;
}

// One leading "/" is dropped, then each step is checked. A doubled or trailing "/" leaves an empty
// step, so "Calculator//Menu" and "Calculator/" are rejected as a whole.
std::optional<std::vector<std::string>> SplitPath(std::string_view path) {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (true) {
        auto slash = path.find('/', start);
        std::string_view step =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!IsValidStep(step)) {
            return std::nullopt;
        }
        // pugixml holds names as UTF-8, so the step is converted to be comparable with
        // child.name().
        steps.push_back(ToUtf8(step));
        if (slash == std::string_view::npos) {
            return steps;
        }
        start = slash + 1;
    }
}

// Depth-first in document order, so the first complete match is the first match of
// the whole path in document order, as a path query would give.
pugi::xml_node FindFirst(pugi::xml_node parent, const std::vector<std::string>& steps,
                         std::size_t step) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element ||
            (steps[step] != "*" && steps[step] != child.name())) {
            continue;
        }
        if (step + 1 == steps.size()) {
            return child;
        }
        // A miss below this child does not end the search. With two Menu elements of which only
        // the second holds Colors, "Menu/Colors" finds that one.
        if (pugi::xml_node found = FindFirst(child, steps, step + 1)) {
            return found;
        }
    }
    return {};
}

// A null handle makes an empty xml_node, whose calls return empty results, so callers need no
// check of their own before walking it.
pugi::xml_node NodeOf(XmlNode node) {
    return pugi::xml_node(node.handle);
}
XmlNode HandleOf(pugi::xml_node node) {
    return XmlNode{node.internal_object()};
}

// Space and the codes 9 to 13 (tab to carriage return), whatever the locale.
bool IsSpace(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

} // namespace

SkinConfig::SkinConfig() : m_document(std::make_unique<pugi::xml_document>()) {}
SkinConfig::~SkinConfig() = default;
// The document lives on the heap, so a move keeps node handles valid. The moved-from object has no
// document and must not be used until another is assigned to it.
SkinConfig::SkinConfig(SkinConfig&&) noexcept = default;
SkinConfig& SkinConfig::operator=(SkinConfig&&) noexcept = default;

bool SkinConfig::Load(const std::string& file_path) {
    auto bytes = ReadWholeFile(file_path, MAX_XML_FILE_BYTES);
    if (!bytes) {
        // The old document is dropped on failure too, so lookups cannot go on reading the earlier
        // file.
        m_loaded = false;
        m_document->reset();
        m_last_error = ERROR_LOAD;
        return false;
    }
    // load_buffer copies the text, so `bytes` may go at the end of this call.
    return LoadFromText(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool SkinConfig::LoadFromText(std::string_view xml_text) {
    m_document->reset();
    pugi::xml_parse_result result = m_document->load_buffer(
        xml_text.data(), xml_text.size(), pugi::parse_default, pugi::encoding_auto);
    m_loaded = static_cast<bool>(result) && m_document->document_element();
    if (!m_loaded) {
        // pugixml keeps what it parsed before an error; the reset removes it, so a failed load
        // leaves no half document.
        m_document->reset();
        m_last_error = ERROR_LOAD;
        return false;
    }
    m_last_error.clear();
    return true;
}

XmlNode SkinConfig::SelectNode(std::string_view path) {
    if (path.empty()) {
        m_last_error = ERROR_NODE_NAME_EMPTY;
        return {};
    }
    auto steps = SplitPath(path);
    if (!steps) {
        m_last_error = ERROR_UNKNOWN_NODE_NAME;
        return {};
    }
    // Without a match this is a null node and m_last_error stays as it was; GetAttribute and
    // ListChildren then set it themselves.
    return HandleOf(FindFirst(*m_document, *steps, 0));
}

std::vector<XmlNode> SkinConfig::ChildNodes(XmlNode node) {
    std::vector<XmlNode> children;
    for (pugi::xml_node child = NodeOf(node).first_child(); child; child = child.next_sibling()) {
        children.push_back(HandleOf(child));
    }
    return children;
}

std::string SkinConfig::NodeName(XmlNode node) {
    std::string_view name = NodeOf(node).name();
    // Drops a namespace prefix: "a:Menu" gives "Menu".
    auto colon = name.find(':');
    return ToLatin1(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

std::vector<std::string> SkinConfig::ListChildren(std::string_view path) {
    m_last_error.clear();
    // An empty path lists the top of the document. An error text set by SelectNode is replaced by
    // ERROR_LOCATE below.
    XmlNode parent = path.empty() ? HandleOf(*m_document) : SelectNode(path);
    if (parent.IsNull()) {
        m_last_error = ERROR_LOCATE;
        return {};
    }
    std::vector<std::string> paths;
    for (XmlNode child : ChildNodes(parent)) {
        std::string name = NodeName(child);
        // Siblings of one name give the same path twice, and SelectNode then finds the same node
        // for both.
        paths.push_back(path.empty() ? name : std::string(path) + "/" + name);
    }
    return paths;
}

std::string SkinConfig::GetAttribute(XmlNode node, std::string_view attribute_name,
                                     std::string_view default_value) {
    // A null node gives empty text, not default_value, which stands in only for an absent
    // attribute.
    if (node.IsNull()) {
        m_last_error = ERROR_BAD_NODE;
        return {};
    }
    m_last_error.clear();
    pugi::xml_attribute attribute = NodeOf(node).attribute(ToUtf8(attribute_name).c_str());
    if (!attribute) {
        return std::string(default_value);
    }
    return ToLatin1(attribute.value());
}

int SkinConfig::GetAttributeInt(XmlNode node, std::string_view attribute_name, int default_value) {
    // The default is used for a null node only: an absent attribute reads as empty text, which
    // ParseInteger turns into 0.
    std::string text = GetAttribute(node, attribute_name, "");
    return m_last_error.empty() ? ParseInteger(text) : default_value;
}

std::string SkinConfig::GetString(std::string_view path, std::string_view attribute_name,
                                  std::string_view default_value) {
    return GetAttribute(SelectNode(path), attribute_name, default_value);
}

int SkinConfig::GetInt(std::string_view path, std::string_view attribute_name, int default_value) {
    return GetAttributeInt(SelectNode(path), attribute_name, default_value);
}

int SkinConfig::ParseInteger(std::string_view text) {
    // E.g. "0x00FF00" gives 65280, "1x" gives 1 (hexadecimal because of the x), "abc" 0.
    bool hexadecimal = text.find('x') != std::string_view::npos;
    std::size_t position = 0;
    while (position < text.size() && IsSpace(text[position])) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    if (hexadecimal) {
        // The prefix is optional once an x was seen: "12x" is read as hexadecimal 12, which is 18.
        if (text.substr(position, 2) == "0x" || text.substr(position, 2) == "0X") {
            position += 2;
        }
        std::uint32_t value = 0;
        for (; position < text.size() && HexDigitValue(text[position]) >= 0; ++position) {
            // The shift keeps the low 32 bits, so digits beyond eight push the earliest ones out.
            value = (value << 4) | static_cast<std::uint32_t>(HexDigitValue(text[position]));
        }
        // Colours up to 0xFFFFFFFF keep their bits.
        return static_cast<int>(negative ? 0u - value : value);
    }
    std::int64_t magnitude = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        // Held at INT_MAX + 1 after each digit, so a long number cannot overflow and "-2147483648"
        // still comes out exact; without the minus the result ends at 2147483647.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[position] - '0'),
                                           std::int64_t{INT_MAX} + 1);
    }
    return static_cast<int>(negative ? -magnitude : std::min<std::int64_t>(magnitude, INT_MAX));
}

int SkinInt(std::string_view path, std::string_view attribute_name, int default_value) {
    // Callers name paths below the root element: "Menu/Colors" becomes "Calculator/Menu/Colors".
    return CurrentSkin.GetInt("Calculator/" + std::string(path), attribute_name, default_value);
}

std::string SkinString(std::string_view path, std::string_view attribute_name,
                       std::string_view default_value) {
    return CurrentSkin.GetString("Calculator/" + std::string(path), attribute_name, default_value);
}

} // namespace orvela
