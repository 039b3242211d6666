/*
 * Drives the gate that decides what happens to window events while one window runs modally. Begin
 * makes a window modal and returns the one that was modal before; End takes that value back, so
 * nested runs restore each other like a stack. Events and a quit held back during a run become
 * available through the Take calls only after End(0) has left no window modal.
 */
#include "platform/sdl/ModalGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvela {
namespace {

// Ids start at 1 because 0 stands for no modal window: the first Begin returns 0 and End(0) ends
// the outermost run.
constexpr std::uint32_t MAIN = 1;
constexpr std::uint32_t BOX = 2;
constexpr std::uint32_t SECOND_BOX = 3;

WindowEvent EventOf(WindowEventType type, int command_code = 0) {
    WindowEvent event;
    event.type = type;
    event.command_code = command_code;
    return event;
}

TEST(ModalGateTest, OtherWindowsKeepPaintsAndFocusButNoInputWhileABoxRuns) {
    using Routing = ModalGate::Routing;
    struct Row {
        WindowEventType type;
        Routing routing;
    };
    const Row rows[] = {
        {WindowEventType::Paint, Routing::Deliver},
        {WindowEventType::Activate, Routing::Deliver},
        {WindowEventType::Deactivate, Routing::Deliver},
        {WindowEventType::CloseRequest, Routing::HoldBack},
        {WindowEventType::Command, Routing::HoldBack},
        {WindowEventType::MouseDown, Routing::Drop},
        {WindowEventType::MouseUp, Routing::Drop},
        {WindowEventType::MouseMove, Routing::Drop},
        {WindowEventType::DoubleClick, Routing::Drop},
        {WindowEventType::MouseWheel, Routing::Drop},
        {WindowEventType::KeyDown, Routing::Drop},
        {WindowEventType::KeyUp, Routing::Drop},
        {WindowEventType::Character, Routing::Drop},
        {WindowEventType::Timer, Routing::Drop},
    };
    ModalGate gate;
    // Before a run the routing column does not count: each event type has to be delivered, even
    // those the table drops or holds back later.
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(gate.RoutingFor(MAIN, row.type), Routing::Deliver) << "no modal run yet";
    }
    EXPECT_EQ(gate.Begin(BOX), 0u);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(gate.RoutingFor(MAIN, row.type), row.routing);
        EXPECT_EQ(gate.RoutingFor(BOX, row.type), Routing::Deliver);
    }
    // TimersRun has to agree with the Timer row above, where MAIN loses its timer events and BOX
    // keeps them.
    EXPECT_FALSE(gate.TimersRun(MAIN));
    EXPECT_TRUE(gate.TimersRun(BOX));
    gate.End(0);
    EXPECT_TRUE(gate.TimersRun(MAIN));
    EXPECT_EQ(gate.RoutingFor(MAIN, WindowEventType::KeyDown), Routing::Deliver);
}

TEST(ModalGateTest, HeldBackEventsAreReleasedInOrderOnlyWhenTheLastRunEnds) {
    ModalGate gate;
    EXPECT_EQ(gate.Begin(BOX), 0u);
    gate.HoldBack(MAIN, EventOf(WindowEventType::Command, 7));
    // A second box over the first: the first is modal again afterwards.
    EXPECT_EQ(gate.Begin(SECOND_BOX), BOX);
    // BOX is still inside its own run, but with SECOND_BOX on top it is routed like any other
    // window and loses its key press.
    EXPECT_EQ(gate.RoutingFor(BOX, WindowEventType::KeyDown), ModalGate::Routing::Drop);
    gate.HoldBack(MAIN, EventOf(WindowEventType::CloseRequest));
    gate.HoldBackQuit();
    // Passing BOX, the value the second Begin returned, makes BOX modal again, so nothing may be
    // released yet.
    gate.End(BOX);
    EXPECT_EQ(gate.ModalWindow(), BOX);
    EXPECT_FALSE(gate.HasReleasedEvents());
    EXPECT_TRUE(gate.TakeReleasedEvents().empty());
    EXPECT_FALSE(gate.TakeReleasedQuit());

    gate.End(0);
    EXPECT_TRUE(gate.HasReleasedEvents());
    const std::vector<ModalGate::HeldEvent> released = gate.TakeReleasedEvents();
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].window, MAIN);
    EXPECT_EQ(released[0].event.type, WindowEventType::Command);
    EXPECT_EQ(released[0].event.command_code, 7);
    EXPECT_EQ(released[1].event.type, WindowEventType::CloseRequest);
    // The quit is kept apart from the two held events and, like them, can be taken just once.
    EXPECT_TRUE(gate.TakeReleasedQuit());
    EXPECT_FALSE(gate.TakeReleasedQuit());
    EXPECT_FALSE(gate.HasReleasedEvents());
    EXPECT_TRUE(gate.TakeReleasedEvents().empty());
}

} // namespace
} // namespace orvela
