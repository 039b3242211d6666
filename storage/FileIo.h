#pragma once
// Whole-file reads with a size cap and atomic whole-file writes. A write goes to a
// temporary file in the same folder, is flushed to disk and then renamed over the
// target, so a crash, a kill or a full disk never leaves a damaged file where a good
// one was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvela {

// Reads the whole file in byte mode; nothing when it cannot be opened or read, or
// when it holds more than `max_bytes` (which also stops endless devices).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t max_bytes);

// Replaces the file's content atomically. Returns false, leaving any previous file
// untouched and no temporary file behind, when any step fails. A success also
// removes the temporaries of earlier writes of the same file that a kill cut short.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace orvela
