// The main menu's structure: catalogue files with items and submenus, the
// dynamic command ranges and the check marks, built from small files.

#include "calculator/MainMenu.h"
#include "storage/SkinConfig.h"
#include "tests/calculator/CalculatorTestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace orvela {
namespace {

const std::string INSTALL = ORVELA_INSTALL_DIR;

void WriteFile(const std::string& path, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Searches one level without entering submenus. The result points into the menu and is null when
// no title matches.
const MenuItem* ItemTitled(const MenuModel& menu, std::string_view text) {
    for (const MenuItem& item : menu.Items())
        if (item.text == text)
            return &item;
    return nullptr;
}

TEST(MainMenuTest, CatalogueItemsSubmenusAndNumbering) {
    testing::CalculatorTestFolder folder{INSTALL};
    // Numbers follow document order and submenus take none: "sqr" 20001, "sin" 20002, "cos" 20003,
    // "tg" 20004, "inner" 20005. The empty element and the comment add no item.
    WriteFile("catalogue.xml", R"xml(<Menu>
        <f n="sqr(x)" v="sqr"/>
        <Trig><f n="Trig/sin(x)" v="sin"/><f n="cos(x)" v="cos"/><f n="tg(x)" v="tg"/></Trig>
        <f n="" v="nothing"><g n="inner" v="inner"/></f>
        <empty/>
        <!-- a comment -->
    </Menu>)xml");
    MenuModel menu;
    std::vector<MenuEntry> entries;
    int next = 20001;
    ASSERT_TRUE(MainMenu::ReadCatalogue("catalogue.xml", menu, entries, next));
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.Items()[0].command, 20001);
    EXPECT_EQ(menu.Items()[0].text, "sqr(x)");
    const MenuModel* trig = menu.Items()[1].submenu.get();
    ASSERT_NE(trig, nullptr);
    EXPECT_EQ(menu.Items()[1].text, "Trig");
    ASSERT_EQ(trig->Count(), 3);
    // The shown text is the part after the slash, while the entry keeps the whole name.
    EXPECT_EQ(trig->Items()[0].text, "sin(x)");
    EXPECT_EQ(trig->Items()[2].command, 20004);
    // An element without both attributes but with children is a submenu.
    ASSERT_NE(menu.Items()[2].submenu, nullptr);
    // The submenu takes its title from the element's tag, not from its empty "n".
    EXPECT_EQ(menu.Items()[2].text, "f");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].value, "sin");
    EXPECT_EQ(entries[1].name, "Trig/sin(x)");
    EXPECT_EQ(next, 20006);
    EXPECT_FALSE(MainMenu::ReadCatalogue("missing.xml", menu, entries, next));
}

TEST(MainMenuTest, CatalogueNumbersStayInTheirRange) {
    testing::CalculatorTestFolder folder{INSTALL};
    std::string text = "<Menu>";
    // With 1200 items from 21000 on, reading has to stop after 21999; otherwise constants would
    // run into the numbers from 22000, which the variables use.
    for (int index = 0; index < 1200; ++index)
        text += "<c n=\"n\" v=\"1\"/>";
    WriteFile("big.xml", text + "</Menu>");
    MenuModel menu;
    std::vector<MenuEntry> entries;
    int next = 21000;
    ASSERT_TRUE(MainMenu::ReadCatalogue("big.xml", menu, entries, next));
    EXPECT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries.back().command, 21999);
}

TEST(MainMenuTest, LoadedCatalogueStopsNestingAtItsLimit) {
    std::string text = "<Menu>";
    // The 40 levels go past the nesting limit, so "deep" gets neither an entry nor a number.
    // Reading still goes on with the sibling after them, which takes 20000.
    for (int depth = 0; depth < 40; ++depth)
        text += "<s>";
    text += "<f n=\"deep\" v=\"1\"/>";
    for (int depth = 0; depth < 40; ++depth)
        text += "</s>";
    SkinConfig catalogue;
    ASSERT_TRUE(catalogue.LoadFromText(text + "<f n=\"a/top\" v=\"2\"/></Menu>"));
    MenuModel menu;
    std::vector<MenuEntry> entries;
    int next = 20000;
    MainMenu::ReadCatalogue(catalogue, menu, entries, next);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a/top");
    EXPECT_EQ(next, 20001);
    ASSERT_EQ(menu.Count(), 2);
    EXPECT_EQ(menu.Items()[1].text, "top");
    int depth = 0;
    // Follows the first item of each level down and counts the submenus passed, stopping at an
    // empty level or a plain item.
    for (const MenuModel* level = &menu; !level->Items().empty() && level->Items()[0].submenu;
         level = level->Items()[0].submenu.get())
        ++depth;
    EXPECT_EQ(depth, 16);
}

TEST(MainMenuTest, WholeMenuWithRecentListsAndChecks) {
    testing::CalculatorTestFolder folder{INSTALL};
    ASSERT_TRUE(CurrentSkin.Load("skins/default/Config.xml"));
    MainMenuState state;
    state.recent_functions = {"sqrt"};
    state.recent_constants = {"pi", "e"};
    state.variables = {"x", "y"};
    state.skin_folder = "default";
    state.always_top = true;
    // The stored numbers select the checked items below: width 1 is the narrow bar and base 2 is
    // hexadecimal.
    state.minimize_width = 1;
    state.default_base = 2;
    state.menu_font_name = SkinString("Numbers1", "MenuFontName", "");
    MainMenu menu;
    std::string failed;
    ASSERT_TRUE(menu.Build(state, MenuPart::Whole, failed));
    const MenuModel& top = menu.Model();
    ASSERT_EQ(top.Count(), 26);
    EXPECT_EQ(top.Items()[0].text, "Copy Result\t Ctrl+Shift+C");
    EXPECT_EQ(top.Items()[25].command, MenuCommand::EXIT);
    EXPECT_EQ(top.Items()[12].text, "Constants");
    EXPECT_EQ(top.Items()[13].text, "Functions");

    const MenuModel& functions = *top.Items()[13].submenu;
    // Recent items take the first numbers of a range and the catalogue goes on after them: one
    // recent function puts the catalogue at 20001, two recent constants put it at 21002.
    EXPECT_EQ(functions.Items()[0].command, 20000);
    EXPECT_EQ(functions.Items()[0].text, "sqrt");
    EXPECT_TRUE(functions.Items()[1].IsSeparator());
    ASSERT_FALSE(menu.FunctionEntries().empty());
    EXPECT_EQ(menu.FunctionEntries()[0].command, 20001);
    EXPECT_EQ(menu.ConstantEntries()[0].command, 21002);
    ASSERT_NE(menu.FindConstantByName("pi"), nullptr);

    const MenuModel& variables = *top.Items()[14].submenu;
    // The variables "x" and "y" take 22000 and 22001 in the order of the state.
    EXPECT_EQ(variables.Items()[1].command, 22001);
    EXPECT_EQ(variables.Items()[3].command, MenuCommand::CLEAR_VARIABLES);

    MenuModel& mutable_top = menu.Model();
    EXPECT_TRUE(mutable_top.FindCommand(MenuCommand::ALWAYS_ON_TOP)->checked);
    EXPECT_TRUE(mutable_top.FindCommand(MenuCommand::MINIMIZE_NARROW)->checked);
    EXPECT_FALSE(mutable_top.FindCommand(MenuCommand::MINIMIZE_MEDIUM)->checked);
    EXPECT_TRUE(mutable_top.FindCommand(MenuCommand::BASE_HEX)->checked);
    EXPECT_FALSE(mutable_top.FindCommand(MenuCommand::HIDE_TOOLTIPS)->checked);

    // Installed skins in catalogue order, the current one checked.
    ASSERT_FALSE(menu.SkinEntries().empty());
    const MenuModel& skins = *top.Items()[20].submenu;
    EXPECT_EQ(skins.Items()[0].command, 2300);
    // The flag starts false, so the test also fails when no "default" skin is listed.
    bool current_checked = false;
    for (const SkinEntry& skin : menu.SkinEntries())
        if (skin.folder == "default")
            current_checked = mutable_top.FindCommand(skin.command)->checked;
    EXPECT_TRUE(current_checked);
    EXPECT_EQ(ItemTitled(skins, "More Skins")->command, MenuCommand::MORE_SKINS);

    // Indicator fonts in document order, the current one checked by name.
    ASSERT_FALSE(menu.FontEntries().empty());
    EXPECT_EQ(menu.FontEntries()[0].command, 2400);
    EXPECT_EQ(menu.FontEntries()[0].name, state.menu_font_name);
    EXPECT_TRUE(mutable_top.FindCommand(2400)->checked);
}

TEST(MainMenuTest, PartsAndMissingCatalogues) {
    testing::CalculatorTestFolder folder{INSTALL};
    MainMenu menu;
    std::string failed;
    ASSERT_TRUE(menu.Build(MainMenuState{}, MenuPart::Constants, failed));
    // An empty state has no recent constants, so the separator that follows them comes first.
    EXPECT_TRUE(menu.Model().Items()[0].IsSeparator());
    EXPECT_GT(menu.Model().Count(), 1);

    // Removing a link leaves its target alone, whereas a filled folder would make this call throw.
    // The new folder then lacks the constants catalogue.
    std::filesystem::remove("cfg");
    std::filesystem::create_directory("cfg");
    std::filesystem::copy_file(INSTALL + "/cfg/Functions.xml", "cfg/Functions.xml");
    EXPECT_FALSE(menu.Build(MainMenuState{}, MenuPart::Whole, failed));
    // The failed build reports the path of the catalogue it could not read, so the caller can name
    // it to the user.
    EXPECT_EQ(failed, "cfg/consts.xml");
}

} // namespace
} // namespace orvela
