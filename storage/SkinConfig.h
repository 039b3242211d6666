#pragma once
// Read-only access to one XML configuration document: selection of the first element
// along a slash-separated path of element names, attribute reads with defaults, child
// listing and local names. Text handed out is 8-bit Latin-1 (characters outside it
// become "?"). Every operation records a last error instead of failing loudly.
// Knows nothing of windows or fonts; the skin toolkit builds those on top.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace orvela {

// A handle to a node of a loaded document; valid while the document lives. The null
// node is what paths that reach nothing give.
struct XmlNode {
    pugi::xml_node_struct* handle = nullptr;
    bool IsNull() const { return handle == nullptr; }
};

class SkinConfig {
public:
    SkinConfig();
    ~SkinConfig();
    SkinConfig(const SkinConfig&) = delete;
    SkinConfig& operator=(const SkinConfig&) = delete;
    SkinConfig(SkinConfig&&) noexcept;
    SkinConfig& operator=(SkinConfig&&) noexcept;

    // Parses the whole file; on failure keeps the previous state unloaded.
    bool Load(const std::string& file_path);
    // The same from text in memory (UTF-8).
    bool LoadFromText(std::string_view xml_text);
    bool IsLoaded() const { return m_loaded; }

    // First element in document order along the path from the document node.
    XmlNode SelectNode(std::string_view path);
    // All children of the node in document order.
    std::vector<XmlNode> ChildNodes(XmlNode node);
    // Local name (without namespace prefix); "" for the null node and text nodes.
    std::string NodeName(XmlNode node);
    // Paths of every child of the node the path reaches (of the document for "").
    std::vector<std::string> ListChildren(std::string_view path);

    std::string GetAttribute(XmlNode node, std::string_view attribute_name,
                             std::string_view default_value);
    int GetAttributeInt(XmlNode node, std::string_view attribute_name, int default_value);
    std::string GetString(std::string_view path, std::string_view attribute_name,
                          std::string_view default_value);
    int GetInt(std::string_view path, std::string_view attribute_name, int default_value);

    const std::string& LastError() const { return m_last_error; }

    // The integer rule of attributes: hexadecimal when the text holds an "x" (a leading
    // "0x" allowed), else signed decimal; reading stops at the first unfit character.
    static int ParseInteger(std::string_view text);

private:
    std::unique_ptr<pugi::xml_document> m_document;
    bool m_loaded = false;
    std::string m_last_error;
};

// The program's configuration ("cfg/Config.xml") and the chosen skin's "Config.xml";
// loaded at start-up, alive until the end of the process.
extern SkinConfig ProgramConfig;
extern SkinConfig CurrentSkin;

// Lookups on `CurrentSkin`; "Calculator/" is put in front of the path.
int SkinInt(std::string_view path, std::string_view attribute_name, int default_value);
std::string SkinString(std::string_view path, std::string_view attribute_name,
                       std::string_view default_value);

} // namespace orvela
