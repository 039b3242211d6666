#pragma once
// The subcommands of orvela-tool. Each takes its arguments after the subcommand
// words, prints results to standard output and reasons to standard error, and returns
// the process exit status: 0 done, 1 the input did not load or the output failed,
// 2 wrong usage.

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

struct ToolArguments {
    std::vector<std::string> words; // positional arguments after the subcommand
    std::vector<std::pair<std::string, std::string>> options; // "--name", value ("" if none)
    std::string key;                                          // from --key, "" for the default

    bool Has(std::string_view name) const;
    std::string Value(std::string_view name) const;
};

int RunBankPack(const ToolArguments& arguments);
int RunBankUnpack(const ToolArguments& arguments);
int RunBankInfo(const ToolArguments& arguments);
int RunClpPack(const ToolArguments& arguments);
int RunClpInfo(const ToolArguments& arguments);
int RunClpUnpack(const ToolArguments& arguments);
int RunSettingsDecode(const ToolArguments& arguments);
int RunSettingsEncode(const ToolArguments& arguments);
int RunSkinCheck(const ToolArguments& arguments);
int RunSkinSheet(const ToolArguments& arguments);

} // namespace orvela
