// A whole run of the desktop calculator on the headless desktop: start-up from
// the installation data, typing, closing, the files it leaves behind, a second
// instance, broken configuration, and the restart request to the agent.

#include "calculator/CalculatorApp.h"
#include "calculator/MainWindow.h"
#include "calculator/RunLog.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "tests/calculator/CalculatorTestFolder.h"
#include "toolkit/WindowState.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace orvela {
namespace {

const std::string INSTALL = ORVELA_INSTALL_DIR;

// Reads in binary so that line ends compare exactly; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class CalculatorAppTest : public ::testing::Test {
protected:
    // These settings belong to the process and not to an app object, so what one test leaves in
    // them would leak into the next.
    void SetUp() override {
        ResetWindowStates();
        ProcessSettings().Clear();
        SkinFolder = "default";
        RandomSkin = false;
    }

    // Runs the program; the idle steps play the user, one per idle moment.
    int RunWith(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        m_platform.SetIdleHandler([&] {
            if (next >= steps.size())
                return false;
            // The index moves on before the step runs, so an idle moment that arises inside a step
            // plays the following step and not the same one again.
            steps[next++]();
            return true;
        });
        CalculatorApp app(m_platform);
        return app.Run();
    }
    void CloseCalculatorWindow() {
        // Finds the window by its title at the moment of the call, so this belongs in a step that
        // runs once the window is open.
        m_platform.PostCloseRequest(m_platform.FindTopLevelWindow("Orvela Calculator"));
    }

    // The tests name files such as save.dat without a folder, which relies on this member having
    // made its temporary folder the working one.
    testing::CalculatorTestFolder m_folder{INSTALL};
    HeadlessPlatform m_platform;
};

TEST_F(CalculatorAppTest, RunsTheMainWindowAndSavesTheSession) {
    // Typing, Enter and closing are separate steps, so the program comes to rest after each before
    // the next begins.
    const int status =
        RunWith({[&] { m_platform.TypeText("2+3"); }, [&] { m_platform.KeyDown(KeyCode::ENTER); },
                 [&] { CloseCalculatorWindow(); }});
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(m_platform.StartedPrograms().empty());
    EXPECT_EQ(m_platform.StartedPrograms()[0].program, "OrvelaAgent");
    EXPECT_TRUE(m_platform.MessageBoxes().empty());

    // A fresh store filled from the file shows what was really saved, not what the process still
    // holds in memory.
    SettingsStore saved;
    LoadSettingsFile(saved);
    EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "2+3");
    EXPECT_EQ(saved.GetString("Game.Options.HistoryVal_0", ""), "5");
    EXPECT_TRUE(std::filesystem::exists("skin.dat"));

    const std::string log = ReadFile("Report.html");
    // Only the fixed head and tail are compared exactly; the lines between depend on the machine
    // and are just searched for.
    EXPECT_TRUE(log.starts_with("<HTML>\n<HEAD>  <TITLE> Norvane Log file  </TITLE>  </HEAD>\n"
                                "<BODY>\n<FONT  STYLE='FONT-SIZE: 10pt'>\n\n<PRE>\n"));
    EXPECT_NE(log.find("Screen resolution = ("), std::string::npos);
    EXPECT_NE(log.find("  NumberOfProcessors: 0x"), std::string::npos);
    EXPECT_NE(log.find("Mouse info\n"), std::string::npos);
    EXPECT_TRUE(log.ends_with("\n</PRE>\n\n</PRE>\n</BODY>\n</HTML>\n"));
}

TEST_F(CalculatorAppTest, SecondInstanceRaisesTheFirstAndTouchesNoSettings) {
    // A second platform on the same desktop plays the other process: both see the same windows and
    // instance locks.
    HeadlessPlatform first(m_platform.SharedDesktop());
    // The handle stays in scope for the whole test, so the name is already taken when the app
    // starts.
    auto held = first.TryLockInstance("OrvelaDesk");
    ASSERT_NE(held, nullptr);
    auto running = first.CreateNativeWindow(
        WindowOptions{"Orvela Calculator", Rect::FromSize(0, 0, 50, 50), WindowKind::TopLevel});
    running->SetTitle("Orvela Calculator");
    running->Show();
    // Shown last, this window takes the activation away from the running calculator; otherwise the
    // later check would hold even if the app raised nothing.
    auto other = first.CreateNativeWindow(
        WindowOptions{"other", Rect::FromSize(0, 0, 50, 50), WindowKind::TopLevel});
    other->Show();
    ASSERT_FALSE(running->IsActive());

    // No user steps are needed, because the second instance has to end by itself.
    EXPECT_EQ(RunWith({}), 0);
    EXPECT_TRUE(running->IsActive());
    EXPECT_FALSE(std::filesystem::exists("save.dat"));
    EXPECT_FALSE(std::filesystem::exists("skin.dat"));
    EXPECT_TRUE(m_platform.StartedPrograms().empty());
    // The log is opened even in a run that ends at once.
    EXPECT_NE(ReadFile("Report.html").find("<PRE>"), std::string::npos);
}

TEST_F(CalculatorAppTest, BrokenConfigurationShowsOneErrorBoxAndNoWindow) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* message;
    };
    namespace fs = std::filesystem;
    const std::vector<Case> cases = {
        {"program configuration missing", [] { fs::remove("cfg"); },
         "Invalid file cfg/Config.xml. Please reinstall."},
        {"skin without configuration",
         [] {
             // Here "skins" is a link, and remove deletes the link and not its target, so the
             // installation stays whole. The new folder holds a skin name but no configuration,
             // and as the only skin left it is the one the message names.
             fs::remove("skins");
             fs::create_directories("skins/broken");
             std::ofstream("skins/broken/SkinName") << "Broken";
         },
         "Invalid file skins/broken/Config.xml. Please reinstall."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Every case gets a new folder and platform, so neither the damage nor the message boxes
        // of one case reach the next.
        testing::CalculatorTestFolder folder{INSTALL};
        HeadlessPlatform platform;
        // The damage must come after the folder is set up and before the app reads it.
        row.damage();
        CalculatorApp app(platform);
        EXPECT_EQ(app.Run(), CalculatorApp::EXIT_CONFIGURATION_ERROR);
        ASSERT_EQ(platform.MessageBoxes().size(), 1u);
        EXPECT_EQ(platform.MessageBoxes()[0].text, row.message);
        EXPECT_EQ(platform.MessageBoxes()[0].caption, "Error");
        EXPECT_EQ(platform.FindTopLevelWindow("Orvela Calculator"), 0u);
        // A failed start must not leave a skin list behind.
        EXPECT_FALSE(fs::exists("skin.dat"));
        // The lock is free again for the next start.
        EXPECT_NE(platform.TryLockInstance("OrvelaDesk"), nullptr);
    }
}

TEST_F(CalculatorAppTest, RestartRequestPostsCommandTwoToTheAgentWindow) {
    CalculatorApp::RequestRestart(m_platform); // no agent: nothing happens
    HeadlessPlatform agent(m_platform.SharedDesktop());
    auto window = agent.CreateNativeWindow(
        WindowOptions{"Orvela CalculatorAgent", Rect::FromSize(0, 0, 1, 1), WindowKind::TopLevel});
    // The agent is found by its window title, so a plain window carrying that title can stand in
    // for it.
    window->SetTitle("Orvela CalculatorAgent");
    std::vector<int> commands;
    window->SetEventHandler([&](const WindowEvent& event) {
        if (event.type == WindowEventType::Command)
            commands.push_back(event.command_code);
    });
    CalculatorApp::RequestRestart(m_platform);
    // The command is posted, not delivered directly: the handler runs only when the agent's side
    // processes its events.
    agent.ProcessPendingEvents();
    // Exactly one command also shows that the earlier request, made without an agent, was not kept
    // for later.
    EXPECT_EQ(commands, std::vector<int>{2});
}

TEST(RunLogTest, BlocksOpenAndCloseOnce) {
    testing::CalculatorTestFolder folder{INSTALL};
    RunLog log;
    log.Open("log.html");
    log.BeginBlock();
    log.Append("one");
    // Beginning a block while one is open closes the first, so "one" and "two" land in separate
    // blocks.
    log.BeginBlock();
    log.Append("two");
    log.EndBlock();
    // No block is open any more, so this writes nothing; the last closing tag in the expected text
    // comes from Finish.
    log.EndBlock();
    log.Finish();
    EXPECT_EQ(ReadFile("log.html"),
              "<HTML>\n<HEAD>  <TITLE> Norvane Log file  </TITLE>  </HEAD>\n<BODY>\n"
              "<FONT  STYLE='FONT-SIZE: 10pt'>\n\n<PRE>\none\n</PRE>\n\n<PRE>\ntwo\n</PRE>\n"
              "\n</PRE>\n</BODY>\n</HTML>\n");
}

} // namespace
} // namespace orvela
