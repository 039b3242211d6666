#pragma once
// The enciphered settings file format of "save.dat" and "skin.dat": the text in the
// count-byte DES-CBC layout, then the CRC-32/BZIP2 of the plain text, little-endian.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// Largest settings file that is read; real ones hold a few kilobytes.
inline constexpr std::size_t MAX_CIPHERED_FILE_BYTES = 16 * 1024 * 1024;

// The bytes of a ciphered file holding the text.
std::vector<std::uint8_t> EncodeCipheredText(std::string_view text, std::string_view key);
// The text of a ciphered file, or nothing when it does not decipher or its CRC differs.
std::optional<std::string> DecodeCipheredBytes(std::span<const std::uint8_t> bytes,
                                               std::string_view key);

// On success replaces `text` with the file's plain content; otherwise leaves it as it
// was and returns false.
bool ReadCipheredFile(const std::string& path, std::string_view key, std::string& text);
// Writes the file atomically; false, with the previous file untouched, on any failure.
bool WriteCipheredFile(const std::string& path, std::string_view text, std::string_view key);

} // namespace orvela
