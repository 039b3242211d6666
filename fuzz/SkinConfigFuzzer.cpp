// XML configuration of any content must load or fail without fault, and every lookup
// on what loaded must answer.

#include "storage/SkinConfig.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvela::SkinConfig config;
    if (!config.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    for (const auto& path : config.ListChildren("Calculator")) {
        config.GetInt(path, "x", 1);
        config.GetString(path, "ClpFileName", "");
        for (const auto& child : config.ListChildren(path)) {
            config.GetInt(child, "color", 0);
        }
    }
    for (auto node : config.ChildNodes(config.SelectNode("Calculator"))) {
        config.NodeName(node);
    }
    config.ListChildren("");
    config.GetInt("Calculator/MainWindow/Corner", "x", 0);
    return 0;
}
