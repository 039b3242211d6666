#pragma once
// A main window with the installed default skin on the headless desktop, in a
// throw-away installation folder: open it, close it as the desktop does, and
// start it again from the "save.dat" it wrote.

#include "calculator/MainWindow.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "tests/calculator/CalculatorTestFolder.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace orvela::testing {

// The installed default skin and program configuration of the working folder,
// the platform of the windows, and empty window states and settings.
inline void UseInstalledDefaultSkin(HeadlessPlatform& platform) {
    ASSERT_TRUE(CurrentSkin.Load("skins/default/Config.xml"));
    ASSERT_TRUE(ProgramConfig.Load("cfg/Config.xml"));
    SkinFolder = "default";
    SetToolkitPlatform(&platform);
    ResetWindowStates();
    ProcessSettings().Clear();
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { UseInstalledDefaultSkin(m_platform); }
    void TearDown() override {
        m_window.reset();
        SetToolkitPlatform(nullptr);
    }

    MainWindow& Open() {
        m_window.reset();
        m_window = std::make_unique<MainWindow>(m_platform);
        EXPECT_TRUE(m_window->OnInitDialog());
        return *m_window;
    }
    // Closes the window as the desktop does and opens a new one from "save.dat".
    MainWindow& Restart() {
        PostClose();
        ResetWindowStates();
        ProcessSettings().Clear();
        return Open();
    }
    void PostClose() {
        m_platform.PostCloseRequest(m_window->Native()->Handle());
        m_platform.ProcessPendingEvents();
    }

    CalculatorTestFolder m_folder{ORVELA_INSTALL_DIR};
    HeadlessPlatform m_platform;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace orvela::testing
