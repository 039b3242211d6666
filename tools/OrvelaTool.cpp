// orvela-tool: the command-line companion for skin authors and support. Packs and
// inspects ".clp" pictures and game picture banks and deciphers or enciphers the
// settings files, with the same library code as the calculator.

#include "tools/ToolCommands.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace orvela {

namespace {

constexpr const char* USAGE =
    "usage: orvela-tool [--key KEY] COMMAND ...\n"
    "  clp pack OUT.clp [--jpeg QUALITY] [--alpha] [--sequences 'i,j;k,l'] IMAGE.png...\n"
    "  clp info FILE.clp\n"
    "  clp unpack FILE.clp DIR\n"
    "  bank pack MANIFEST OUTDIR   (lines: PNG [fade] [trim]; writes BMST.BIN, BMDT<n>.BIN)\n"
    "  bank unpack BANKDIR OUTDIR (NNN.png per picture and the manifest bank.txt)\n"
    "  bank info BANKDIR\n"
    "  settings decode FILE.dat\n"
    "  settings encode TEXTFILE OUT.dat\n"
    "  skin check SKINFOLDER      (every node, font and picture the windows read)\n"
    "  skin sheet SKINFOLDER OUT.png [--only NODE] [--scale N]   (contact sheet, scale 2)\n"
    "--key KEY uses an 8-character DES key instead of the built-in one (the picture key\n"
    "for clp commands, the settings key for settings commands).\n";

// The argument after one of these is taken as its value whatever it looks like, even when it
// starts with "--".
const std::set<std::string, std::less<>> OPTIONS_WITH_VALUE = {"--jpeg", "--key", "--sequences",
                                                               "--only"};
// These are stored with an empty value, so only Has can tell whether they were given.
const std::set<std::string, std::less<>> FLAG_OPTIONS = {"--alpha", "--help"};

// Prints the reason, if there is one, and then the usage text. It returns 2, the exit status for
// wrong arguments, for main to pass on.
int Usage(const char* reason) {
    if (reason != nullptr) {
        std::fprintf(stderr, "orvela-tool: %s\n", reason);
    }
    std::fputs(USAGE, stderr);
    return 2;
}

// Splits the arguments after the program name into positional words and options.
bool ParseArguments(int argc, char** argv, ToolArguments& arguments, std::string& error) {
    for (int index = 1; index < argc; ++index) {
        std::string word = argv[index];
        if (OPTIONS_WITH_VALUE.contains(word)) {
            if (index + 1 >= argc) {
                error = word + " needs a value";
                return false;
            }
            // The extra step over the value keeps it out of the words: "--jpeg 80 a.png" leaves
            // only "a.png" as a word.
            arguments.options.emplace_back(word, argv[++index]);
        } else if (FLAG_OPTIONS.contains(word)) {
            arguments.options.emplace_back(word, "");
        } else if (word.starts_with("--")) {
            error = "unknown option " + word;
            return false;
        } else {
            // Options may stand before, between or after the words, which keep their order. A word
            // with a single dash counts as positional.
            arguments.words.push_back(word);
        }
    }
    arguments.key = arguments.Value("--key");
    // The length is tested only when the option is there; otherwise the empty default would fail.
    // An explicit empty key is refused.
    if (arguments.Has("--key") && arguments.key.size() != 8) {
        error = "--key needs exactly 8 characters";
        return false;
    }
    return true;
}

} // namespace

bool ToolArguments::Has(std::string_view name) const {
    for (const auto& [option, value] : options) {
        if (option == name) {
            return true;
        }
    }
    return false;
}

// The first one wins when an option is repeated. An absent option and a flag both give an empty
// string, so callers that must tell them apart ask Has.
std::string ToolArguments::Value(std::string_view name) const {
    for (const auto& [option, value] : options) {
        if (option == name) {
            return value;
        }
    }
    return {};
}

} // namespace orvela

int main(int argc, char** argv) {
    using namespace orvela;
    ToolArguments arguments;
    std::string error;
    if (!ParseArguments(argc, argv, arguments, error)) {
        return Usage(error.c_str());
    }
    // Comes before the word count so that "--help" works alone. Asked-for help goes to stdout with
    // status 0, unlike the usage text after an error.
    if (arguments.Has("--help")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (arguments.words.size() < 2) {
        return Usage(nullptr);
    }
    std::string area = arguments.words[0];
    std::string command = arguments.words[1];
    // Area and command were copied out before this, and each command now finds its own first
    // argument in words[0].
    arguments.words.erase(arguments.words.begin(), arguments.words.begin() + 2);
    // What the command returns becomes the exit status of the process.
    if (area == "clp" && command == "pack") {
        return RunClpPack(arguments);
    }
    if (area == "clp" && command == "info") {
        return RunClpInfo(arguments);
    }
    if (area == "clp" && command == "unpack") {
        return RunClpUnpack(arguments);
    }
    if (area == "bank" && command == "pack") {
        return RunBankPack(arguments);
    }
    if (area == "bank" && command == "unpack") {
        return RunBankUnpack(arguments);
    }
    if (area == "bank" && command == "info") {
        return RunBankInfo(arguments);
    }
    if (area == "settings" && command == "decode") {
        return RunSettingsDecode(arguments);
    }
    if (area == "settings" && command == "encode") {
        return RunSettingsEncode(arguments);
    }
    if (area == "skin" && command == "check") {
        return RunSkinCheck(arguments);
    }
    if (area == "skin" && command == "sheet") {
        return RunSkinSheet(arguments);
    }
    // The joined string is a temporary that lives until the end of this statement, so the pointer
    // stays valid throughout the call.
    return Usage(("unknown command " + area + " " + command).c_str());
}
