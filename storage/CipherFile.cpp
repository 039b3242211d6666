/*
 * Turns settings text into enciphered bytes with a trailing checksum and back again, in memory or
 * on disk. Writing encodes the text and hands the bytes to an atomic write; reading loads a file
 * of limited size and decodes it. Text is handed back only once the checksum of the deciphered
 * bytes matches the stored one.
 */
#include "storage/CipherFile.h"

#include "storage/Crc32.h"
#include "storage/DesCbc.h"
#include "storage/FileIo.h"

namespace orvela {

namespace {

constexpr std::size_t CRC_BYTES = 4;

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

std::vector<std::uint8_t> EncodeCipheredText(std::string_view text, std::string_view key) {
    std::vector<std::uint8_t> bytes = DesCbcEncipher(BytesOf(text), key);
    std::uint32_t crc = Crc32Bzip2(BytesOf(text));
    for (std::size_t index = 0; index < CRC_BYTES; ++index) {
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * index)));
    }
    return bytes;
}

std::optional<std::string> DecodeCipheredBytes(std::span<const std::uint8_t> bytes,
                                               std::string_view key) {
    // The CRC alone takes four bytes; without this check the subtraction below would wrap round to
    // a huge length.
    if (bytes.size() < CRC_BYTES) {
        return std::nullopt;
    }
    auto cipher = bytes.first(bytes.size() - CRC_BYTES);
    std::uint32_t stored_crc = 0;
    for (std::size_t index = 0; index < CRC_BYTES; ++index) {
        stored_crc |= static_cast<std::uint32_t>(bytes[cipher.size() + index]) << (8 * index);
    }
    auto plain = DesCbcDecipher(cipher, key);
    // The CRC covers the plain text, so it can be compared only after deciphering, and it can also
    // expose a wrong key that still deciphers to something.
    if (!plain || Crc32Bzip2(*plain) != stored_crc) {
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

bool ReadCipheredFile(const std::string& path, std::string_view key, std::string& text) {
    auto bytes = ReadWholeFile(path, MAX_CIPHERED_FILE_BYTES);
    if (!bytes) {
        return false;
    }
    auto plain = DecodeCipheredBytes(*bytes, key);
    if (!plain) {
        return false;
    }
    text = std::move(*plain);
    return true;
}

bool WriteCipheredFile(const std::string& path, std::string_view text, std::string_view key) {
    return WriteFileAtomically(path, EncodeCipheredText(text, key));
}

} // namespace orvela
