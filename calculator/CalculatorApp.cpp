#include "calculator/CalculatorApp.h"

#include "calculator/MainWindow.h"
#include "calculator/SystemInfo.h"
#include "platform/Platform.h"
#include "storage/InstallLayout.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "toolkit/ToolkitPlatform.h"

#include <memory>

namespace orvela {

int CalculatorApp::Run() {
    m_log.Open(Installation().StateFile(RunLog::FILE_NAME));
    int status = 0;
    if (std::unique_ptr<InstanceLock> lock = m_platform.TryLockInstance(INSTANCE_LOCK_NAME)) {
        status = RunMainWindow(lock);
        lock.reset();
    } else if (WindowHandle running = m_platform.FindTopLevelWindow(MainWindow::WINDOW_TITLE)) {
        // Another calculator runs: it comes to the front and this one ends
        // without touching the settings files.
        m_platform.BringToFront(running);
    }
    WriteSystemInfo(m_log, m_platform);
    m_log.Finish();
    return status;
}

// Runs with the lock held; the skin choice is written only after a real run.
int CalculatorApp::RunMainWindow(std::unique_ptr<InstanceLock>& lock) {
    ChooseSkinAtStart();
    if (!ProgramConfig.Load(Installation().DataFile(PROGRAM_CONFIG_FILE))) {
        ShowError("Invalid file cfg/Config.xml. Please reinstall.");
        return EXIT_CONFIGURATION_ERROR;
    }
    const std::string skin_config = SkinFolderPath("Config.xml");
    if (!CurrentSkin.Load(skin_config)) {
        ShowError("Invalid file " + skin_config + ". Please reinstall.");
        return EXIT_CONFIGURATION_ERROR;
    }
    SetToolkitPlatform(&m_platform);
    auto window = std::make_unique<MainWindow>(m_platform);
    const bool shown = window->OnInitDialog();
    // A missing agent is no error: the calculator runs without a tray icon.
    // It starts once the window shows: starting a program holds this one up
    // until the new one is loaded.
    m_platform.StartProgram(Installation().ProgramFile(AGENT_PROGRAM), {});
    if (shown)
        m_platform.RunEventLoop();
    // The window still exists (hidden) until the choice is written, so an agent
    // waiting for it to vanish starts the next calculator with the new skin.
    lock.reset();
    SaveSkinChoice();
    window.reset();
    SetToolkitPlatform(nullptr);
    return 0;
}

void CalculatorApp::RequestRestart(Platform& platform) {
    if (WindowHandle agent = platform.FindTopLevelWindow(AGENT_WINDOW_TITLE))
        platform.PostCommand(agent, RESTART_COMMAND);
}

void CalculatorApp::ShowError(std::string_view text) {
    m_platform.ShowMessageBox(text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

} // namespace orvela
