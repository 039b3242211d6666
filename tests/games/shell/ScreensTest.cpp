/*
 * Runs menu, message and help screens through a ScreenDirector without a display: time passes by
 * Tick and input comes as pen calls. The fixture owns the bank, look, canvas and director that the
 * screens share, while the tests build the screens with callbacks that record what was chosen.
 * SwitchTo lets the current screen finish leaving before the next one appears; SwitchNow does not
 * wait.
 */
#include "games/shell/HelpScreen.h"
#include "games/shell/MenuScreen.h"
#include "games/shell/MessageScreen.h"
#include "games/shell/ScreenDirector.h"

#include "ShellTestBank.h"

namespace orvela {
namespace {

using test::BankOf;
using test::ScriptedRandom;
using test::SolidPicture;

// All characters share glyph 0, so a text's width depends just on its length and its spaces.
int AnyGlyph(char) {
    return 0;
}

// A look with one 8 x 12 glyph for both fonts and a 100 x 20 plate.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        m_look.bank = &m_bank;
        m_look.title_font = SpriteFont(m_bank, 0, 1, AnyGlyph);
        m_look.text_font = SpriteFont(m_bank, 0, 1, AnyGlyph);
        m_look.plate_picture = 1;
        m_look.small_plate_picture = 1;
        // Effects stay on by default so that entering and leaving take time; the switching test
        // turns them off later.
        m_look.effects = ShellLook::EFFECTS_LOW;
    }

    // Presses and lifts the pen on the middle of the item that shows text.
    static void Tap(ItemScreen& screen, const std::string& text) {
        for (const ScreenItem& item : screen.Items()) {
            if (item.text != text)
                continue;
            const Rect area = screen.HitArea(item);
            const int x = (area.left + area.right) / 2;
            const int y = (area.top + area.bottom) / 2;
            screen.PenDown(x, y);
            screen.PenUp(x, y);
            // Lifting the pen can replace the items, as NEXT does on the help screen, so the loop
            // must not go on over the old list.
            return;
        }
        ADD_FAILURE() << "no item " << text;
    }

    static std::vector<std::string> Texts(const ItemScreen& screen) {
        std::vector<std::string> texts;
        for (const ScreenItem& item : screen.Items())
            if (!item.text.empty())
                texts.push_back(item.text);
        return texts;
    }

    // The order matters: picture 0 is the glyph and picture 1 the plate, as the constructor refers
    // to them by index.
    PictureBank m_bank = BankOf({SolidPicture(8, 12, 0xFFFF, 2), SolidPicture(100, 20, 0x1234, 2)});
    GameCanvas m_canvas;
    ShellLook m_look;
    ScriptedRandom m_random;
    ScreenDirector m_director;
};

TEST_F(ScreensTest, MenuShowsTheEntriesOfTheMomentAndReportsTheChoiceAfterItsAnimation) {
    bool can_continue = false;
    std::vector<int> chosen;
    MenuScreen menu(
        m_canvas, m_look, m_random, MenuScreen::Layout{"TITLE"},
        [&] {
            // The list is built anew when the menu is switched to, so the flag can change later
            // without making a new menu.
            std::vector<MenuScreen::Entry> entries;
            if (can_continue)
                entries.push_back({"CONTINUE", 7});
            entries.push_back({"NEW GAME", 8});
            return entries;
        },
        [&](int action) { chosen.push_back(action); });
    m_director.SwitchTo(menu);
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"TITLE", "NEW GAME"}));
    EXPECT_EQ(menu.State(), ItemScreen::ENTERING);
    // 20 ticks of 30 ms give 600 ms, enough for the entering animation to end.
    for (int tick = 0; tick < 20; ++tick)
        m_director.Tick(30);
    EXPECT_EQ(menu.State(), ItemScreen::SHOWING);

    can_continue = true;
    m_director.SwitchNow(menu);
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"TITLE", "CONTINUE", "NEW GAME"}));
    Tap(menu, "CONTINUE");
    Tap(menu, "TITLE"); // not an item with an action
    // The choice is reported as soon as the pen lifts, with no further Tick, and the tap on the
    // title adds nothing.
    EXPECT_EQ(chosen, std::vector<int>{7});

    // A press that leaves the item before the pen is lifted chooses nothing.
    const Rect area = menu.HitArea(menu.Items()[2]);
    menu.PenDown(area.left + 1, area.top + 1);
    menu.PenUp(area.left + 1, area.bottom + 40);
    EXPECT_EQ(chosen, std::vector<int>{7});
}

TEST_F(ScreensTest, SwitchingWaitsForTheLeavingAnimationUnlessEffectsAreOff) {
    int taps = 0;
    auto lines = [] {
        return std::vector<MessageScreen::Line>{{"GAME OVER", ItemFont::TITLE, 100}};
    };
    MessageScreen first(m_canvas, m_look, m_random, lines, [&] { ++taps; });
    MessageScreen second(m_canvas, m_look, m_random, lines, [&] { ++taps; });
    m_director.SwitchTo(first);
    first.PenDown(5, 5);
    first.PenUp(5, 5);
    EXPECT_EQ(taps, 1);

    m_director.SwitchTo(second);
    // With effects on, the first screen stays current while it leaves, and taps that arrive in
    // that time are dropped.
    EXPECT_EQ(m_director.Current(), &first);
    first.PenUp(5, 5); // leaving: no more taps through the director
    m_director.PenUp(5, 5);
    EXPECT_EQ(taps, 1);
    // Half the leaving time is not enough; the next tick brings the total to one and a half times
    // LEAVE_MS, and the switch happens.
    m_director.Tick(ItemScreen::LEAVE_MS / 2);
    EXPECT_EQ(m_director.Current(), &first);
    m_director.Tick(ItemScreen::LEAVE_MS);
    EXPECT_EQ(m_director.Current(), &second);

    // The screens already exist, so the setting must be read from the shared look at the time of
    // the switch. One short tick then completes it.
    m_look.effects = ShellLook::EFFECTS_OFF;
    m_director.SwitchTo(first);
    m_director.Tick(30);
    EXPECT_EQ(m_director.Current(), &first);
    EXPECT_EQ(first.State(), ItemScreen::SHOWING);
}

TEST_F(ScreensTest, HelpLaysOutParagraphsIntoPagesAndEndsAtTheStopLine) {
    HelpScreen::Layout layout;
    layout.lines_per_page = 3;
    // 8-pixel glyphs and 4-pixel spaces over 288 pixels: eight words of four.
    std::vector<std::string> source = {
        "&-RULES", "#LEFT", "AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA", "!", "NOT SHOWN"};
    bool done = false;
    HelpScreen help(m_canvas, m_look, m_random, layout, source, [&] { done = true; });
    // Stops the test here if the count is wrong, since page 1 is read below.
    ASSERT_EQ(help.PageCount(), 2);
    const auto& first = help.PageLines(0);
    EXPECT_EQ(first[0].text, "RULES");
    EXPECT_EQ(first[0].font, ItemFont::HEADING);
    EXPECT_EQ(first[0].align, TextAlign::CENTRE);
    EXPECT_EQ(first[1].align, TextAlign::LEFT);
    EXPECT_EQ(first[2].align, TextAlign::JUSTIFIED);
    const auto& second = help.PageLines(1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].align, TextAlign::LEFT); // a paragraph's last line
    EXPECT_EQ(second[0].text, "AAAA");

    m_director.SwitchTo(help);
    EXPECT_EQ(Texts(help),
              (std::vector<std::string>{"HELP", "RULES", "LEFT",
                                        "AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA", "OK", "NEXT"}));
    // PREV is absent from the first page's texts above, so this tap has to rebuild the items
    // before PREV can be found.
    Tap(help, "NEXT");
    EXPECT_EQ(help.Page(), 1);
    Tap(help, "PREV");
    EXPECT_EQ(help.Page(), 0);
    Tap(help, "OK");
    EXPECT_TRUE(done);
}

} // namespace
} // namespace orvela
