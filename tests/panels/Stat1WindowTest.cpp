// The statistics panel on a stand-in main window: the field's numbers give
// the grids, the variables and the graph on every change; the four buttons;
// the text kept between runs; the history's results as data and the
// statistics on the clipboard.

#include "panels/Stat1Window.h"
#include "panels/StatData.h"
#include "storage/SettingsStore.h"
#include "tests/panels/PanelFixture.h"
#include "toolkit/MultiLineTextField.h"
#include "toolkit/SkinButton.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace orvela {
namespace {

// Feeds numbers to the statistics panel and checks what it makes of them: parsed data, two grids,
// calculator variables, a graph and clipboard text. A change of the field's text is parsed at once
// and carried on to those outputs, so the tests need no separate command to calculate. The panel
// talks to m_host, whose counter and call list show what it asked of the main window. Settings and
// skin have to be prepared before Open, as the panel takes them up when it is created.
class Stat1WindowTest : public testing::PanelFixture<Stat1Window> {
protected:
    double Variable(std::string_view name) { return *m_host.calc.Store().FindVariable(name); }
    // The click puts the keyboard focus into the field, where the typed text has to go.
    void TypeIntoField(std::string_view text) {
        ClickOn(m_panel->Field());
        m_platform.TypeText(text);
    }
    // Whether the graph shows anything but its background.
    bool GraphDrawn() const {
        const Surface* picture = m_panel->Graph() ? m_panel->Graph()->Frame(0) : nullptr;
        if (picture == nullptr)
            return false;
        // The top left pixel serves as the background colour, so a picture of one single colour
        // counts as not drawn.
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                if (picture->PixelAt(x, y) != picture->PixelAt(0, 0))
                    return true;
        return false;
    }
    // Text without a newline is one line, and "1\n2" with one newline is two.
    int Lines() const {
        const std::string text = m_panel->Field()->GetText();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    }
};

TEST_F(Stat1WindowTest, TypedNumbersGiveTheGridsTheVariablesAndTheGraph) {
    Stat1Window& panel = Open();
    TypeIntoField("2 4 4 4 5 5 7 9");
    EXPECT_EQ(panel.Data().Count(), 8);
    EXPECT_NEAR(Variable("mean"), 5.0, 1e-12);
    // The squared distances from the mean 5 add up to 32. Divided by n - 1 = 7 that gives 4.571,
    // whose root is 2.138.
    EXPECT_NEAR(Variable("sigma"), 2.138090, 1e-6);
    // The mean absolute distance from 5: 12 / 8 = 1.5. It is published under two names, dev and
    // deviation.
    EXPECT_NEAR(Variable("dev"), 1.5, 1e-12);
    EXPECT_NEAR(Variable("deviation"), 1.5, 1e-12);
    EXPECT_NEAR(Variable("skew"), 0.818488, 1e-6);
    EXPECT_EQ(Variable("num"), 8.0);
    // Cells are addressed by column, then row: column 0 holds names and column 1 values, which
    // start with a space.
    EXPECT_EQ(panel.SmallGrid().Cell(1, 0), " 8");
    EXPECT_EQ(panel.BigGrid().Cell(0, 1), "mean");
    EXPECT_EQ(panel.BigGrid().Cell(1, 1), " 5.000000");
    EXPECT_TRUE(GraphDrawn());
    EXPECT_GT(m_host.calculations, 0) << "the main window's result follows the variables";
    EXPECT_GE(Lines(), 20) << "the field is padded to 20 lines";
}

TEST_F(Stat1WindowTest, UndefinedStatisticsShowEmptyCellsAndZeroVariables) {
    Stat1Window& panel = Open();
    TypeIntoField("1 2 3 4 5 6 7 8");
    // Makes sure there is an earlier value to lose; a variable that was zero all along would prove
    // nothing below.
    ASSERT_NE(Variable("lquart"), 0.0);
    // Three values define no quartiles; nothing of the earlier data stays.
    panel.Field()->SetText("1 2 3", true);
    // An undefined statistic is an empty cell in the grid, but its variable becomes 0.
    EXPECT_EQ(panel.BigGrid().Cell(1, 4), "");
    EXPECT_EQ(Variable("lquart"), 0.0);
    EXPECT_EQ(Variable("skew"), 0.0);
    // A single value: range and mean only, no graph.
    panel.Field()->SetText("5", true);
    EXPECT_EQ(panel.SmallGrid().Cell(1, 0), " 1");
    EXPECT_EQ(panel.BigGrid().Cell(1, 1), " 5.000000");
    EXPECT_EQ(panel.BigGrid().Cell(1, 2), "");
    EXPECT_EQ(Variable("sigma"), 0.0);
    EXPECT_FALSE(GraphDrawn());
    // No numbers at all: everything goes.
    panel.Field()->SetText("abc", true);
    EXPECT_EQ(panel.SmallGrid().Cell(1, 0), "");
    EXPECT_EQ(Variable("mean"), 0.0);
    EXPECT_EQ(Variable("num"), 0.0);
}

TEST_F(Stat1WindowTest, ButtonsClearFillAndSortTheField) {
    Stat1Window& panel = Open();
    ClickOn(panel.Button(Stat1Window::BT_NORMAL));
    EXPECT_EQ(panel.Data().Count(), Stat1Window::SAMPLE_SIZE);
    EXPECT_EQ(Variable("num"), 100.0);

    panel.Field()->SetText("3 1e-9 -2", true);
    ClickOn(panel.Button(Stat1Window::BT_SORT));
    StatData sorted;
    ASSERT_EQ(sorted.ParseDataText(panel.Field()->GetText()), 3);
    // 1e-9 would turn into 0 if the sorted text were written with the grid's six decimals.
    EXPECT_EQ(sorted.Values(), (std::vector<double>{-2, 1e-9, 3}))
        << "every value reads back exactly";

    ClickOn(panel.Button(Stat1Window::BT_CLEAR));
    EXPECT_EQ(Variable("mean"), 0.0);
    EXPECT_EQ(panel.Data().Count(), 0);
    EXPECT_EQ(Lines(), 20);
    EXPECT_EQ(panel.Field()->GetText().find_first_not_of('\n'), std::string::npos);
}

TEST_F(Stat1WindowTest, TheTextLastsBetweenRunsCutAtASeparator) {
    // Stored before Open, because the panel reads its text while opening.
    ProcessSettings().SetString(Stat1Window::DATA_KEY, "1\r\n2\r\n3\r\n4");
    Stat1Window& panel = Open();
    EXPECT_EQ(panel.Data().Count(), 4);
    EXPECT_EQ(Variable("sum"), 10.0);
    std::string long_text;
    while (long_text.size() < 12000)
        long_text += "123.456 ";
    panel.Field()->SetText(long_text, true);
    panel.CloseWindow();
    const std::string kept = ProcessSettings().GetString(Stat1Window::DATA_KEY, "");
    EXPECT_LE(kept.size(), 10023u);
    StatData data;
    data.ParseDataText(kept);
    // The 12000 characters are longer than what is kept, so the text is cut. A cut inside a number
    // would leave a last value such as 123.4.
    EXPECT_EQ(data.Values().back(), 123.456) << "no number is cut";
}

TEST_F(Stat1WindowTest, EnterMakesANewLineAndHistoryResultsBecomeData) {
    Stat1Window& panel = Open();
    ClickOn(panel.Field());
    panel.Field()->SetText("", false);
    m_platform.TypeText("1");
    m_platform.KeyPress(KeyCode::ENTER);
    m_platform.TypeText("2");
    // Without the new line the field would read 12 and hold one value.
    EXPECT_EQ(panel.Data().Count(), 2);
    EXPECT_TRUE(m_host.calls.empty()) << "Enter evaluates nothing";

    m_host.history = HistoryList({{"2*3", "6"}, {"# ff", "ff"}, {"1/4", "0.25"}});
    // From the panel's own menu: its sixth item, below a separator.
    std::vector<int> keys = {KeyCode::DOWN, KeyCode::DOWN, KeyCode::DOWN,
                             KeyCode::DOWN, KeyCode::DOWN, KeyCode::ENTER};
    std::size_t next = 0;
    // The right click below returns only after the menu closes, so the keys must come from the
    // idle handler. It sends one key per call and returns false when none is left.
    m_platform.SetIdleHandler([&] {
        if (next == keys.size())
            return false;
        m_platform.KeyPress(keys[next++]);
        return true;
    });
    m_platform.Click(*panel.Native(), {5, 150}, MouseButton::Right);
    // The handler holds references to keys and next, so it is removed before they go out of scope.
    m_platform.SetIdleHandler({});
    EXPECT_EQ(panel.Data().Count(), 2);
    // The results 6 and 0.25 add up to 6.25; "ff" contains no number and is left out.
    EXPECT_EQ(Variable("sum"), 6.25);
    panel.OnMenuCommand(Stat1Window::COPY_STATISTICS);
    EXPECT_NE(m_platform.ClipboardText().find("mean\t"), std::string::npos);
}

TEST_F(Stat1WindowTest, AGraphSmallerThanThreePixelsIsNotDrawn) {
    std::ifstream file("skins/default/Config.xml", std::ios::binary);
    std::string skin((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t height = skin.find("Hight=\"");
    ASSERT_NE(height, std::string::npos);
    // The attribute name, equals sign and opening quote take 7 characters, so the search from
    // there finds the closing quote. For Hight="150" the replaced length is 11, both quotes
    // included.
    skin.replace(height, skin.find('"', height + 7) + 1 - height, "Hight=\"2\"");
    ASSERT_TRUE(CurrentSkin.LoadFromText(skin));
    Stat1Window& panel = Open();
    panel.Field()->SetText("2 4 4 4 5 5 7 9", true);
    // Parsing and statistics do not depend on the graph being drawable.
    EXPECT_EQ(panel.Data().Count(), 8);
    EXPECT_EQ(panel.Graph(), nullptr);
}

} // namespace
} // namespace orvela
