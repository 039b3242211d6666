/*
 * Supplies fixed input for the shell's tests: solid pictures that pass through the real bank
 * encoder and decoder, and a random source that answers from a script.
 */
#pragma once
// Small picture banks built in memory for the shell's tests.

#include "games/shell/GameRandom.h"
#include "storage/PictureBank.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvela::test {

inline BankPicture SolidPicture(int width, int height, std::uint16_t colour, int mode = 0) {
    BankPicture picture;
    picture.flags = mode;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width * height), colour);
    // In this helper modes 2 and 3 carry a mask with one entry per pixel, filled with 0; other
    // modes leave it empty.
    if (mode == 2 || mode == 3)
        picture.mask.assign(static_cast<std::size_t>(width * height), 0);
    return picture;
}

inline PictureBank BankOf(const std::vector<BankPicture>& pictures, int extra_slots = 0) {
    std::string error;
    auto files = EncodePictureBank(pictures, &error);
    EXPECT_TRUE(files) << error;
    auto bank = PictureBank::Decode(*files, extra_slots, &error);
    EXPECT_TRUE(bank) << error;
    return bank ? std::move(*bank) : PictureBank{};
}

// Plays back a fixed list of values (each taken modulo the bound), then zeros.
class ScriptedRandom : public GameRandom {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : m_values(std::move(values)) {}
    int Below(int bound) override {
        if (bound <= 1)
            return 0;
        // With the script {5, 7}, Below(3) gives 2, then 1, then 0. A bound of 1 or less has
        // returned earlier and used up no value.
        const int value = m_next < m_values.size() ? m_values[m_next++] : 0;
        return value % bound;
    }

private:
    std::vector<int> m_values;
    std::size_t m_next = 0;
};

} // namespace orvela::test
