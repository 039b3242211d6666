/*
 * Builds small menu models, has SkinnedMenu convert them for owner drawing, and checks the sizes
 * it reports and the pixels it paints into in-memory surfaces. The pictures are solid colours, so
 * reading one pixel tells which frame was drawn. Fonts and colours come from a skin that the
 * fixture loads before a test; the menu pictures and the program configuration are process-wide
 * and are cleared after it. A menu has to be converted from its model before it is measured or
 * drawn.
 */
#include "toolkit/SkinnedMenu.h"

#include "skin/DrawingStyle.h"
#include "skin/Surface.h"
#include "storage/SkinConfig.h"
#include "tests/toolkit/TestSkin.h"
#include "toolkit/MenuModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace orvela {
namespace {

using testing::SolidFrame;
using testing::TestSkin;

// TEXT and BACK repeat the FontText colours given in SetUp, and BACK_SELECTED the FontSelect
// background. Change them together, or the exact pixel comparisons fail.
constexpr int TEXT = 0x000000;
constexpr int BACK = 0xFFFFFF;
constexpr int BACK_SELECTED = 0x0000C0;
constexpr int STRIP_SELECTED = 0x3050F0;
constexpr int STRIP_NORMAL = 0xE0E0E0;
constexpr int STRIP_SEPARATOR = 0x808080;
constexpr int CHECK_SELECTED = 0x00FF00;
constexpr int CHECK_NORMAL = 0x008000;

class SkinnedMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // FontText serves unselected items, FontSelect the selected one. The selected text colour
        // is one off BACK, so an exact comparison still tells the two apart.
        skin.SetConfig("<Menu><FontText FontName=\"Arial\" Size=\"8\" ColorText=\"0x000000\" "
                       "ColorBkground=\"0xFFFFFF\"/>"
                       "<FontSelect FontName=\"Arial\" Size=\"8\" Style=\"BOLD\" "
                       "ColorText=\"0xFFFFFE\" ColorBkground=\"0x0000C0\"/></Menu>");
    }
    void TearDown() override {
        // These settings outlive the menu, and the destructor of the skin does not touch them.
        // Left in place, the background picture would give later tests items 22 high where they
        // expect 20.
        SetMenuBackgroundPicture(nullptr);
        SetMenuCheckBoxPicture(nullptr);
        ProgramConfig = SkinConfig();
    }
    // Entries become frames in the order given, so an entry's position is its frame index. The
    // caller owns the result.
    static std::unique_ptr<ClpImage> Solid(std::initializer_list<std::pair<Size, int>> frames) {
        auto picture = std::make_unique<ClpImage>();
        for (const auto& [size, colour] : frames) {
            Surface surface;
            surface.Create(size.width, size.height, colour);
            picture->AddFrame(surface);
        }
        return picture;
    }
    void UseSkinPictures() {
        // The order carries the meaning: frame 0 is selected, 1 normal, 2 separator. The strips
        // are wider than the 120 pixels the tests paint, and their height becomes the item height.
        SetMenuBackgroundPicture(Solid({{{400, 22}, STRIP_SELECTED},
                                        {{400, 22}, STRIP_NORMAL},
                                        {{400, 22}, STRIP_SEPARATOR}}));
        SetMenuCheckBoxPicture(Solid({{{6, 6}, CHECK_SELECTED}, {{6, 6}, CHECK_NORMAL}}));
    }
    // First and last column of the surface that hold a pixel of the colour.
    static std::pair<int, int> ColumnsOf(const Surface& surface, int colour) {
        // An int argument picks this overload because a non-template wins over an equally good
        // template; the lambda passed on here then picks the template.
        return ColumnsOf(surface, [colour](int pixel) { return pixel == colour; });
    }
    template <typename Predicate>
    static std::pair<int, int> ColumnsOf(const Surface& surface, Predicate matches) {
        // Without a match the result stays {Width(), -1}, so a second value of -1 means that the
        // colour is absent. Both columns are inclusive.
        int first = surface.Width();
        int last = -1;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (matches(surface.PixelAt(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    // Constructed before SetUp and destroyed after TearDown, so its working directory and headless
    // platform are in place for the whole test.
    TestSkin skin;
};

TEST_F(SkinnedMenuTest, MeasuresTheTextWithItsMarginsAndAtLeastSevenPixelsACharacter) {
    MenuModel model;
    model.AddItem(1, "0123456789");
    model.AddItem(2, "");
    model.AddItem(3, "HEX");
    model.AddItem(4, "Help\tCtrl+Shift+F1");
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    auto text_width = [&](const std::string& text) {
        Surface measure;
        // The font is drawing state set apart from the surface, so it must be chosen before
        // measuring. Widths are checked against the selected font, which is bold here, so that an
        // item still fits once it is highlighted.
        SetDrawingFont(menu.SelectedFont());
        return measure.MeasureText(text).width;
    };
    // Seven pixels for each of the ten characters, added to the 35 of an empty item: 70 + 35 =
    // 105.
    EXPECT_GE(menu.MeasureItem(0).width, 105);
    EXPECT_GE(menu.MeasureItem(0).width,
              SkinnedMenu::TEXT_X + text_width("0123456789") + SkinnedMenu::RIGHT_MARGIN);
    EXPECT_EQ(menu.MeasureItem(0).height, 20);
    EXPECT_EQ(menu.MeasureItem(1), (Size{35, 20}));
    // A short item still leaves room for a check mark at its left and an arrow at its right.
    EXPECT_GE(menu.MeasureItem(2).width,
              SkinnedMenu::TEXT_X + text_width("HEX") + SkinnedMenu::RIGHT_MARGIN);
    // The shortcut ends TEXT_X before the right edge, which is why TEXT_X is counted a second time
    // here instead of RIGHT_MARGIN.
    EXPECT_GE(menu.MeasureItem(3).width, SkinnedMenu::TEXT_X + text_width("Help") +
                                             SkinnedMenu::SHORTCUT_GAP +
                                             text_width("Ctrl+Shift+F1") + SkinnedMenu::TEXT_X);
    // The pictures are set after the conversion on purpose: the height goes from 20 to 22 on the
    // same menu, so it is looked up when measuring.
    UseSkinPictures();
    EXPECT_EQ(menu.MeasureItem(0).height, 22) << "the background picture's height";
    menu.SetFixedItemWidth(150);
    EXPECT_EQ(menu.MeasureItem(0).width, 150);
}

TEST_F(SkinnedMenuTest, ItemsThatOpenASubmenuShowAnArrowAtTheRight) {
    MenuModel model;
    model.AddItem(1, "Copy");
    MenuModel& base = model.AddSubmenu("Base");
    base.AddItem(2, "HEX");
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    Surface device;
    device.Create(120, 20, BACK);
    menu.DrawItem(0, device, Rect::FromSize(0, 0, 120, 20), false);
    EXPECT_LT(ColumnsOf(device, TEXT).second, 100) << "no arrow on a plain item";
    // Drawing clears the item's rectangle first, so the text of the plain item is gone and the
    // same surface can be reused.
    menu.DrawItem(1, device, Rect::FromSize(0, 0, 120, 20), false);
    const auto [first, last] = ColumnsOf(device, TEXT);
    EXPECT_GT(last, 120 - SkinnedMenu::RIGHT_MARGIN);
    // The arrow uses the text colour. Its last column is at most 115, which leaves columns 116 to
    // 119 free.
    EXPECT_LT(last, 120 - 4);
}

TEST_F(SkinnedMenuTest, DrawsTheTextAtThirtyAndTheTabPartThirtyFromTheRight) {
    MenuModel model;
    model.AddItem(7, "Help\tF1");
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    Surface device;
    // The fill is neither TEXT nor BACK, so untouched pixels can be recognised around the item,
    // which covers rows 10 to 29.
    device.Create(200, 40, 0x123456);
    menu.DrawItem(0, device, Rect::FromSize(0, 10, 200, 20), false);
    EXPECT_EQ(device.PixelAt(0, 9), 0x123456) << "only the item's rectangle is painted";
    EXPECT_EQ(device.PixelAt(0, 10), BACK);
    const auto [first, last] = ColumnsOf(device, TEXT);
    EXPECT_GE(first, 30);
    EXPECT_LE(first, 32);
    // The shortcut is right-aligned: its last column may be 167 to 169, as a glyph can end in
    // blank columns.
    EXPECT_LE(last, 200 - 30 - 1);
    EXPECT_GE(last, 200 - 30 - 3);
    // Nothing drawn between the two parts.
    int middle = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 80; x < 140; ++x)
            middle += device.PixelAt(x, y) == TEXT;
    EXPECT_EQ(middle, 0);
}

TEST_F(SkinnedMenuTest, PaintsBackgroundFramesSeparatorsAndTheSelectedFont) {
    UseSkinPictures();
    MenuModel model;
    model.AddItem(1, "Copy");
    model.AddSeparator();
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    Surface device;
    device.Create(120, 22);
    menu.DrawItem(0, device, Rect::FromSize(0, 0, 120, 22), false);
    EXPECT_EQ(device.PixelAt(110, 11), STRIP_NORMAL);
    // Glyph pixels: darker than the strip, or redder for the selected font.
    auto dark = [](int colour) { return (colour >> 16) < 0x80; };
    auto light = [](int colour) { return (colour >> 16) > 0xC0; };
    EXPECT_GE(ColumnsOf(device, dark).first, 30);
    menu.DrawItem(0, device, Rect::FromSize(0, 0, 120, 22), true);
    EXPECT_EQ(device.PixelAt(110, 11), STRIP_SELECTED);
    EXPECT_GE(ColumnsOf(device, light).first, 30) << "glyphs in the selected font";
    EXPECT_LT(ColumnsOf(device, light).second, 80);
    menu.DrawItem(1, device, Rect::FromSize(0, 0, 120, 22), false);
    EXPECT_EQ(device.PixelAt(60, 11), STRIP_SEPARATOR);
    EXPECT_EQ(ColumnsOf(device, dark).second, -1) << "a separator has no text";
}

TEST_F(SkinnedMenuTest, WithoutBackgroundPictureItemsClearToTheBackColour) {
    MenuModel model;
    model.AddItem(1, "Copy");
    model.AddSeparator();
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    Surface device;
    device.Create(120, 20, 0x123456);
    menu.DrawItem(0, device, Rect::FromSize(0, 0, 120, 20), true);
    EXPECT_EQ(device.PixelAt(110, 10), BACK_SELECTED);
    menu.DrawItem(1, device, Rect::FromSize(0, 0, 120, 20), false);
    EXPECT_EQ(device.PixelAt(60, 10), BACK);
}

TEST_F(SkinnedMenuTest, ACheckByNameMarksEveryItemWithThatTextInTheTree) {
    UseSkinPictures();
    MenuModel model;
    model.AddItem(1, "Arial");
    model.AddItem(2, "Courier", true);
    MenuModel& fonts = model.AddSubmenu("Fonts");
    fonts.AddItem(3, "Arial");
    fonts.AddItem(4, "Other");
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    menu.AddCheckByName("Arial");
    // The submenu is the third entry of its parent, hence index 2.
    SkinnedMenu* submenu = menu.Submenu(2);
    ASSERT_TRUE(submenu);
    EXPECT_EQ(&submenu->CheckList(), &menu.CheckList()) << "one list for the whole tree";
    auto checked = [](const SkinnedMenu& owner, int index, bool selected) {
        Surface device;
        device.Create(120, 22);
        owner.DrawItem(index, device, Rect::FromSize(0, 0, 120, 22), selected);
        // The pixel lies inside the 6x6 check picture; for an unchecked item it shows the strip
        // behind it.
        return device.PixelAt(2, 2);
    };
    EXPECT_EQ(checked(menu, 0, false), CHECK_NORMAL);
    EXPECT_EQ(checked(menu, 0, true), CHECK_SELECTED);
    EXPECT_EQ(checked(menu, 1, false), CHECK_NORMAL) << "checked in the model, by number";
    EXPECT_EQ(checked(*submenu, 0, false), CHECK_NORMAL);
    EXPECT_EQ(checked(*submenu, 1, false), STRIP_NORMAL);
}

TEST_F(SkinnedMenuTest, LoadsIconsByNumberAndByNameFromTheProgramConfiguration) {
    // As with the strips, the first frame is the selected look and the second the normal one.
    skin.AddPicture("copy.clp", {SolidFrame{8, 8, 0xAA0000}, SolidFrame{8, 8, 0xBB0000}});
    skin.AddPicture("help.clp", {SolidFrame{8, 8, 0x00AA00}, SolidFrame{8, 8, 0x00BB00}});
    ASSERT_TRUE(ProgramConfig.LoadFromText(
        "<Calculator><MenuIcon><Icon ID=\"101\" ClpFileName=\"skins/test/copy.clp\"/>"
        "<Icon ID_String=\"Help\" ClpFileName=\"skins/test/help.clp\"/>"
        "<Icon ID=\"102\" ClpFileName=\"missing.clp\"/></MenuIcon></Calculator>"));
    MenuModel model;
    model.AddItem(101, "Copy");
    model.AddItem(5, "Help\tF1");
    model.AddItem(102, "Paste");
    SkinnedMenu menu(nullptr, "Calculator/MenuIcon");
    menu.ConvertToOwnerDraw(model);
    // The entry whose file does not exist is counted too; it just draws nothing later.
    EXPECT_EQ(menu.IconCount(), 3);
    Surface device;
    device.Create(120, 20);
    menu.DrawItem(0, device, Rect::FromSize(0, 0, 120, 20), false);
    EXPECT_EQ(device.PixelAt(3, 3), 0xBB0000);
    menu.DrawItem(0, device, Rect::FromSize(0, 0, 120, 20), true);
    EXPECT_EQ(device.PixelAt(3, 3), 0xAA0000);
    menu.DrawItem(1, device, Rect::FromSize(0, 0, 120, 20), false);
    EXPECT_EQ(device.PixelAt(3, 3), 0x00BB00) << "by the text before the tab";
    menu.DrawItem(2, device, Rect::FromSize(0, 0, 120, 20), false);
    EXPECT_EQ(device.PixelAt(3, 3), BACK) << "a missing icon draws nothing";
}

} // namespace
} // namespace orvela
