#pragma once
// Reading and writing the fields of the games' fixed-size records: little-endian
// 32-bit words, and bytes that must lie within a range.

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvela::record_bytes {

inline std::uint32_t ReadUint32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

inline std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(ReadUint32(bytes, offset));
}

inline void WriteUint32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t index = 0; index < 4; ++index)
        bytes[offset + index] = static_cast<std::uint8_t>(value >> (8 * index));
}

inline void WriteInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    WriteUint32(bytes, offset, static_cast<std::uint32_t>(value));
}

// The byte when it is at most highest, else fallback.
inline std::uint8_t ByteUpTo(std::uint8_t byte, std::uint8_t highest, std::uint8_t fallback) {
    return byte <= highest ? byte : fallback;
}

// A flag byte: 0 or 1, anything else gives fallback.
inline bool FlagByte(std::uint8_t byte, bool fallback) {
    return byte <= 1 ? byte == 1 : fallback;
}

} // namespace orvela::record_bytes
