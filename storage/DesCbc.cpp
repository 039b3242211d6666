#include "storage/DesCbc.h"

#include <algorithm>
#include <array>
#include <nettle/cbc.h>
#include <nettle/des.h>

namespace orvela {

namespace {

des_ctx MakeContext(std::string_view key) {
    std::array<std::uint8_t, DES_KEY_BYTES> key_bytes{};
    std::copy_n(key.begin(), std::min(key.size(), key_bytes.size()), key_bytes.begin());
    des_ctx context;
    // The schedule is built even for the few weak keys; the result only flags them.
    des_set_key(&context, key_bytes.data());
    return context;
}

} // namespace

std::vector<std::uint8_t> DesCbcEncipher(std::span<const std::uint8_t> text, std::string_view key) {
    // E.g. 9 bytes of text: block 0 holds bytes 0-7, block 1 holds byte 8, zero filler
    // at positions 1-6 and the count 1 at position 7.
    std::size_t block_count = text.size() / DES_BLOCK_BYTES + 1;
    std::vector<std::uint8_t> blocks(block_count * DES_BLOCK_BYTES, 0);
    std::copy(text.begin(), text.end(), blocks.begin());
    blocks.back() = static_cast<std::uint8_t>(text.size() % DES_BLOCK_BYTES);

    des_ctx context = MakeContext(key);
    std::array<std::uint8_t, DES_BLOCK_BYTES> chain{};
    cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_BYTES,
                chain.data(), blocks.size(), blocks.data(), blocks.data());
    return blocks;
}

std::optional<std::vector<std::uint8_t>> DesCbcDecipher(std::span<const std::uint8_t> cipher,
                                                        std::string_view key) {
    std::size_t usable = cipher.size() / DES_BLOCK_BYTES * DES_BLOCK_BYTES;
    if (usable == 0) {
        return std::vector<std::uint8_t>{};
    }
    std::vector<std::uint8_t> plain(usable);
    des_ctx context = MakeContext(key);
    std::array<std::uint8_t, DES_BLOCK_BYTES> chain{};
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_BYTES,
                chain.data(), usable, plain.data(), cipher.data());

    // The count byte is read as a signed byte, so 0x80..0xFF give negative lengths.
    auto count = static_cast<std::int8_t>(plain.back());
    auto length =
        static_cast<std::ptrdiff_t>(usable) - static_cast<std::ptrdiff_t>(DES_BLOCK_BYTES) + count;
    if (length < 0 || length > static_cast<std::ptrdiff_t>(usable)) {
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(length));
    return plain;
}

void DesEncipherBlock(std::span<const std::uint8_t, DES_KEY_BYTES> key,
                      std::span<const std::uint8_t, DES_BLOCK_BYTES> plain,
                      std::span<std::uint8_t, DES_BLOCK_BYTES> cipher) {
    des_ctx context;
    des_set_key(&context, key.data());
    des_encrypt(&context, DES_BLOCK_BYTES, cipher.data(), plain.data());
}

} // namespace orvela
