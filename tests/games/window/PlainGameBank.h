#pragma once
// What the games' tests play with: a bank of plain pictures in a game's
// numbering, and a repeatable chance source.

#include "games/shell/GameRandom.h"
#include "storage/PictureBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvela::test {

// picture_count pictures: 320 x 320 opaque backgrounds up to last_background,
// 8 x 12 glyphs from first_glyph on, square pieces of piece_size between; each
// of its own plain colour, the small ones with a mask.
inline void WritePlainBank(const std::string& folder, int picture_count, int last_background,
                           int first_glyph, int piece_size) {
    std::vector<BankPicture> pictures;
    for (int number = 0; number < picture_count; ++number) {
        BankPicture picture;
        const bool background = number <= last_background;
        const bool glyph = number >= first_glyph;
        picture.width = background ? 320 : glyph ? 8 : piece_size;
        picture.height = background ? 320 : glyph ? 12 : piece_size;
        picture.flags = background ? 0 : 2;
        const std::size_t count = static_cast<std::size_t>(picture.width * picture.height);
        picture.pixels.assign(count, static_cast<std::uint16_t>(number * 97 + 1));
        if (!background)
            picture.mask.assign(count, 0);
        pictures.push_back(std::move(picture));
    }
    std::string error;
    ASSERT_TRUE(WritePictureBank(folder, pictures, &error)) << error;
}

// A linear congruential sequence from a seed.
class SteppingRandom : public GameRandom {
public:
    explicit SteppingRandom(unsigned seed) : m_state(seed) {}
    int Below(int bound) override {
        m_state = m_state * 1103515245u + 12345u;
        return bound <= 1 ? 0 : static_cast<int>((m_state >> 16) % static_cast<unsigned>(bound));
    }

private:
    unsigned m_state;
};

} // namespace orvela::test
