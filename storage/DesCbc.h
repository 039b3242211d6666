#pragma once
// DES in cipher-block chaining mode with a zero initialisation vector and the
// count-byte block layout shared by the settings files and the enciphered JPEG
// payloads of pictures: the last 8-byte block ends with the number of text bytes it
// holds (0 to 7), so the enciphered form is always 1 to 8 bytes longer than the text.
// The block cipher itself is Nettle's.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvela {

inline constexpr std::size_t DES_BLOCK_BYTES = 8;
inline constexpr std::size_t DES_KEY_BYTES = 8;

// Enciphers the text with the count-byte layout. The key is 8 bytes; a shorter key is
// padded with zero bytes and a longer one cut (callers pass exactly 8).
std::vector<std::uint8_t> DesCbcEncipher(std::span<const std::uint8_t> text, std::string_view key);

// Deciphers the first 8 * floor(size / 8) bytes (extra bytes are ignored) and returns
// the text that the count byte of the last block names, or nothing when that count
// does not fit. Fewer than 8 bytes give the empty text.
std::optional<std::vector<std::uint8_t>> DesCbcDecipher(std::span<const std::uint8_t> cipher,
                                                        std::string_view key);

// One raw DES block with the given 8-byte key, for known-answer checks.
void DesEncipherBlock(std::span<const std::uint8_t, DES_KEY_BYTES> key,
                      std::span<const std::uint8_t, DES_BLOCK_BYTES> plain,
                      std::span<std::uint8_t, DES_BLOCK_BYTES> cipher);

} // namespace orvela
