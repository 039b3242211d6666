// The history, keypad and memory panels of the installed OrvelaCalc on a
// private X server with openbox, worked with the pointer as a user would:
// expressions typed in the main window appear in the history, "copy all"
// gives the rows newest first, the report is written and handed to the
// desktop's handler, keypad keys type and evaluate, and a store button of the
// memory panel fills a variable that the main window then uses.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "storage/SkinConfig.h"
#include "tests/calculator/CalculatorDesktopFixture.h"

#include <fstream>
#include <sstream>

namespace orvela {
namespace {

using namespace std::chrono_literals;
using namespace orvela::testing;

class PanelsDesktopTest : public CalculatorDesktopFixture {
protected:
    void SetUp() override {
        CalculatorDesktopFixture::SetUp();
        ASSERT_TRUE(m_skin.Load("skins/default/Config.xml"));
        // The report goes to a stand-in for the desktop's handler, which notes what it got.
        const std::filesystem::path bin = m_folder.Path() / "bin";
        std::filesystem::create_directory(bin);
        std::ofstream handler(bin / "xdg-open");
        handler << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \""
                << (m_folder.Path() / "opened.txt").string() << "\"\n";
        handler.close();
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (bin.string() + ":" + getenv("PATH")).c_str(), 1);
    }
    // Clicks the middle of an element of the panel whose skin node gives its
    // top-left corner (anchored like the program anchors it), with this size.
    void ClickElement(const std::string& panel, const std::string& node, int width, int height) {
        const ScreenRect window = Geometry(IdOf(panel));
        int x = m_skin.GetInt("Calculator/" + node, "x", 0);
        int y = m_skin.GetInt("Calculator/" + node, "y", 0);
        const std::string anchor = m_skin.GetString("Calculator/" + node, "BeginCoordinate", "");
        if (anchor == "BOTTOM_LEFT" || anchor == "BOTTOM_RIGHT")
            y += window.height;
        if (anchor == "TOP_RIGHT" || anchor == "BOTTOM_RIGHT")
            x += window.width;
        MovePointer(window.x + x + width / 2, window.y + y + height / 2);
        XSession::Run({"xdotool", "click", "1"});
        std::this_thread::sleep_for(200ms);
    }
    std::string CopiedResult() {
        Xdotool({"key", "ctrl+shift+c"});
        return Clipboard();
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    SkinConfig m_skin;
};

TEST_F(PanelsDesktopTest, HistoryListsCopiesAndReportsWhatWasEntered) {
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"type", "--delay", "40", "2+3"});
    Xdotool({"key", "Return"});
    Xdotool({"type", "--delay", "40", "7*6"});
    Xdotool({"key", "Return"});
    Xdotool({"key", "ctrl+h"});
    const std::string history = VisibleWindowNamed("^HistoryWindow$");
    ASSERT_FALSE(history.empty());

    ClickElement(history, "HistoryWindow/BT_COPY_ALL", 22, 17);
    const std::string rows = Clipboard();
    const std::size_t second = rows.find('\n') + 1;
    EXPECT_EQ(rows.substr(0, 3), "7*6") << rows;
    EXPECT_EQ(rows.substr(second, 3), "2+3") << rows;
    EXPECT_NE(rows.find("42"), std::string::npos);
    EXPECT_EQ(rows.back(), '\n');

    ClickElement(history, "HistoryWindow/BT_SAVE", 22, 17);
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(m_folder.Path() / "opened.txt"); }));
    EXPECT_EQ(Trimmed(ReadFile(m_folder.Path() / "opened.txt")), "CalcRep.html");
    const std::string report = ReadFile(m_folder.Path() / "CalcRep.html");
    EXPECT_LT(report.find("7*6"), report.find("2+3")) << "newest first";
    EXPECT_EQ(report.find("DATA_EXPRESSION"), std::string::npos);
}

TEST_F(PanelsDesktopTest, KeypadClicksTypeAndEvaluate) {
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"key", "ctrl+k"});
    const std::string keypad = VisibleWindowNamed("^KeyboardWindow$");
    ASSERT_FALSE(keypad.empty());
    for (const char* key : {"BT_9", "BT_PLUS", "BT_MINUS", "BT_2"})
        ClickElement(keypad, std::string("KeyboardWindow/") + key, 50, 28);
    EXPECT_EQ(CopiedResult(), "7");
    // Typing goes on in the editor after a click.
    Xdotool({"type", "--delay", "40", "0"});
    EXPECT_EQ(CopiedResult(), "-11");
}

TEST_F(PanelsDesktopTest, StoreButtonOfTheMemoryPanelFillsAVariable) {
    ASSERT_FALSE(StartCalculator().empty());
    Xdotool({"key", "ctrl+m"});
    const std::string memory = VisibleWindowNamed("^MemoryWindow$");
    ASSERT_FALSE(memory.empty());
    Xdotool({"type", "--delay", "40", "6*7"});
    // The store button stands just left of the field of a.
    const ScreenRect window = Geometry(IdOf(memory));
    MovePointer(window.x + m_skin.GetInt("Calculator/MemoryWindow/EnretField_a", "x", 0) - 6,
                window.y + m_skin.GetInt("Calculator/MemoryWindow/EnretField_a", "y", 0) + 8);
    XSession::Run({"xdotool", "click", "1"});
    std::this_thread::sleep_for(200ms);
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "a+1"});
    EXPECT_EQ(CopiedResult(), "43");
}

// The conversion panel of the installed program: its fields read back through
// the clipboard, its popups worked with the pointer.
class ConvertPanelDesktopTest : public PanelsDesktopTest {
protected:
    static constexpr const char* FROM_FIELD = "ConvertWindow/EnterFieldFrom";
    static constexpr const char* TO_FIELD = "ConvertWindow/EnterFieldTo";

    std::string OpenPanel() {
        if (StartCalculator().empty())
            return "";
        Xdotool({"key", "ctrl+o"});
        return VisibleWindowNamed("^ConvertWindow$");
    }
    void ClickField(const std::string& panel, const char* node) {
        ClickElement(panel, node, m_skin.GetInt(std::string("Calculator/") + node, "width", 0),
                     m_skin.GetInt(std::string("Calculator/") + node, "height", 0));
    }
    // The field's whole text, selected and copied by the field itself.
    std::string FieldText(const std::string& panel, const char* node) {
        ClickField(panel, node);
        Xdotool({"key", "End", "shift+Home", "ctrl+c"});
        return Clipboard();
    }
    void TypeInto(const std::string& panel, const char* node, const std::string& text) {
        ClickField(panel, node);
        Xdotool({"key", "End", "shift+Home"});
        // "--": a text such as "-40" is no option of xdotool's.
        Xdotool({"type", "--delay", "40", "--", text});
    }
    // The tallest popup window shown (the arrow's tooltip may show beside a menu).
    ScreenRect TallestPopup() {
        ScreenRect tallest;
        for (Window level : MenuLevels())
            if (const ScreenRect rect = Geometry(level); rect.height > tallest.height)
                tallest = rect;
        return tallest;
    }
    // Clicks the arrow of a selector and then item `item` of the menu it opens.
    bool ChooseFromArrow(const std::string& panel, const std::string& arrow, int item, int items) {
        ClickElement(panel, "ConvertWindow/" + arrow, 16, 20);
        ScreenRect menu;
        if (!WaitUntil([&] { return (menu = TallestPopup()).height >= items * 10; }))
            return false;
        const int row = menu.height / items;
        MovePointer(menu.x + 40, menu.y + row * item + row / 2);
        XSession::Run({"xdotool", "click", "1"});
        return WaitUntil([&] { return TallestPopup().height < items * 10; });
    }
};

TEST_F(ConvertPanelDesktopTest, OpensAtOneMeterInFeetAndConvertsWhatIsTyped) {
    const std::string panel = OpenPanel();
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(FieldText(panel, FROM_FIELD), "1");
    EXPECT_EQ(FieldText(panel, TO_FIELD), "3.2808399");
    TypeInto(panel, FROM_FIELD, "100");
    EXPECT_EQ(FieldText(panel, TO_FIELD), "328.08399");
    // The copy button puts the field's text into the main window's expression.
    ClickElement(panel, "ConvertWindow/BtArrowCopyTo", 28, 24);
    EXPECT_EQ(CopiedResult(), "328.08399");
}

TEST_F(ConvertPanelDesktopTest, AChosenCategoryAndUnitConvertBothWays) {
    const std::string panel = OpenPanel();
    ASSERT_FALSE(panel.empty());
    // Temperature: Celsius to Fahrenheit.
    ASSERT_TRUE(ChooseFromArrow(panel, "BT_ARROW_Contexst", 4, 5));
    EXPECT_EQ(FieldText(panel, TO_FIELD), "33.8");
    TypeInto(panel, FROM_FIELD, "100");
    EXPECT_EQ(FieldText(panel, TO_FIELD), "212");
    TypeInto(panel, TO_FIELD, "-40");
    EXPECT_EQ(FieldText(panel, FROM_FIELD), "-40");
    // Kelvin as the to unit: the to field follows the from field.
    ASSERT_TRUE(ChooseFromArrow(panel, "BT_ARROW_To", 2, 4));
    EXPECT_EQ(FieldText(panel, TO_FIELD), "233.15");
    TypeInto(panel, TO_FIELD, "0");
    EXPECT_EQ(FieldText(panel, FROM_FIELD), "-273.15");
}

TEST_F(PanelsDesktopTest, StatisticsOfTypedDataReachTheMainWindowAndTheTextLasts) {
    const std::string window = StartCalculator();
    ASSERT_FALSE(window.empty());
    Xdotool({"key", "ctrl+s"});
    const std::string statistics = VisibleWindowNamed("^Stat1Window$");
    ASSERT_FALSE(statistics.empty());
    const ScreenRect panel = Geometry(IdOf(statistics));
    MovePointer(panel.x + m_skin.GetInt("Calculator/Stat1Window/EditFieldPos", "x", 0) + 20,
                panel.y + m_skin.GetInt("Calculator/Stat1Window/EditFieldPos", "y", 0) + 20);
    XSession::Run({"xdotool", "click", "1"});
    Xdotool({"type", "--delay", "40", "2 4 4 4 5"});
    Xdotool({"key", "Return"});
    Xdotool({"type", "--delay", "40", "5 7 9"});

    Xdotool({"windowactivate", "--sync", window});
    Xdotool({"type", "--delay", "40", "mean"});
    EXPECT_EQ(CopiedResult(), "5");
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "sigma"});
    EXPECT_EQ(CopiedResult().substr(0, 8), "2.138089");
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "dev"});
    EXPECT_EQ(CopiedResult(), "1.5");

    // The variable changed by hand; the restored text sets it again at the next start.
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "mean=1"});
    Xdotool({"key", "Return"});
    // The restored expression is evaluated again at the start: leave one that assigns nothing.
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "2"});
    Xdotool({"key", "alt+F4"});
    ASSERT_EQ(WaitForExit(), 0);
    EXPECT_NE(SavedSettings().GetString("StatWindow.Data", "").find("2 4 4 4 5\n5 7 9"),
              std::string::npos);
    ASSERT_FALSE(StartCalculator().empty());
    ASSERT_FALSE(VisibleWindowNamed("^Stat1Window$").empty());
    Xdotool({"key", "Escape"});
    Xdotool({"type", "--delay", "40", "mean"});
    EXPECT_EQ(CopiedResult(), "5");
}

} // namespace
} // namespace orvela
