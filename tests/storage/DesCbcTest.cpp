/*
 * Checks the DES cipher, from a single block up to chained texts, and the CRC function. A text is
 * filled up to a whole number of blocks, and the last byte of the final block counts the text
 * bytes in it. DesCbcDecipher cuts the text to that count and fails when the count is impossible.
 */
#include "storage/DesCbc.h"
#include "storage/Crc32.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace orvela {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(DesCbcTest, MatchesThePublishedKnownAnswer) {
    const std::array<std::uint8_t, 8> key{0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const std::array<std::uint8_t, 8> plain{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::array<std::uint8_t, 8> cipher{};
    // One block by itself, without chaining or a count byte.
    DesEncipherBlock(key, plain, cipher);
    const std::array<std::uint8_t, 8> expected{0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    EXPECT_EQ(cipher, expected);
}

TEST(DesCbcTest, Crc32Bzip2CheckValues) {
    EXPECT_EQ(Crc32Bzip2(Bytes("123456789")), 0xFC891918u);
    EXPECT_EQ(Crc32Bzip2({}), 0u);
}

TEST(DesCbcTest, EnciphersOneToEightBytesLongerAndDeciphersBack) {
    struct Case {
        std::size_t text_bytes;
        std::size_t cipher_bytes;
    };
    // The cipher takes (n / 8 + 1) * 8 bytes: 7 gives 8, but 8 gives 16, because the count byte no
    // longer fits in the first block.
    for (Case row : {Case{0, 8}, Case{1, 8}, Case{7, 8}, Case{8, 16}, Case{9, 16}, Case{15, 16},
                     Case{16, 24}}) {
        SCOPED_TRACE(row.text_bytes);
        std::vector<std::uint8_t> text(row.text_bytes);
        for (std::size_t index = 0; index < text.size(); ++index) {
            text[index] = static_cast<std::uint8_t>(index * 37 + 1);
        }
        auto cipher = DesCbcEncipher(text, "Wq7mZr3x");
        EXPECT_EQ(cipher.size(), row.cipher_bytes);
        auto plain = DesCbcDecipher(cipher, "Wq7mZr3x");
        ASSERT_TRUE(plain);
        EXPECT_EQ(*plain, text);
    }
}

TEST(DesCbcTest, ChainsBlocksSoEqualBlocksEncipherDifferently) {
    auto cipher = DesCbcEncipher(Bytes("SAMEBLOKSAMEBLOK"), "Wq7mZr3x");
    // In CBC each plain block is combined with the cipher block before it, so the two equal halves
    // must come out different.
    EXPECT_FALSE(std::equal(cipher.begin(), cipher.begin() + 8, cipher.begin() + 8));
}

// The first 8 bytes of the cipher of an 8-byte text are that block alone, so the
// deciphered block's last byte is a count of our choosing.
std::vector<std::uint8_t> SingleBlockWithCount(std::uint8_t count) {
    std::vector<std::uint8_t> block{'a', 'b', 'c', 'd', 'e', 'f', 'g', count};
    auto cipher = DesCbcEncipher(block, "Wq7mZr3x");
    cipher.resize(8);
    return cipher;
}

TEST(DesCbcTest, CountByteDecidesTheLengthAndBadCountsFail) {
    auto five = DesCbcDecipher(SingleBlockWithCount(5), "Wq7mZr3x");
    ASSERT_TRUE(five);
    EXPECT_EQ(*five, Bytes("abcde"));
    // Beside the count byte a block has room for seven text bytes, so 9 cannot be true.
    EXPECT_FALSE(DesCbcDecipher(SingleBlockWithCount(9), "Wq7mZr3x"));
    EXPECT_FALSE(DesCbcDecipher(SingleBlockWithCount(0xFF), "Wq7mZr3x")); // signed: -1
}

TEST(DesCbcTest, IgnoresBytesPastTheLastWholeBlockAndShortInputIsEmpty) {
    auto cipher = DesCbcEncipher(Bytes("hello world"), "Wq7mZr3x");
    // 11 text bytes give 16 of cipher; the two added here start a block that never fills and are
    // ignored.
    cipher.push_back(0x11);
    cipher.push_back(0x22);
    auto plain = DesCbcDecipher(cipher, "Wq7mZr3x");
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, Bytes("hello world"));
    auto empty = DesCbcDecipher(std::vector<std::uint8_t>{1, 2, 3}, "Wq7mZr3x");
    // Input without a whole block succeeds with an empty text, so a caller that must tell it from
    // a real empty text has to check the length itself.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

} // namespace
} // namespace orvela
