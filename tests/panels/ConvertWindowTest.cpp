// The unit-conversion panel on a stand-in main window: it opens at 1 meter =
// 3.2808399 feet, typing in either field converts into the other, the popups
// choose the category and the units by their command numbers and open below
// their labels, the paste and copy buttons exchange values with the main
// window, and the mends: decimal text only, overflow shown as such, and a new
// from unit converted from the full-precision value.

#include "panels/ConvertWindow.h"
#include "storage/SkinConfig.h"
#include "tests/panels/PanelFixture.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/MenuTracker.h"
#include "toolkit/SkinButton.h"

#include <functional>
#include <limits>
#include <vector>

namespace orvela {
namespace {

constexpr ConvertWindow::Side FROM = ConvertWindow::FROM;
constexpr ConvertWindow::Side TO = ConvertWindow::TO;

class ConvertWindowTest : public testing::PanelFixture<ConvertWindow> {
protected:
    std::string Text(ConvertWindow::Side side) { return m_panel->Field(side)->GetText(); }
    // Replaces the field's text by typing, as a user does.
    void TypeInto(ConvertWindow::Side side, std::string_view text) {
        ClickOn(m_panel->Field(side));
        m_platform.KeyPress(KeyCode::END);
        m_platform.KeyPress(KeyCode::HOME, MODIFIER_SHIFT);
        m_platform.KeyPress(KeyCode::DELETE);
        m_platform.TypeText(text);
    }
    // Chooses category, from unit and to unit by the popups' command numbers.
    void Choose(int category, int from, int to) {
        EXPECT_TRUE(m_panel->OnMenuCommand(ConvertWindow::CATEGORY_COMMAND + category));
        EXPECT_TRUE(m_panel->OnMenuCommand(ConvertWindow::FROM_UNIT_COMMAND + from));
        EXPECT_TRUE(m_panel->OnMenuCommand(ConvertWindow::TO_UNIT_COMMAND + to));
    }
    // Runs the popup that `open` opens, of `items` items, and clicks its item
    // `item` (-1: a click outside). The popup's first level is noted in m_popup.
    void ChooseInPopup(const std::function<void()>& open, int items, int item) {
        int rounds = 0;
        m_popup = {};
        m_platform.SetIdleHandler([&] {
            MenuTracker* tracker = MenuTracker::Active();
            if (tracker == nullptr || ++rounds > 5)
                return false;
            m_popup = tracker->LevelBounds(0);
            const int height = m_popup.Height() / items;
            const Point at = item < 0 ? Point{m_popup.left - 50, m_popup.top - 50}
                                      : Point{m_popup.left + 40, m_popup.top + height * item + 3};
            m_platform.MouseMoveTo(at);
            m_platform.MouseDownAt(at, MouseButton::Left);
            m_platform.MouseUpAt(at, MouseButton::Left);
            return true;
        });
        open();
        m_platform.SetIdleHandler({});
        EXPECT_EQ(MenuTracker::Active(), nullptr);
    }
    // Screen point of a point of the panel.
    Point OnScreen(int x, int y) const {
        return {m_panel->WindowRect().left + x, m_panel->WindowRect().top + y};
    }
    // The pixels of the label's text.
    static std::vector<int> Ink(const ClpImage* label) {
        FontSpec font;
        SkinFont("ConvertWindow/FontComboBox", font);
        const Surface* surface = label->Frame(0);
        std::vector<int> ink;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                if (surface->PixelAt(x, y) == font.text_colour)
                    ink.push_back(y * surface->Width() + x);
        return ink;
    }

    Rect m_popup;
};

TEST_F(ConvertWindowTest, OpensAtOneMeterInFeetWithItsLabelsAndButtons) {
    ConvertWindow& panel = Open();
    EXPECT_EQ(panel.LabelText(ConvertWindow::CATEGORY), "Length");
    EXPECT_EQ(panel.LabelText(ConvertWindow::FROM_UNIT), "meters");
    EXPECT_EQ(panel.LabelText(ConvertWindow::TO_UNIT), "feet");
    EXPECT_EQ(Text(FROM), "1");
    EXPECT_EQ(Text(TO), "3.2808399");

    // Each label lies at its arrow's y and z, left of it by the category label's width.
    const int size = SkinInt("ConvertWindow/BT_ARROW_Contexst", "size", 0);
    for (auto selector :
         {ConvertWindow::CATEGORY, ConvertWindow::FROM_UNIT, ConvertWindow::TO_UNIT}) {
        SCOPED_TRACE(selector);
        const ClpImage* label = panel.Label(selector);
        const SkinButton* arrow = panel.ArrowButton(selector);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(label->X(), arrow->X() - size);
        EXPECT_EQ(label->Y(), arrow->Y());
        EXPECT_EQ(label->Z(), arrow->Z());
        EXPECT_EQ(label->Width(), selector == ConvertWindow::CATEGORY ? size : 200);
        EXPECT_EQ(label->Height(), selector == ConvertWindow::CATEGORY ? 20 : 30);
        // White, with the label font's text on it.
        EXPECT_EQ(label->Frame(0)->PixelAt(label->Width() - 1, label->Height() - 1), 0xFFFFFF);
        EXPECT_FALSE(Ink(label).empty());
    }
    for (ConvertWindow::Side side : {FROM, TO}) {
        ASSERT_NE(panel.QuestButton(side), nullptr);
        EXPECT_EQ(panel.QuestButton(side)->Y(), ConvertWindow::OUT_OF_VIEW_Y);
        EXPECT_NE(panel.PasteButton(side), nullptr);
        EXPECT_NE(panel.CopyButton(side), nullptr);
    }
}

// Typed into one field, shown in the other, both ways.
TEST_F(ConvertWindowTest, TypingInEitherFieldConvertsIntoTheOther) {
    struct Case {
        int category;
        int from;
        int to;
        ConvertWindow::Side typed_into;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, 1, FROM, "100", "328.08399"},
        {0, 0, 1, TO, "100", "30.48"},
        {0, 1, 0, FROM, "1", "0.3048"},
        {0, 0, 4, FROM, "1e17", "1e+20"},
        {0, 5, 6, TO, "1", "1.15077945"},
        {1, 0, 1, FROM, "1", "2.20462262"},
        {1, 0, 1, TO, "1", "0.45359237"},
        {3, 0, 6, FROM, "1", "1.30795062"},
        {3, 1, 8, FROM, "1", "231"},
        {4, 0, 1, FROM, "100", "212"},
        {4, 1, 0, FROM, "98.6", "37"},
        {4, 0, 2, FROM, "0", "273.15"},
        {4, 0, 3, FROM, "0", "491.67"},
        {4, 0, 3, TO, "0", "-273.15"},
        // The same unit on both sides copies the text as it stands.
        {0, 2, 2, FROM, "abc", "abc"},
        {4, 3, 3, TO, "1.50000", "1.50000"},
    };
    ConvertWindow& panel = Open();
    for (const Case& c : cases) {
        Choose(c.category, c.from, c.to);
        SCOPED_TRACE(panel.LabelText(ConvertWindow::FROM_UNIT) + " / " +
                     panel.LabelText(ConvertWindow::TO_UNIT) + ", '" + c.typed + "'");
        TypeInto(c.typed_into, c.typed);
        EXPECT_EQ(Text(c.typed_into), c.typed);
        EXPECT_EQ(Text(c.typed_into == FROM ? TO : FROM), c.shown);
        EXPECT_EQ(panel.QuestButton(TO)->Y(), ConvertWindow::OUT_OF_VIEW_Y);
    }
}

TEST_F(ConvertWindowTest, ChoosingACategoryStartsItAtOneOfItsFirstUnit) {
    ConvertWindow& panel = Open();
    TypeInto(FROM, "25");
    const std::vector<int> length = Ink(panel.Label(ConvertWindow::CATEGORY));
    const std::vector<int> meters = Ink(panel.Label(ConvertWindow::FROM_UNIT));
    EXPECT_TRUE(panel.OnMenuCommand(ConvertWindow::CATEGORY_COMMAND + 4));
    EXPECT_NE(Ink(panel.Label(ConvertWindow::CATEGORY)), length) << "the label is drawn again";
    EXPECT_NE(Ink(panel.Label(ConvertWindow::FROM_UNIT)), meters);
    EXPECT_EQ(panel.LabelText(ConvertWindow::CATEGORY), "Temperature");
    EXPECT_EQ(panel.LabelText(ConvertWindow::FROM_UNIT), "Celsius");
    EXPECT_EQ(panel.LabelText(ConvertWindow::TO_UNIT), "Fahrenheit");
    EXPECT_EQ(Text(FROM), "1");
    EXPECT_EQ(Text(TO), "33.8");

    // A unit index of another category, or no command of the panel, changes nothing.
    EXPECT_FALSE(panel.OnMenuCommand(ConvertWindow::FROM_UNIT_COMMAND + 4));
    EXPECT_FALSE(panel.OnMenuCommand(ConvertWindow::CATEGORY_COMMAND + 5));
    EXPECT_FALSE(panel.OnMenuCommand(22999));
    EXPECT_EQ(panel.UnitIndex(FROM), 0);
    EXPECT_EQ(panel.CategoryIndex(), 4);
}

TEST_F(ConvertWindowTest, ANewUnitRecomputesItsFieldFromTheFullValueOfTheOther) {
    ConvertWindow& panel = Open();
    // 1 meter shows as 3.2808399 feet; from the rounded text inches would be 39.3700788.
    panel.SelectFromUnit(2);
    EXPECT_EQ(Text(TO), "3.2808399") << "the to field keeps its value";
    EXPECT_EQ(Text(FROM), "39.3700787");
    panel.SelectFromUnit(3);
    EXPECT_EQ(Text(FROM), "100");
    EXPECT_DOUBLE_EQ(panel.Value(FROM), 100.0);
    // A new to unit converts the from field's value.
    panel.SelectToUnit(4);
    EXPECT_EQ(Text(FROM), "100");
    EXPECT_EQ(Text(TO), "1000");

    // A typed value is taken as typed.
    panel.SelectToUnit(1);
    EXPECT_EQ(Text(TO), "3.2808399");
    TypeInto(TO, "3.2808399");
    panel.SelectFromUnit(2);
    EXPECT_EQ(Text(FROM), "39.3700788");
}

TEST_F(ConvertWindowTest, FieldsReadDecimalNumbersOnlyAndShowOverflowAsSuch) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"nan", "0"},      {"-inf", "0"},      {"0x10", "0"},     {"abc", "0"},
        {"", "0"},         {"12 m", "12000"},  {"1e999", "+INF"}, {"-1e999", "-INF"},
        {"1e306", "+INF"}, {"-1e306", "-INF"},
    };
    Open();
    // Meters to millimeters.
    Choose(0, 0, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        TypeInto(FROM, c.typed);
        EXPECT_EQ(Text(TO), c.shown);
    }
}

TEST_F(ConvertWindowTest, PasteTakesTheResultAndCopyInsertsTheFieldText) {
    ConvertWindow& panel = Open();
    m_host.result = 2.5;
    ClickOn(panel.PasteButton(FROM));
    EXPECT_EQ(Text(FROM), "2.5");
    EXPECT_EQ(Text(TO), "8.20209974");
    m_host.result = 1.0 / 3.0;
    ClickOn(panel.PasteButton(TO));
    EXPECT_EQ(Text(TO), "0.3333333333333") << "15 characters";
    EXPECT_EQ(Text(FROM), "0.1016");
    m_host.result = 1.5e300;
    ClickOn(panel.PasteButton(TO));
    EXPECT_EQ(Text(TO), "1.5e+300");
    m_host.result = std::numeric_limits<double>::quiet_NaN();
    ClickOn(panel.PasteButton(TO));
    EXPECT_EQ(Text(TO), "+INF") << "never an unformatted NaN";
    EXPECT_EQ(Text(FROM), "0");

    m_host.editor_text = "2*";
    m_host.start = m_host.end = 2;
    const int focus_before = m_host.focus_requests;
    ClickOn(panel.CopyButton(FROM));
    EXPECT_EQ(m_host.editor_text, "2*0");
    TypeInto(TO, "7");
    ClickOn(panel.CopyButton(TO));
    EXPECT_EQ(m_host.editor_text, "2*07");
    EXPECT_GT(m_host.focus_requests, focus_before) << "the main window's editor takes the focus";
}

TEST_F(ConvertWindowTest, PopupsListTheChoicesWithTheirCommandsAndTheCurrentChecked) {
    ConvertWindow& panel = Open();
    const MenuModel categories = panel.BuildMenu(ConvertWindow::CATEGORY);
    ASSERT_EQ(categories.Count(), 5);
    EXPECT_EQ(categories.Items()[3].command, 23003);
    EXPECT_EQ(categories.Items()[3].text, "Volume");
    EXPECT_TRUE(categories.Items()[0].checked);
    panel.SelectCategory(3);
    const MenuModel from = panel.BuildMenu(ConvertWindow::FROM_UNIT);
    const MenuModel to = panel.BuildMenu(ConvertWindow::TO_UNIT);
    ASSERT_EQ(from.Count(), 20);
    ASSERT_EQ(to.Count(), 20);
    EXPECT_EQ(from.Items()[19].command, 23119);
    EXPECT_EQ(to.Items()[19].command, 23219);
    EXPECT_EQ(to.Items()[19].text, "oil barrels");
    EXPECT_TRUE(from.Items()[0].checked);
    EXPECT_TRUE(to.Items()[1].checked);
    EXPECT_FALSE(to.Items()[0].checked);
}

// The arrows and the labels open their popups just below the label; a click
// on an item chooses it, a click outside chooses nothing.
TEST_F(ConvertWindowTest, ArrowsAndLabelsOpenTheirPopupsBelowTheLabel) {
    ConvertWindow& panel = Open();
    ChooseInPopup([&] { ClickOn(panel.ArrowButton(ConvertWindow::CATEGORY)); }, 5, 1);
    const ClpImage* category = panel.Label(ConvertWindow::CATEGORY);
    EXPECT_EQ(m_popup.left, OnScreen(static_cast<int>(category->X()), 0).x);
    EXPECT_EQ(m_popup.top, OnScreen(0, static_cast<int>(category->Y()) + category->Height()).y);
    EXPECT_EQ(m_popup.Width(),
              category->Width() + panel.ArrowButton(ConvertWindow::CATEGORY)->Width());
    EXPECT_EQ(panel.LabelText(ConvertWindow::CATEGORY), "Mass");
    EXPECT_EQ(Text(TO), "2.20462262");

    // A click on the unit label left of the field, then on the to arrow.
    const ClpImage* from_label = panel.Label(ConvertWindow::FROM_UNIT);
    ChooseInPopup(
        [&] {
            m_platform.Click(*panel.Native(), {static_cast<int>(from_label->X()) + 10,
                                               static_cast<int>(from_label->Y()) + 8});
        },
        15, 3);
    EXPECT_EQ(m_popup.top, OnScreen(0, static_cast<int>(from_label->Y()) + 30).y);
    EXPECT_EQ(panel.LabelText(ConvertWindow::FROM_UNIT), "grams");
    EXPECT_EQ(Text(FROM), "1000") << "the to field's pounds are 1 kilogram";
    ChooseInPopup([&] { ClickOn(panel.ArrowButton(ConvertWindow::TO_UNIT)); }, 15, 2);
    EXPECT_EQ(panel.LabelText(ConvertWindow::TO_UNIT), "ounces");
    EXPECT_EQ(Text(TO), "35.2739619");
    ChooseInPopup([&] { ClickOn(panel.ArrowButton(ConvertWindow::TO_UNIT)); }, 15, -1);
    EXPECT_EQ(panel.LabelText(ConvertWindow::TO_UNIT), "ounces");

    // A click into a field over the label types there instead.
    bool opened = false;
    m_platform.SetIdleHandler([&] {
        opened = opened || MenuTracker::Active() != nullptr;
        if (MenuTracker* tracker = MenuTracker::Active())
            tracker->Cancel();
        return false;
    });
    ClickOn(panel.Field(FROM));
    m_platform.SetIdleHandler({});
    EXPECT_FALSE(opened);
    EXPECT_TRUE(panel.Field(FROM)->HasFocus());
}

} // namespace
} // namespace orvela
