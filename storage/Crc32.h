#pragma once
// CRC-32 in its BZIP2 form: polynomial 0x04C11DB7 taken most significant bit first,
// initial value and final exclusive-or 0xFFFFFFFF. Guards the settings files.

#include <cstdint>
#include <span>

namespace orvela {

// The check value of "123456789" is 0xFC891918; the empty input gives 0.
std::uint32_t Crc32Bzip2(std::span<const std::uint8_t> bytes);

} // namespace orvela
