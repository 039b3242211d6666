/*
 * Converts a settings file between its ciphered form and plain text, one command for each
 * direction. Both commands choose the key through SettingsKeyOf, so a file encoded without --key
 * is also decoded with the default one.
 */
#include "tools/ToolCommands.h"

#include "storage/CipherFile.h"
#include "storage/FileIo.h"
#include "storage/StorageKeys.h"

#include <cstdio>

namespace orvela {

namespace {

// With --key given, the view points into `arguments`, so it must not outlive them.
std::string_view SettingsKeyOf(const ToolArguments& arguments) {
    return arguments.key.empty() ? SettingsFileKey() : std::string_view(arguments.key);
}

} // namespace

int RunSettingsDecode(const ToolArguments& arguments) {
    if (arguments.words.size() != 1) {
        std::fputs("usage: orvela-tool settings decode FILE.dat\n", stderr);
        return 2;
    }
    const std::string& path = arguments.words[0];
    auto bytes = ReadWholeFile(path, MAX_CIPHERED_FILE_BYTES);
    if (!bytes) {
        std::fprintf(stderr, "orvela-tool: cannot read %s\n", path.c_str());
        return 1;
    }
    // Deciphering finishes before anything is printed, so a failure leaves standard output empty.
    auto text = DecodeCipheredBytes(*bytes, SettingsKeyOf(arguments));
    if (!text) {
        std::fprintf(stderr, "orvela-tool: %s does not decipher or its CRC differs\n",
                     path.c_str());
        return 1;
    }
    // Written by length, because the text may hold zero bytes; no newline is added.
    std::fwrite(text->data(), 1, text->size(), stdout);
    return 0;
}

int RunSettingsEncode(const ToolArguments& arguments) {
    if (arguments.words.size() != 2) {
        std::fputs("usage: orvela-tool settings encode TEXTFILE OUT.dat\n", stderr);
        return 2;
    }
    auto text = ReadWholeFile(arguments.words[0], MAX_CIPHERED_FILE_BYTES);
    if (!text) {
        std::fprintf(stderr, "orvela-tool: cannot read %s\n", arguments.words[0].c_str());
        return 1;
    }
    // Borrows the buffer of `text`, which has to stay alive until the write below is done.
    std::string_view plain(reinterpret_cast<const char*>(text->data()), text->size());
    if (!WriteCipheredFile(arguments.words[1], plain, SettingsKeyOf(arguments))) {
        std::fprintf(stderr, "orvela-tool: cannot write %s\n", arguments.words[1].c_str());
        return 1;
    }
    return 0;
}

} // namespace orvela
