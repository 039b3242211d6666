#include "tools/ToolCommands.h"

#include "storage/ClpFile.h"
#include "storage/FileIo.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "storage/StorageKeys.h"

#include <cstdio>
#include <set>

namespace orvela {

namespace {

constexpr std::size_t MAX_CLP_BYTES = 256 * 1024 * 1024;

// Every "ClpFileName" attribute of the document, with the path of its element.
std::vector<std::pair<std::string, std::string>> PictureNames(SkinConfig& config) {
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<std::pair<XmlNode, std::string>> pending{
        {config.SelectNode("Calculator"), "Calculator"}};
    while (!pending.empty()) {
        auto [node, path] = pending.back();
        pending.pop_back();
        std::string name = config.GetAttribute(node, "ClpFileName", "");
        if (!name.empty()) {
            names.emplace_back(path, name);
        }
        auto children = config.ChildNodes(node);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            std::string child_name = config.NodeName(*child);
            if (!child_name.empty()) {
                pending.emplace_back(*child, path + "/" + child_name);
            }
        }
    }
    return names;
}

} // namespace

int RunSkinCheck(const ToolArguments& arguments) {
    if (arguments.words.size() != 1) {
        std::fputs("usage: orvela-tool skin check SKINFOLDER\n", stderr);
        return 2;
    }
    const std::string& folder = arguments.words[0];
    int problems = 0;
    if (ReadSkinName(folder + "/SkinName").empty()) {
        std::printf("problem: %s/SkinName is missing or empty\n", folder.c_str());
        ++problems;
    }
    SkinConfig config;
    if (!config.Load(folder + "/Config.xml") || config.SelectNode("Calculator").IsNull()) {
        std::printf("problem: %s/Config.xml does not load or lacks the Calculator element\n",
                    folder.c_str());
        return 1;
    }
    std::string_view key = arguments.key.empty() ? PictureKey() : std::string_view(arguments.key);
    std::set<std::string> checked;
    for (const auto& [path, name] : PictureNames(config)) {
        if (!checked.insert(name).second) {
            continue;
        }
        std::string error = "cannot read the file";
        auto bytes = ReadWholeFile(folder + "/" + name, MAX_CLP_BYTES);
        if (!bytes || !ParseClpFile(*bytes, key, &error)) {
            std::printf("problem: %s names %s: %s\n", path.c_str(), name.c_str(), error.c_str());
            ++problems;
        }
    }
    std::printf("%zu pictures checked, %d problems\n", checked.size(), problems);
    return problems == 0 ? 0 : 1;
}

} // namespace orvela
