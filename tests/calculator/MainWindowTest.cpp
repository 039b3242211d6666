// The main window with the installed default skin on the headless desktop:
// live evaluation, tooltips, history, number bases, keys, layout, the bar and
// its clock, the auto-close and the session kept across a restart.

#include "calculator/MainWindow.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "tests/calculator/MainWindowFixture.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/SkinButton.h"
#include "toolkit/ToolTip.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace orvela {
namespace {

const std::string INSTALL = ORVELA_INSTALL_DIR;

// Makes "skins" a folder of its own: "default" as installed beside "other", a
// copy of it whose first digits picture is "digits.clp" named "Glass"; it has
// no "number0.clp".
void InstallSkinWithOtherDigits() {
    namespace fs = std::filesystem;
    // This deletes "skins" itself and not what a link points to; it would throw on a folder with
    // files in it.
    fs::remove("skins");
    fs::create_directories("skins/other");
    fs::create_directory_symlink(INSTALL + "/skins/default", "skins/default");
    // The files are linked rather than copied. "Config.xml" is left out because it is rewritten
    // below, and writing through a link would change the installed skin.
    for (const fs::directory_entry& entry : fs::directory_iterator(INSTALL + "/skins/default")) {
        const std::string name = entry.path().filename().string();
        if (name == "number0.clp")
            fs::create_symlink(entry.path(), "skins/other/digits.clp");
        else if (name != "Config.xml")
            fs::create_symlink(entry.path(), "skins/other/" + name);
    }
    std::ifstream in(INSTALL + "/skins/default/Config.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string config = text.str();
    const std::size_t start = config.find("<Numbers1 ");
    ASSERT_NE(start, std::string::npos);
    // The replaced length reaches from the start of the element to just past its "/>", so the
    // elements around it stay as they are.
    config.replace(start, config.find("/>", start) + 2 - start,
                   R"(<Numbers1 MenuFontName="Glass" ClpFileName="digits.clp"/>)");
    std::ofstream("skins/other/Config.xml") << config;
}

// Shorthands over the fixture: keys go through the platform to the window with the focus, and
// results are read back from the window or from the settings file. Open has to come first, since
// Lamp and Shown use the window unchecked.
class MainWindowTest : public testing::MainWindowFixture {
protected:
    void Type(std::string_view text) { m_platform.TypeText(text); }
    void Enter() { m_platform.KeyDown(KeyCode::ENTER); }
    // In these tests 0 stands for a valid or empty text, 1 for one that compiles but fails in
    // evaluation, such as "sqrt(-1)", and 2 for one that does not compile, such as "2+".
    int Lamp() const { return m_window->Lamp()->CurrentSequence(); }
    std::string Shown() const { return m_window->Indicator().CopyText(); }
    // Loads the file afresh on each call, so the answer shows what was written and not what the
    // process still holds in memory. A missing key gives -1.
    int SavedInt(std::string_view key) {
        SettingsStore store;
        LoadSettingsFile(store);
        return store.GetInt(key, -1);
    }
    std::string Saved(std::string_view key) {
        SettingsStore store;
        LoadSettingsFile(store);
        return store.GetString(key, "<missing>");
    }
};

TEST_F(MainWindowTest, OpensFromTheSkinWithItsTitleAndStretchedBackgrounds) {
    MainWindow& window = Open();
    EXPECT_EQ(window.Native()->Title(), "Orvela Calculator");
    EXPECT_NE(m_platform.WindowTitled("Orvela Calculator"), nullptr);
    EXPECT_TRUE(m_platform.WindowTitled("Orvela Calculator")->InTaskList());
    const IconPicture& icon = m_platform.WindowTitled("Orvela Calculator")->Icon();
    ASSERT_TRUE(icon.IsValid());
    EXPECT_EQ(icon.argb[0] >> 24, 0u) << "transparent corner";
    // The top byte of a pixel is its opacity. Half the pixels plus half a width is the centre: in
    // a 32 by 32 picture 512 + 16 = 528, row 16, column 16.
    EXPECT_EQ(icon.argb[icon.argb.size() / 2 + static_cast<std::size_t>(icon.width) / 2] >> 24,
              255u);
    EXPECT_EQ(window.WindowRect().Width(), 320);
    EXPECT_EQ(window.WindowRect().Height(), 52);
    // Indicator: x 23, x_right 45; edit field: x 23, x_right 15 in the default skin.
    EXPECT_EQ(window.IndicatorBackground()->Width(), 320 - 23 - 45);
    EXPECT_EQ(window.EditFieldBackground()->Width(), 320 - 23 - 15);
    EXPECT_EQ(window.EditFieldBackground()->Y(), 32);
    EXPECT_FALSE(window.HexBin()->IsVisible());
    EXPECT_EQ(Shown(), "0");
    const int glyph = window.Indicator().GlyphWidth();
    ASSERT_GT(glyph, 0);
    // The digits that fit come from the indicator's width, 320 - 23 - 45 = 252, less 10 pixels,
    // divided by the glyph width and rounded down.
    EXPECT_EQ(window.ResultDigits(), (320 - 23 - 45 - 10) / glyph);
    // Only the bar shows Bt_SuperMax.
    EXPECT_GE(window.SuperMaxButton()->X(), 320);
    // A button is taken out of view by its position: an x at or past the window's width lies
    // outside it.
    EXPECT_LT(window.SuperMinButton()->X(), 320);

    // Wider window, wider backgrounds.
    window.Resize(window.WindowRect().left, window.WindowRect().top, 400, 52, true);
    // The margins stay fixed and the backgrounds take up the whole gain of 80 pixels.
    EXPECT_EQ(window.IndicatorBackground()->Width(), 400 - 23 - 45);
    EXPECT_EQ(window.EditFieldBackground()->Width(), 400 - 23 - 15);
}

TEST_F(MainWindowTest, EvaluatesWhileTypingAndRecordsEnteredExpressionsOnce) {
    MainWindow& window = Open();
    Type("2+");
    // An unfinished text lights lamp 2 but does not disturb the last good value on the indicator.
    EXPECT_EQ(Lamp(), 2);
    EXPECT_EQ(Shown(), "2"); // the value of "2" stays
    EXPECT_NE(window.DownButton()->ToolTip(), "OK");
    Type("3");
    EXPECT_EQ(Lamp(), 0);
    EXPECT_EQ(Shown(), "5");
    EXPECT_DOUBLE_EQ(window.Result(), 5.0);
    EXPECT_EQ(window.DownButton()->ToolTip(), "OK");
    Enter();
    // The second Enter finds the same expression on top of the history and adds no further entry.
    Enter();
    ASSERT_EQ(window.History().Count(), 1);
    EXPECT_EQ(window.History().At(0)->expression, "2+3");
    EXPECT_EQ(window.History().At(0)->result, "5");
    // Enter selects the whole text: typing replaces it.
    Type("7*6");
    EXPECT_EQ(window.Editor()->GetText(), "7*6");
    Enter();
    EXPECT_EQ(window.History().At(0)->expression, "7*6");
    EXPECT_EQ(window.History().At(0)->result, "42");
    // Index 0 is the newest entry, so deleting it brings "2+3" back to the front.
    window.DeleteHistoryEntry(0);
    EXPECT_EQ(window.History().At(0)->expression, "2+3");
    // An index past the end is ignored, and the single entry stays.
    window.DeleteHistoryEntry(5);
    EXPECT_EQ(window.History().Count(), 1);
    window.ClearHistory();
    EXPECT_TRUE(window.History().Empty());
}

// The calculator's window takes no command codes: whatever another program
// posts to it, the agent's codes included, leaves it open, with its text and
// history.
TEST_F(MainWindowTest, PostedCommandCodesChangeNothing) {
    MainWindow& window = Open();
    Type("2+3");
    Enter();
    Type("7*6");
    // The codes include 2, which the calculator itself posts to the agent for a restart, and both
    // ends of the int range.
    for (const int code : {0, 1, 2, -1, 40001, 40002, INT_MAX, INT_MIN})
        m_platform.PostCommand(window.Native()->Handle(), code);
    // Time has to pass before the checks, or they could succeed simply because the window had not
    // yet handled the posted codes.
    m_platform.AdvanceTime(100);
    EXPECT_FALSE(window.IsCalculatorClosed());
    EXPECT_TRUE(window.Native()->IsVisible());
    EXPECT_EQ(window.Editor()->GetText(), "7*6");
    ASSERT_EQ(window.History().Count(), 1);
    EXPECT_EQ(window.History().At(0)->expression, "2+3");
}

TEST_F(MainWindowTest, ErrorsShowInLampTooltipAndAfterEnterOnTheIndicator) {
    MainWindow& window = Open();
    // The valid part is typed first so that 42 is on the indicator before the error arrives. The
    // whole text "6*7+sqrt(-1)" compiles and fails only when evaluated.
    Type("6*7");
    Type("+sqrt(-1)");
    EXPECT_EQ(Lamp(), 1);
    EXPECT_FALSE(window.StatusText().empty());
    EXPECT_EQ(window.DownButton()->ToolTip(), window.StatusText());
    EXPECT_EQ(Shown(), "42"); // the last valid value stays while typing
    m_platform.KeyDown(KeyCode::ESCAPE);
    EXPECT_EQ(window.Editor()->GetText(), "");
    Type("1/0");
    // Enter is what moves the error to the indicator. It also sets the result to 0 and records
    // nothing in the history.
    Enter();
    EXPECT_TRUE(window.Indicator().HasMessage());
    EXPECT_EQ(Shown(), window.StatusText());
    EXPECT_DOUBLE_EQ(window.Result(), 0.0);
    EXPECT_TRUE(window.History().Empty());

    // A lone "#" is an empty text: every sign of error goes.
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("#");
    EXPECT_EQ(Lamp(), 0);
    EXPECT_EQ(window.StatusText(), "");
    EXPECT_FALSE(window.Indicator().HasMessage());
    EXPECT_EQ(Shown(), "0"); // cleared: the digits show a single "0"
    // The message text being gone is not enough; the digit slot has to show the zero glyph again
    // as well.
    EXPECT_EQ(window.Indicator().Slot(0)->CurrentFrame(), IndicatorDisplay::GlyphFrame('0'));
    EXPECT_EQ(window.DownButton()->ToolTip(), "OK");
}

// Where the pointer rests on no button the window's tooltip tells the error of
// a text that does not compile; the history button's tells it too, the menu
// button's names the menu, and "Hide ToolTips" keeps them all away.
TEST_F(MainWindowTest, ToolTipsTellTheErrorAndTheButtonsUnlessHidden) {
    MainWindow& window = Open();
    const Rect rect = window.WindowRect();
    // Half the width across and 12 pixels down lies on the indicator, away from the buttons, so
    // the window's own tooltip is the one under test.
    const Point on_indicator{rect.left + rect.Width() / 2, rect.top + 12};
    m_platform.MouseMoveTo(on_indicator);
    Type("sin(1,2)");
    EXPECT_EQ(Lamp(), 2);
    EXPECT_EQ(window.StatusText(), "unknown function f(x,y): sin");
    ToolTip* tooltip = window.WindowToolTip();
    m_platform.AdvanceTime(1000);
    EXPECT_FALSE(tooltip->IsShown()) << "typing with the pointer at rest brings none up";
    // A movement of two pixels is enough to start the delay. The 60 ms added to it leave room for
    // the timer's steps.
    m_platform.MouseMoveTo({on_indicator.x + 2, on_indicator.y});
    m_platform.AdvanceTime(ToolTip::SHOW_DELAY_MS + 60);
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(), "unknown function f(x,y): sin");

    struct Case {
        const SkinButton* button;
        const char* text;
    } cases[] = {{window.DownButton(), "unknown function f(x,y): sin"},
                 {window.MenuButton(), "Menu"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        // Button positions count from the window's corner and the pointer's from the screen's, so
        // the two are added; 4 pixels more put the pointer inside the button.
        m_platform.MouseMoveTo({rect.left + static_cast<int>(row.button->X()) + 4,
                                rect.top + static_cast<int>(row.button->Y()) + 4});
        m_platform.AdvanceTime(ToolTip::SHOW_DELAY_MS + 60);
        EXPECT_TRUE(tooltip->IsShown());
        EXPECT_EQ(tooltip->Text(), row.text);
    }

    window.OnMenuCommand(MenuCommand::HIDE_TOOLTIPS);
    // A tooltip already on show goes away at the next periodic check, not at the command itself,
    // hence the wait.
    m_platform.AdvanceTime(ToolTip::SHOWN_CHECK_MS + 30);
    EXPECT_FALSE(tooltip->IsShown());
    m_platform.MouseMoveTo(on_indicator);
    m_platform.AdvanceTime(1000);
    EXPECT_FALSE(tooltip->IsShown());
    // The command is a switch: this second call turns the tooltips on again.
    window.OnMenuCommand(MenuCommand::HIDE_TOOLTIPS);
}

TEST_F(MainWindowTest, DefaultBaseAndTypedBaseMarks) {
    MainWindow& window = Open();
    window.SetDefaultBase(NumberBase::Hexadecimal);
    Type("255");
    // The default base changes how the result is shown, not how plain digits are read: decimal 255
    // appears as ff, and 16 further down as 10.
    EXPECT_EQ(Shown(), "ff");
    EXPECT_TRUE(window.HexBin()->IsVisible());
    // Sequence 1 of the picture stands for hexadecimal, sequence 0 for binary.
    EXPECT_EQ(window.HexBin()->CurrentSequence(), 1);
    Enter();
    ASSERT_FALSE(window.History().Empty());
    // The history keeps the base mark with the text, so the entry yields the same base when the
    // default has changed.
    EXPECT_EQ(window.History().At(0)->expression, "# 255");
    EXPECT_EQ(window.History().At(0)->result, "ff");

    // A typed "@" wins over the default base until the mark is gone again.
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("@101");
    // While a mark is typed the default base reads as decimal. The chosen one is remembered and
    // returns with a text that has no mark, as "16" shows below.
    EXPECT_EQ(window.DefaultBase(), NumberBase::Decimal);
    EXPECT_EQ(window.DisplayBase(), NumberBase::Binary);
    EXPECT_EQ(window.HexBin()->CurrentSequence(), 0);
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("16");
    EXPECT_EQ(window.DefaultBase(), NumberBase::Hexadecimal);
    EXPECT_EQ(Shown(), "10");
}

TEST_F(MainWindowTest, BaseMarkStandsBeforeTheTextAtOnceAndInsideTheField) {
    MainWindow& window = Open();
    ExpressionEditor& editor = *window.Editor();
    // The left edge of the text in window coordinates: the editor's place plus the offset of the
    // surface it shows. Looking at the editor's place alone would miss the shift made for the
    // mark.
    auto text_left = [&] {
        return static_cast<int>(editor.X()) + editor.ShownSurface()->XOffset();
    };
    auto caret_left = [&] { return static_cast<int>(editor.CaretPicture()->X()); };
    const int plain_left = text_left();
    Type("1");
    // The width of "1" without a mark, kept to prove later that leaving hexadecimal restores the
    // caret as well as the text.
    const int one_width = caret_left() - plain_left;

    window.SetDefaultBase(NumberBase::Hexadecimal);
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("4095");
    const ClpImage* mark = window.BaseMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(text_left(), plain_left + MainWindow::BASE_MARK_ROOM);
    EXPECT_LE(mark->X() + mark->Width(), text_left()) << "the mark covers no character";
    const Rect field = SpriteStage::CurrentRect(*window.EditFieldBackground());
    const Rect mark_rect = SpriteStage::CurrentRect(*mark);
    // The intersection equals the mark itself only if no part of the mark sticks out of the field.
    EXPECT_EQ(mark_rect.Intersected(field), mark_rect) << "the mark stays inside the field";
    // The last character edge is the end of the text, where the caret stands after typing. Text
    // and caret have to shift together.
    EXPECT_EQ(caret_left(), text_left() + editor.CharacterEdges().back());

    // Back in decimal, and with a typed mark, the text starts at the margin again.
    window.SetDefaultBase(NumberBase::Decimal);
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("1");
    EXPECT_EQ(text_left(), plain_left);
    EXPECT_EQ(caret_left(), plain_left + one_width);
    window.SetDefaultBase(NumberBase::Binary);
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("#f");
    // The typed "#" takes over from the binary default, so no second mark is drawn and no room is
    // kept for it.
    EXPECT_EQ(window.BaseMark(), nullptr);
    EXPECT_EQ(text_left(), plain_left);
    // Home and Delete remove the "#" and leave "f", so the default base applies again and its mark
    // returns at once.
    m_platform.KeyDown(KeyCode::HOME);
    m_platform.KeyDown(KeyCode::DELETE);
    EXPECT_NE(window.BaseMark(), nullptr);
    EXPECT_EQ(text_left(), plain_left + MainWindow::BASE_MARK_ROOM);
}

TEST_F(MainWindowTest, AnErrorMessageFitsTheBarAndCopyResultCopiesWhatIsShown) {
    MainWindow& window = Open();
    window.CopyResult();
    EXPECT_EQ(m_platform.ClipboardText(), "0") << "an empty field shows 0";
    // Neither function exists in this form, which gives a message to test against the much
    // narrower bar.
    Type("sin(1,2)+foo(1)");
    Enter();
    ASSERT_TRUE(window.Indicator().HasMessage());
    // The bar is entered with the message already on show, so the existing picture has to be cut
    // anew for the smaller indicator.
    window.ToggleSuperMin();
    const Rect indicator = SpriteStage::CurrentRect(*window.IndicatorBackground());
    const Rect message = SpriteStage::CurrentRect(*window.Indicator().MessagePicture());
    EXPECT_LE(message.right, indicator.right) << "the message is cut at the smaller indicator";
    window.CopyResult();
    EXPECT_EQ(m_platform.ClipboardText(), window.Indicator().CopyText());
}

TEST_F(MainWindowTest, PagesWithoutAHandlerAndTheRandomSkinChoiceAreNotSilent) {
    MainWindow& window = Open();
    // Without a program to open documents, each page has to end in a message box. The help box
    // gives the full path of the file and the about box the home page from the configuration.
    m_platform.SetDocumentHandlerPresent(false);
    window.OnMenuCommand(MenuCommand::HELP);
    window.OnMenuCommand(MenuCommand::ABOUT);
    ASSERT_EQ(m_platform.MessageBoxes().size(), 2u);
    EXPECT_NE(m_platform.MessageBoxes()[0].text.find(
                  (std::filesystem::current_path() / "help.html").string()),
              std::string::npos)
        << m_platform.MessageBoxes()[0].text;
    EXPECT_NE(m_platform.MessageBoxes()[1].text.find(
                  ProgramConfig.GetString("Calculator/Addresses", "HomePage", "")),
              std::string::npos);
    window.OnMenuCommand(MenuCommand::RANDOM_SKIN);
    // The choice takes effect at the next start; the status text has to say so, because nothing
    // else changes in the window.
    EXPECT_NE(window.StatusText().find("next start"), std::string::npos);
}

TEST_F(MainWindowTest, KeysCopyTheResultAndNeverLeaveTheField) {
    MainWindow& window = Open();
    Type("2^10");
    // Tab neither alters the text nor moves the focus away: the keys that follow still reach the
    // editor.
    m_platform.KeyDown(KeyCode::TAB);
    EXPECT_EQ(window.Editor()->GetText(), "2^10");
    // With Control and Shift the key copies the result, 1024, and not the expression "2^10".
    m_platform.KeyDown('C', MODIFIER_CONTROL | MODIFIER_SHIFT);
    EXPECT_EQ(m_platform.ClipboardText(), "1024");
    EXPECT_EQ(window.Editor()->GetText(), "2^10");
    // Stores the current result, 1024, so that "x+1" gives 1025.
    window.StoreResultIn("x");
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("x+1");
    EXPECT_EQ(Shown(), "1025");
    window.SetVariable("y", 2.5);
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("y*2");
    EXPECT_EQ(Shown(), "5");
}

TEST_F(MainWindowTest, RestartRestoresExpressionHistoryAndVariables) {
    Open();
    Type("x=2.5");
    Enter();
    // Variables are saved with 50 decimals. A value of 1e-60 is smaller than the last of them and
    // is written as plain zeros, which the restarted window reads as 0.
    Type("a=1e-60");
    Enter();
    Type("3*x");
    // The third expression was typed without Enter; closing records it, which makes the saved
    // history three entries long.
    PostClose();
    EXPECT_TRUE(m_window->IsCalculatorClosed());
    ASSERT_TRUE(std::filesystem::exists("save.dat"));
    EXPECT_EQ(Saved("Game.Options.EnterFieldString"), "3*x");
    EXPECT_EQ(Saved("Game.Options.CalcVariable_a"), "0." + std::string(50, '0'));
    EXPECT_EQ(SavedInt("Game.Options.HistoryNumber"), 3);

    // Window states and settings live in the process and would outlast the window. Clearing them
    // leaves "save.dat" as the source of what the new window restores.
    ResetWindowStates();
    ProcessSettings().Clear();
    MainWindow& window = Open();
    EXPECT_EQ(window.Editor()->GetText(), "3*x");
    EXPECT_EQ(Shown(), "7.5");
    ASSERT_EQ(window.History().Count(), 3);
    EXPECT_EQ(window.History().At(0)->expression, "3*x");
    EXPECT_EQ(window.History().At(2)->expression, "x=2.5");
    m_platform.KeyDown(KeyCode::ESCAPE);
    Type("a");
    EXPECT_EQ(Shown(), "0");
}

TEST_F(MainWindowTest, ClosesWhenDeactivatedUnlessAlwaysOnTop) {
    Open();
    Type("1+1");
    // Activating no window takes the focus from the calculator, which then closes and saves the
    // text typed so far.
    m_platform.Desktop().Activate(nullptr);
    m_platform.AdvanceTime(60);
    EXPECT_TRUE(m_window->IsCalculatorClosed());
    EXPECT_EQ(Saved("Game.Options.EnterFieldString"), "1+1");

    ResetWindowStates();
    ProcessSettings().Clear();
    MainWindow& window = Open();
    // The option is set straight on the session; the same loss of focus then leaves the window
    // open.
    window.Session().always_top = true;
    m_platform.Desktop().Activate(nullptr);
    m_platform.AdvanceTime(60);
    EXPECT_FALSE(window.IsCalculatorClosed());
}

TEST_F(MainWindowTest, IdleClockLightsNoErrorLampAndFitsTheNarrowBar) {
    MainWindow& window = Open();
    window.OnMenuCommand(MenuCommand::MINIMIZE_NARROW);
    // The unfinished text lights the lamp first, so its going out can be put down to the clock.
    Type("2+");
    ASSERT_NE(Lamp(), 0);
    window.ToggleSuperMin();
    ASSERT_EQ(window.WindowRect().Width(), 120);
    // Typing can make the bar peek for about five seconds, and the clock needs some 30 seconds of
    // idling after that. The sum covers both.
    m_platform.AdvanceTime(5100 + 30000);
    ASSERT_TRUE(window.IsClockShown());
    EXPECT_EQ(Lamp(), 0) << "the clock keeps no red lamp";
    EXPECT_LE(static_cast<int>(Shown().size()), window.Indicator().Capacity());
    const Rect indicator = SpriteStage::CurrentRect(*window.IndicatorBackground());
    for (int slot = 0; slot < IndicatorDisplay::SLOT_COUNT; ++slot) {
        // Slots parked at -1000 hold no glyph and are passed over; the others may not start left
        // of the indicator.
        if (window.Indicator().Slot(slot)->X() > -1000) {
            EXPECT_GE(window.Indicator().Slot(slot)->X(), indicator.left) << slot;
        }
    }
    // Shift types nothing, yet counts as activity: the clock ends and the lamp shows the state of
    // "2+" again.
    m_platform.KeyDown(KeyCode::SHIFT);
    EXPECT_FALSE(window.IsClockShown());
    EXPECT_NE(Lamp(), 0) << "the expression's lamp is back";
}

// A still calculator sleeps between its deadlines (here the caret's blinks),
// and a key brings the full pace back.
TEST_F(MainWindowTest, AStillWindowRestsBetweenCaretBlinks) {
    MainWindow& window = Open();
    // The cast gives access to the timers, which the general window interface used elsewhere here
    // does not offer these checks.
    auto& native = static_cast<HeadlessWindow&>(*window.Native());
    Type("1+2");
    // Lets the work started by the typing settle before the steps are counted.
    m_platform.AdvanceTime(3000);
    ASSERT_TRUE(window.Editor()->HasFocus());
    const ClpImage* caret = window.Editor()->CaretPicture();
    int blinks = 0;
    int rests = 0;
    bool shown = caret->IsVisible();
    for (int step = 0; step < 40; ++step) {
        // Ten steps of 53 ms make one blink period of 530 ms, so 40 steps cover 2120 ms and four
        // changes of the caret.
        m_platform.AdvanceTime(53);
        rests += native.TimerRests(window.TimerId()) ? 1 : 0;
        blinks += caret->IsVisible() != shown ? 1 : 0;
        shown = caret->IsVisible();
    }
    EXPECT_EQ(blinks, 4) << "every 530 ms over 2120 ms";
    // Of 40 steps, four may find the timer awake, one for each blink.
    EXPECT_GE(rests, 36) << "the timer rests between blinks";
    // A while after the last key the caret stays shown and nothing wakes the window.
    m_platform.AdvanceTime(ExpressionEditor::CARET_BLINK_TIMEOUT_MS);
    EXPECT_TRUE(caret->IsVisible());
    // The largest possible due time means that no deadline is left and the timer stays asleep
    // until something happens.
    EXPECT_EQ(native.Timers().at(window.TimerId()).due, std::numeric_limits<std::uint64_t>::max());
    Type("4");
    EXPECT_FALSE(native.TimerRests(window.TimerId()));
}

TEST_F(MainWindowTest, BarPeeksOnKeysAndTurnsIntoAClockWhenIdle) {
    MainWindow& window = Open();
    Type("6*7");
    // Character 1 is what Control and A produce; it switches the window to the bar.
    m_platform.Character(1, MODIFIER_CONTROL);
    ASSERT_TRUE(window.IsSuperMin());
    EXPECT_EQ(window.WindowRect().Width(), 180); // "Medium"
    EXPECT_EQ(window.WindowRect().Height(), 32);
    // The edit field is moved 15 pixels below the bar's height of 32, which puts it out of view
    // while it still takes keys.
    EXPECT_EQ(window.EditFieldBackground()->Y(), 32 + 15);
    // The two sizes swap their buttons: the one that leaves the bar comes inside the width of 180
    // and the history button goes outside.
    EXPECT_LT(window.SuperMaxButton()->X(), 180);
    EXPECT_GE(window.DownButton()->X(), 180);

    Type("+1");
    // A change of the text opens the bar to its full height of 52, so the user can see what is
    // typed. It closes again after about five seconds.
    EXPECT_TRUE(window.IsPeeking());
    EXPECT_EQ(window.WindowRect().Height(), 52);
    m_platform.AdvanceTime(5100);
    EXPECT_FALSE(window.IsPeeking());
    EXPECT_EQ(window.WindowRect().Height(), 32);

    m_platform.AdvanceTime(30000);
    EXPECT_TRUE(window.IsClockShown());
    EXPECT_NE(window.DatePicture(), nullptr);
    EXPECT_EQ(Shown().size(), 5u); // HH:MM
    EXPECT_EQ(Shown()[2], ':');
    m_platform.KeyDown(KeyCode::SHIFT);
    EXPECT_FALSE(window.IsClockShown());
    EXPECT_EQ(window.DatePicture(), nullptr);
    // The clock had taken over the digits; ending it brings back the value of "6*7+1".
    EXPECT_EQ(Shown(), "43");

    // The bar comes back after a restart, and leaves it for the normal window.
    MainWindow& again = Restart();
    EXPECT_TRUE(again.IsSuperMin());
    EXPECT_EQ(again.WindowRect().Width(), 180);
    // The restored text counts as a change: the bar peeks for a moment.
    EXPECT_TRUE(again.IsPeeking());
    m_platform.AdvanceTime(5100);
    EXPECT_EQ(again.WindowRect().Height(), 32);
    // The normal width of 320 returns although this window was opened as a bar and had not been
    // that wide before.
    again.ToggleSuperMin();
    EXPECT_FALSE(again.IsSuperMin());
    EXPECT_EQ(again.WindowRect().Width(), 320);
    EXPECT_EQ(again.WindowRect().Height(), 52);
}

TEST_F(MainWindowTest, AStartInTheBarGetsAWorkingResizeCornerWhenLeavingIt) {
    Open().ToggleSuperMin();
    MainWindow& window = Restart();
    ASSERT_TRUE(window.IsSuperMin());
    EXPECT_FALSE(window.IsResizable());
    // A window that starts as the bar may not have made its corner picture yet, so both a missing
    // and a hidden one are accepted.
    EXPECT_TRUE(window.CornerPicture() == nullptr || !window.CornerPicture()->IsVisible());

    window.ToggleSuperMin();
    ASSERT_NE(window.CornerPicture(), nullptr);
    const ClpImage& corner = *window.CornerPicture();
    EXPECT_TRUE(corner.IsVisible());
    EXPECT_EQ(corner.X(), 320 - corner.Width());
    EXPECT_EQ(corner.Y(), 52 - corner.Height());
    // Dragging the corner by three steps to the right widens the window.
    const Rect rect = window.WindowRect();
    // Two pixels in from the lower right edge, in screen coordinates, is inside the corner
    // picture.
    const Point start{rect.right - 2, rect.bottom - 2};
    m_platform.MouseMoveTo(start);
    m_platform.MouseDownAt(start, MouseButton::Left);
    m_platform.MouseMoveTo({start.x + 60, start.y + 60});
    m_platform.MouseUpAt({start.x + 60, start.y + 60}, MouseButton::Left);
    // The drag goes 60 pixels both ways, but the height stays at 52: 320 + 60 = 380 wide.
    EXPECT_EQ(window.WindowRect(), Rect::FromSize(rect.left, rect.top, 380, 52));
    EXPECT_EQ(corner.X(), 380 - corner.Width());
}

TEST_F(MainWindowTest, AbsurdSkinNumbersAndABarFarOffOpenAWindowOnTheScreen) {
    std::ifstream in(INSTALL + "/skins/default/Config.xml");
    std::stringstream text;
    text << in.rdbuf();
    // Every decimal number of the skin, offsets and margins among them, -10^9:
    // the edit field would ask for a picture two thousand million pixels wide.
    ASSERT_TRUE(CurrentSkin.LoadFromText(
        std::regex_replace(text.str(), std::regex("=\"-?[0-9]+\""), "=\"-1000000000\"")));
    // The file has to be written before Open, which reads the bar's place and width from it.
    SettingsStore store;
    store.SetInt("Game.Options.SuperMin.SuperMin", 1);
    store.SetInt("Game.Options.SuperMin.x", INT_MAX);
    store.SetInt("Game.Options.SuperMin.y", INT_MIN);
    store.SetInt("Game.Options.SuperMin.wx", 1000000000);
    ASSERT_TRUE(SaveSettingsFile(store));
    const Rect rect = Open().WindowRect();
    const Size screen = m_platform.ScreenSize();
    // The width of 1000000000 is cut to the screen's. The place is then pulled back until the
    // window passes the right and top edges by no more than the margin, whatever the saved
    // extremes were.
    EXPECT_EQ(rect.Width(), screen.width);
    EXPECT_EQ(rect.right, screen.width + SkinnedWindow::SCREEN_MARGIN);
    EXPECT_EQ(rect.top, -SkinnedWindow::SCREEN_MARGIN);
}

TEST_F(MainWindowTest, AnUnreadableSaveDatIsKeptAsideAndTheRunStartsFromDefaults) {
    const std::string damaged = "not a settings file at all";
    std::ofstream("save.dat", std::ios::binary) << damaged;
    Open();
    // The unreadable file is found again byte for byte under its own name with the suffix added,
    // so the user's data is not lost when closing writes a new "save.dat".
    std::ifstream kept(std::string("save.dat") + UNREADABLE_SUFFIX, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    EXPECT_EQ(m_window->WindowRect(), Rect::FromSize(100, 100, 320, 52)) << "the default place";
    Type("6*7");
    PostClose();
    // The new file holds an expression typed without Enter, since closing adds the current text to
    // the history.
    EXPECT_EQ(Saved("Game.Options.HistoryList_0"), "6*7");
}

TEST_F(MainWindowTest, RestoredTextAndInsertedConstantsAreUndoSteps) {
    Open();
    Type("2+3");
    MainWindow& window = Restart();
    ASSERT_EQ(window.Editor()->GetText(), "2+3");
    Type("4");
    // One undo takes back the "4" alone. If the restored text were not a step of its own, the undo
    // could go back past it.
    m_platform.KeyDown('Z', MODIFIER_CONTROL);
    EXPECT_EQ(window.Editor()->GetText(), "2+3");
    EXPECT_EQ(Shown(), "5");

    // The numbers from 21000 on belong to entries of a built menu, so it is built before the
    // command is sent.
    ASSERT_TRUE(window.BuildMainMenu(MenuPart::Whole));
    window.OnMenuCommand(21000); // the recent constant "pi"
    // After a number the constant is joined with "*", which gives "3*pi" and not "3pi".
    ASSERT_EQ(window.Editor()->GetText(), "2+3*pi");
    Type("1");
    m_platform.KeyDown('Z', MODIFIER_CONTROL);
    EXPECT_EQ(window.Editor()->GetText(), "2+3*pi");
}

TEST_F(MainWindowTest, EscapeEmptiesTheFieldAsAnUndoStep) {
    MainWindow& window = Open();
    Type("6*7");
    m_platform.KeyDown(KeyCode::ESCAPE);
    ASSERT_EQ(window.Editor()->GetText(), "");
    EXPECT_EQ(Shown(), "0");
    // Emptying the field can be undone in one step, and the undone text is evaluated at once: the
    // indicator goes from 0 to 42.
    m_platform.KeyDown('Z', MODIFIER_CONTROL);
    EXPECT_EQ(window.Editor()->GetText(), "6*7");
    EXPECT_EQ(Shown(), "42");
}

TEST_F(MainWindowTest, MenuCommandsInsertFunctionsConstantsAndVariables) {
    MainWindow& window = Open();
    ASSERT_TRUE(window.BuildMainMenu(MenuPart::Whole));
    Type("2");
    window.OnMenuCommand(21000); // the recent constant "pi"
    EXPECT_EQ(window.Editor()->GetText(), "2*pi");
    // A function does not go in at the caret; it wraps the text that is there, and the next one
    // wraps that result again.
    window.OnMenuCommand(20000); // the recent function "sqrt"
    EXPECT_EQ(window.Editor()->GetText(), "sqrt(2*pi)");
    const MenuEntry& catalogue = window.Menu().FunctionEntries().front();
    window.OnMenuCommand(catalogue.command);
    EXPECT_EQ(window.Editor()->GetText(), catalogue.value + "(sqrt(2*pi))");
    // The list of recent functions runs from newest to oldest: the one just used goes to the front
    // and "sqrt" moves to second place.
    EXPECT_EQ(window.Session().recent_functions.front(), catalogue.value);
    EXPECT_EQ(window.Session().recent_functions[1], "sqrt");
    m_platform.KeyDown(KeyCode::ESCAPE);
    // The first variable goes into an empty field, so no "*" is put before it.
    window.OnMenuCommand(22000);
    EXPECT_EQ(window.Editor()->GetText(), window.Analizer().VariableNames()[0]);

    window.OnMenuCommand(MenuCommand::COPY_EXPRESSION);
    EXPECT_EQ(m_platform.ClipboardText(), window.Analizer().VariableNames()[0]);
    m_platform.SetClipboardText("+40");
    // The pasted "+40" is appended to the variable's name and does not replace it.
    window.OnMenuCommand(MenuCommand::PASTE);
    EXPECT_EQ(window.Editor()->GetText(), window.Analizer().VariableNames()[0] + "+40");
}

TEST_F(MainWindowTest, MenuOptionsAndBases) {
    MainWindow& window = Open();
    window.OnMenuCommand(MenuCommand::ALWAYS_ON_TOP);
    EXPECT_TRUE(window.Session().always_top);
    EXPECT_TRUE(m_platform.WindowTitled("Orvela Calculator")->IsTopmost());
    window.OnMenuCommand(MenuCommand::MINIMIZE_WIDE);
    EXPECT_EQ(window.Session().minimize_width, 3);
    // The stored width runs from 0, the full window width, to 3, the wide bar.
    window.OnMenuCommand(MenuCommand::MINIMIZE_ONLY_HEIGHT);
    EXPECT_EQ(window.Session().minimize_width, 0);
    window.OnMenuCommand(MenuCommand::SUPER_MIN);
    EXPECT_EQ(window.WindowRect().Width(), 320); // "Only Height"
    EXPECT_EQ(window.WindowRect().Height(), 32);
    // The command is a switch; the second call returns to the normal window before anything is
    // typed.
    window.OnMenuCommand(MenuCommand::SUPER_MIN);
    Type("255");
    window.OnMenuCommand(MenuCommand::BASE_HEX);
    EXPECT_EQ(Shown(), "ff");
    ASSERT_FALSE(window.History().Empty());
    // The switch enters the text in the new base.
    EXPECT_EQ(window.History().At(0)->expression, "# 255");
    ASSERT_NE(window.BaseMark(), nullptr);
    // The picture is exactly as wide as the room the text leaves for it.
    EXPECT_EQ(window.BaseMark()->Width(), MainWindow::BASE_MARK_ROOM);
    window.OnMenuCommand(MenuCommand::BASE_BIN);
    EXPECT_EQ(Shown(), "11111111");
    window.OnMenuCommand(MenuCommand::BASE_DEC);
    EXPECT_EQ(Shown(), "255");
    EXPECT_EQ(window.BaseMark(), nullptr);
    window.OnMenuCommand(MenuCommand::HELP);
    ASSERT_EQ(m_platform.OpenedDocuments().size(), 1u);
    EXPECT_EQ(m_platform.OpenedDocuments()[0].program, "help.html");
    window.OnMenuCommand(MenuCommand::ABOUT);
    EXPECT_EQ(m_platform.OpenedDocuments().size(), 2u);
    window.OnMenuCommand(MenuCommand::EXIT);
    EXPECT_TRUE(window.IsCalculatorClosed());
    // The option set at the start of the test has to survive the exit as 1 in the file.
    EXPECT_EQ(SavedInt("Game.Options.SuperMin.AlwaysTop"), 1);
}

TEST_F(MainWindowTest, SkinFontsAndResetGoThroughTheAgent) {
    // A second platform on the same desktop plays the agent's process. The calculator can reach
    // its window by the title, as it would a real agent.
    HeadlessPlatform agent(m_platform.SharedDesktop());
    auto agent_window = agent.CreateNativeWindow(
        WindowOptions{"Orvela CalculatorAgent", Rect::FromSize(0, 0, 1, 1), WindowKind::TopLevel});
    agent_window->SetTitle("Orvela CalculatorAgent");
    std::vector<int> commands;
    agent_window->SetEventHandler([&](const WindowEvent& event) {
        // Collects the posted codes in order, so the test can check both which arrived and how
        // often.
        if (event.type == WindowEventType::Command)
            commands.push_back(event.command_code);
    });

    MainWindow& window = Open();
    ASSERT_TRUE(window.BuildMainMenu(MenuPart::Whole));
    // The current skin and another indicator font: no restart.
    for (const SkinEntry& skin : window.Menu().SkinEntries())
        if (skin.folder == "default")
            window.OnMenuCommand(skin.command);
    ASSERT_GE(window.Menu().FontEntries().size(), 2u);
    // A copy, so the name and file can still be compared after the command has run.
    const FontEntry font = window.Menu().FontEntries()[1];
    const int old_width = window.Indicator().GlyphWidth();
    window.OnMenuCommand(font.command);
    EXPECT_EQ(window.Session().indicator_font_file, font.file);
    EXPECT_EQ(window.Session().menu_font_name, font.name);
    EXPECT_FALSE(window.IsCalculatorClosed());
    // The agent handles its own events. Without this call the list would be empty even if a
    // restart had been asked for.
    agent.ProcessPendingEvents();
    EXPECT_TRUE(commands.empty());
    (void)old_width;

    // Another skin restarts through the agent.
    ASSERT_TRUE(window.BuildMainMenu(MenuPart::Whole));
    // Turns the random choice on, so the test can show that picking a certain skin turns it off
    // again.
    window.OnMenuCommand(MenuCommand::RANDOM_SKIN);
    EXPECT_TRUE(RandomSkin);
    for (const SkinEntry& skin : window.Menu().SkinEntries())
        if (skin.folder != "default") {
            window.OnMenuCommand(skin.command);
            EXPECT_EQ(SkinFolder, skin.folder);
            // The first skin other than the default is enough: the command closes the window, and
            // a second one must not follow.
            break;
        }
    EXPECT_FALSE(RandomSkin);
    EXPECT_TRUE(window.IsCalculatorClosed());
    agent.ProcessPendingEvents();
    // Code 2 asks the agent to start the calculator again, and it has to arrive exactly once.
    EXPECT_EQ(commands, std::vector<int>{2});

    // Reset to Default: saved, then deleted.
    SkinFolder = "default";
    MainWindow& again = Restart();
    again.OnMenuCommand(MenuCommand::RESET_TO_DEFAULT);
    EXPECT_TRUE(again.IsCalculatorClosed());
    // Closing normally saves the session; after a reset no file may remain, or the next start
    // would bring the old settings back.
    EXPECT_FALSE(std::filesystem::exists("save.dat"));
    agent.ProcessPendingEvents();
    EXPECT_EQ(commands, (std::vector<int>{2, 2}));
}

TEST_F(MainWindowTest, SkinChangeTakesTheDigitsPictureOfTheChosenSkin) {
    InstallSkinWithOtherDigits();
    MainWindow& window = Open();
    // The starting point: this picture does not exist in the "other" skin, so keeping its name
    // across the change would leave the next start without digits.
    ASSERT_EQ(window.Session().indicator_font_file, "number0.clp");
    ASSERT_TRUE(window.BuildMainMenu(MenuPart::Whole));
    for (const SkinEntry& skin : window.Menu().SkinEntries())
        if (skin.folder == "other")
            window.OnMenuCommand(skin.command);
    ASSERT_EQ(SkinFolder, "other");
    EXPECT_TRUE(window.IsCalculatorClosed());
    EXPECT_EQ(window.Session().indicator_font_file, "digits.clp");
    EXPECT_EQ(window.Session().menu_font_name, "Glass");
    // The new name has to be in the file already, because the restarted process knows it from
    // there.
    ASSERT_EQ(Saved("Game.Options.IndicatorFontName"), "digits.clp");
    EXPECT_EQ(Saved("Game.Options.MenuFontName"), "Glass");

    // The next start in the chosen skin finds its digits.
    ASSERT_TRUE(CurrentSkin.Load("skins/other/Config.xml"));
    MainWindow& again = Restart();
    // A missing digits picture would be reported in a message box.
    EXPECT_TRUE(m_platform.MessageBoxes().empty());
    Type("12");
    EXPECT_EQ(Shown(), "12");

    // A chosen skin without a readable configuration keeps the names in use.
    std::filesystem::create_directory("skins/broken");
    // The menu is built again so that the folder just created is listed among the skins.
    ASSERT_TRUE(again.BuildMainMenu(MenuPart::Whole));
    for (const SkinEntry& skin : again.Menu().SkinEntries())
        if (skin.folder == "broken")
            again.OnMenuCommand(skin.command);
    ASSERT_EQ(SkinFolder, "broken");
    // The skin choice itself is accepted, but with no configuration to read a new digits name
    // from, the old one stays.
    EXPECT_EQ(again.Session().indicator_font_file, "digits.clp");
    EXPECT_EQ(again.Session().menu_font_name, "Glass");
}

TEST_F(MainWindowTest, MissingCatalogueEndsTheRunWithoutSaving) {
    std::filesystem::remove("cfg");
    std::filesystem::create_directory("cfg");
    // "Functions.xml" is left out on purpose. The other files are needed to open the window, so
    // the failure comes when the menu is built.
    for (const char* file : {"Config.xml", "consts.xml"})
        std::filesystem::copy_file(INSTALL + "/cfg/" + file, std::string("cfg/") + file);
    std::filesystem::copy(INSTALL + "/cfg/icons", "cfg/icons");
    MainWindow& window = Open();
    Type("1+1");
    // The failed build shows one message and closes the window.
    EXPECT_FALSE(window.BuildMainMenu(MenuPart::Whole));
    ASSERT_EQ(m_platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_platform.MessageBoxes()[0].text,
              "File cfg/Functions.xml not found. Please reinstall.");
    EXPECT_TRUE(window.IsCalculatorClosed());
    // This way of closing skips the save, although "1+1" had been typed.
    EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

TEST_F(MainWindowTest, NarrowBarShowsTheTimeWithoutTheDate) {
    MainWindow& window = Open();
    window.Session().minimize_width = 1;
    window.ToggleSuperMin();
    EXPECT_EQ(window.WindowRect().Width(), 120);
    // Nothing was typed, so the bar does not peek first and a little over 30 seconds brings the
    // clock.
    m_platform.AdvanceTime(30100);
    EXPECT_TRUE(window.IsClockShown());
    // At a width of 120 the time stands alone; the bar of 180 also has a date picture.
    EXPECT_EQ(window.DatePicture(), nullptr);
}

} // namespace
} // namespace orvela

namespace orvela {
namespace {

TEST_F(MainWindowTest, EnteredExpressionsReachSaveDatSoonAfterABurstOfEntersInOneWrite) {
    MainWindow& window = Open();
    Type("2+3");
    Enter();
    Type("7*6");
    Enter();
    Type("a=4");
    Enter();
    // Half the quiet time after the last Enter is too early for a write.
    m_platform.AdvanceTime(SessionSaver::QUIET_MS / 2);
    // Flush does not force out a session that is still waiting, as the count of 0 shows.
    window.Saver().Flush();
    EXPECT_EQ(window.Saver().WritesDone(), 0) << "still typing";
    EXPECT_EQ(SavedInt("Game.Options.HistoryNumber"), -1);
    // Time moves on in single timer intervals, as it does in a running window, until the quiet
    // time is over.
    for (int tick = 0; tick < 20; ++tick)
        m_platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS);
    window.Saver().Flush();
    // The three Enters share one write, which carries the newest expression at index 0 and the
    // oldest at index 2.
    EXPECT_EQ(window.Saver().WritesDone(), 1);
    EXPECT_EQ(SavedInt("Game.Options.HistoryNumber"), 3);
    EXPECT_EQ(Saved("Game.Options.HistoryList_2"), "2+3");
    EXPECT_EQ(Saved("Game.Options.HistoryList_0"), "a=4");
    // The variable is written with its decimals, so the check looks for the start of "4.000" and
    // not for the bare "4".
    EXPECT_NE(Saved("Game.Options.CalcVariable_a").find("4.000"), std::string::npos);

    // Nothing changed since: no further writes.
    for (int tick = 0; tick < 100; ++tick)
        m_platform.AdvanceTime(SkinnedWindow::TIMER_INTERVAL_MS);
    window.Saver().Flush();
    // Ticks without a change must not write again, or an idle calculator would keep the disk busy.
    EXPECT_EQ(window.Saver().WritesDone(), 1);
}

} // namespace
} // namespace orvela
