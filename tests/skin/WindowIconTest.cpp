/*
 * Checks how WindowIconFrom turns a Surface into 32-bit ARGB pixels. A transparency plane, where
 * the surface has one, gives each pixel its alpha; without one, the colour key decides between
 * alpha 0 and 255. An empty surface gives an icon that is not valid.
 */
#include "skin/WindowIcon.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvela {
namespace {

TEST(WindowIconTest, TransparencyPlaneBecomesAlphaOfTheFramesOwnColumns) {
    // The frame is the right half of a wider store, as frames of a ".clp" are.
    auto store = MakePixelStore(4, 2);
    AddTransparencyPlane(*store);
    Surface whole = Surface::FromStore(store, 0, 4, 2, true);
    const int colours[2][4] = {{0x111111, 0x222222, 0xFF0000, 0x00FF00},
                               {0x333333, 0x444444, 0x0000FF, 0x123456}};
    const int transparency[2][4] = {{9, 9, 0, 255}, {9, 9, 128, 1}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            whole.SetPixelAt(x, y, colours[y][x]);
            whole.SetTransparencyAt(x, y, transparency[y][x]);
        }
    const IconPicture icon = WindowIconFrom(Surface::FromStore(store, 2, 2, 2, true));
    ASSERT_TRUE(icon.IsValid());
    EXPECT_EQ(icon.width, 2);
    EXPECT_EQ(icon.height, 2);
    // Alpha is 255 minus transparency: 0 gives 0xFF, 128 gives 0x7F and 1 gives 0xFE. Pixels run
    // row by row, and the colour is kept even where alpha is 0, as in 0x0000FF00.
    EXPECT_EQ(icon.argb,
              (std::vector<std::uint32_t>{0xFFFF0000, 0x0000FF00, 0x7F0000FF, 0xFE123456}));
}

TEST(WindowIconTest, WithoutAPlaneOnlyTheColourKeyIsInvisible) {
    Surface frame;
    frame.Create(2, 1, 0xABCDEF);
    frame.SetPixelAt(1, 0, 0x010203);
    EXPECT_EQ(WindowIconFrom(frame).argb, (std::vector<std::uint32_t>{0xFFABCDEF, 0xFF010203}));
    frame.SetColorKey(0xABCDEF);
    EXPECT_EQ(WindowIconFrom(frame).argb, (std::vector<std::uint32_t>{0x00ABCDEF, 0xFF010203}));
    EXPECT_FALSE(WindowIconFrom(Surface{}).IsValid());
}

} // namespace
} // namespace orvela
