/*
 * Loads and saves numbered files as whole byte blocks, reporting failure through the return value
 * and leaving defaults or retries to the caller.
 */
#include "games/records/GameFiles.h"

#include "storage/FileIo.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace orvela {

std::string PrefFilePath(const std::string& folder, int number) {
    return folder + "Pref" + std::to_string(number);
}

bool LoadPrefFile(const std::string& folder, int number, std::span<std::uint8_t> buffer) {
    std::FILE* file = std::fopen(PrefFilePath(folder, number).c_str(), "rb");
    if (file == nullptr)
        return false;
    // Read aside first, so that a short file leaves the caller's defaults alone.
    std::vector<std::uint8_t> bytes(buffer.size());
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // Closed before the length check, so the short-file return does not leak the handle. Asking
    // for 88 bytes and getting 87 fails; extra bytes in a longer file are not read.
    std::fclose(file);
    if (got != buffer.size())
        return false;
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return true;
}

bool SavePrefFile(const std::string& folder, int number, std::span<const std::uint8_t> bytes) {
    return WriteFileAtomically(PrefFilePath(folder, number), bytes);
}

} // namespace orvela
