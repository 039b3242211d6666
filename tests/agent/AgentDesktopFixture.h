#pragma once
// The start of every agent test on a private desktop: the session, with the
// stand-in calculator linked as "OrvelaCalc" into its folder, where the agent
// starts it from; the agent started and waited for; the calculator's window.

// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "tests/agent/DesktopSession.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvela::agent::testing {

constexpr const char* AGENT_TITLE = "Orvela CalculatorAgent";
constexpr const char* CALCULATOR_TITLE = "Orvela Calculator";

class AgentDesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = DesktopSession::Start(error);
        ASSERT_TRUE(session) << error;
        std::filesystem::create_symlink(ORVELA_STAND_IN_CALCULATOR,
                                        session->Folder() + "/OrvelaCalc");
    }

    pid_t StartAgent() { return session->Spawn({ORVELA_AGENT_PROGRAM}, false); }
    // Starts the agent and waits for its window.
    pid_t StartAgentAndWaitForItsWindow() {
        const pid_t agent = StartAgent();
        EXPECT_NE(agent, 0);
        EXPECT_TRUE(WaitUntil([&] { return session->FindByTitle(AGENT_TITLE) != 0; }));
        return agent;
    }

    Window Calculator() { return session->FindByTitle(CALCULATOR_TITLE); }

    std::unique_ptr<DesktopSession> session;
};

} // namespace orvela::agent::testing
