#pragma once
// One run of the desktop calculator: the single-instance lock, the skin choice,
// the two configuration files, the start of the tray agent, the main window's
// modal run, the saved skin choice and the run log. It owns the main window for
// the run; the platform is the caller's.

#include "calculator/RunLog.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvela {

class InstanceLock;
class Platform;

class CalculatorApp {
public:
    static constexpr const char* INSTANCE_LOCK_NAME = "OrvelaDesk";
    static constexpr const char* AGENT_WINDOW_TITLE = "Orvela CalculatorAgent";
    static constexpr const char* AGENT_PROGRAM = "OrvelaAgent";
    static constexpr const char* PROGRAM_CONFIG_FILE = "cfg/Config.xml";
    static constexpr int RESTART_COMMAND = 2;
    static constexpr int EXIT_CONFIGURATION_ERROR = 1;

    explicit CalculatorApp(Platform& platform) : m_platform(platform) {}

    // The whole run, with the files where Installation() puts them; returns the
    // process exit status.
    int Run();

    // Asks the agent to start the calculator again once this one has closed;
    // nothing happens when no agent runs.
    static void RequestRestart(Platform& platform);

    RunLog& Log() { return m_log; }

private:
    int RunMainWindow(std::unique_ptr<InstanceLock>& lock);
    void ShowError(std::string_view text);

    Platform& m_platform;
    RunLog m_log;
};

} // namespace orvela
