/*
 * Computes a CRC-32 one byte at a time, using a table that holds the effect of each possible top
 * byte.
 */
#include "storage/Crc32.h"

#include <array>

namespace orvela {

namespace {

// Built on first use, then only read.
const std::array<std::uint32_t, 256>& Table() {
    static const std::array<std::uint32_t, 256> s_table = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t index = 0; index < 256; ++index) {
            std::uint32_t value = index << 24;
            for (int bit = 0; bit < 8; ++bit) {
                // Divides the index by the polynomial bit by bit; index 1 gives 0x04C11DB7.
                value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
            }
            table[index] = value;
        }
        return table;
    }();
    return s_table;
}

} // namespace

std::uint32_t Crc32Bzip2(std::span<const std::uint8_t> bytes) {
    const auto& table = Table();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        // The top byte leaves the register and, mixed with the input byte, picks the entry to fold
        // in.
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFFu];
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace orvela
