#include "tools/ToolCommands.h"

#include "storage/SkinChecker.h"
#include "storage/StorageKeys.h"

#include <cstdio>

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
    return problems.empty() ? 0 : 1;
}

} // namespace orvela
