// OrvelaAgent: the tray agent. Takes the single-instance lock (a second agent
// ends at once, silently), then serves the tray icon and the commands of its
// hidden window until command 1. One thread; the loop sleeps on the X
// connection, the session bus (when there is one) and the pipe that reports
// ended children.
#include "agent/AgentLayout.h"
#include "agent/AgentResources.h"
#include "agent/AgentWindow.h"
#include "agent/HotkeyCombination.h"
#include "agent/IconPicture.h"
#include "agent/InstanceLock.h"
#include "agent/PreferredTrayShell.h"
#include "agent/ProgramStarter.h"
#include "agent/SessionBus.h"
#include "agent/StatusNotifierItem.h"
#include "agent/TrayAgent.h"
#include "agent/X11CalculatorServices.h"
#include "agent/X11GlobalHotkeys.h"
#include "agent/X11KeyboardHolder.h"
#include "agent/X11SystemTray.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <poll.h>
#include <vector>

using namespace orvela::agent;

namespace {

Milliseconds Now() {
    return std::chrono::duration_cast<Milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Windows of other programs vanish at any moment; a failed request about one
// is expected and each caller checks its own result.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The agent's program folder; the working folder when the system does not tell.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : program.parent_path();
}

// The keyboard's Calculator key and the combination of the configuration
// ("Hotkey" in cfg/Config.xml) bring the calculator up from anywhere. What
// cannot be grabbed is reported, and the agent serves the tray all the same.
void GrabHotkeys(X11GlobalHotkeys& hotkeys, const AgentLayout& layout) {
    std::string error;
    const std::optional<HotkeyCombination> configured =
        ReadHotkeySetting(layout.configuration, error);
    if (!configured)
        std::fprintf(stderr, "OrvelaAgent: %s; no hotkey but the Calculator key\n", error.c_str());
    if (const auto key = HotkeyCombination::Parse(HotkeyCombination::CALCULATOR_KEY);
        key && hotkeys.Grab(*key) == X11GlobalHotkeys::GrabResult::HELD_ELSEWHERE)
        std::fprintf(stderr, "OrvelaAgent: another program holds the Calculator key\n");
    if (!configured)
        return;
    switch (hotkeys.Grab(*configured)) {
    case X11GlobalHotkeys::GrabResult::HELD_ELSEWHERE:
        std::fprintf(stderr,
                     "OrvelaAgent: another program holds %s; the hotkey does not work until it "
                     "lets go and the agent starts again\n",
                     configured->Text().c_str());
        break;
    case X11GlobalHotkeys::GrabResult::NO_SUCH_KEY:
        std::fprintf(stderr, "OrvelaAgent: the keyboard has no key for %s\n",
                     configured->Text().c_str());
        break;
    case X11GlobalHotkeys::GrabResult::GRABBED:
        break;
    }
}

// Milliseconds until the earliest of the pending wake-ups; -1 for none.
int PollTimeout(std::initializer_list<std::optional<Milliseconds>> wake_ups, Milliseconds now) {
    std::optional<Milliseconds> due;
    for (const std::optional<Milliseconds>& wake_up : wake_ups) {
        if (wake_up && (!due || *wake_up < *due))
            due = wake_up;
    }
    if (!due)
        return -1;
    return static_cast<int>(std::clamp<long long>((*due - now).count(), 0, 60'000));
}

// The icon as a StatusNotifierItem beside the XEmbed icon, for a desktop with
// a session bus; the shell chooses where it shows.
struct BusTray {
    BusTray(SessionBus& bus, const std::optional<IconPicture>& picture, X11SystemTray& xembed)
        : item(bus, picture), shell(item, xembed) {
        item.SetShownHandler([this] { shell.OnItemShownChanged(); });
        item.SetActivateHandler([this](int, int) { shell.OnItemActivated(); });
        item.SetContextMenuHandler([this](int x, int y) { shell.OnItemContextMenu(x, y); });
    }
    StatusNotifierItem item;
    PreferredTrayShell shell;
};

// What the loop waits on: the X connection, the pipe of ended children and the bus.
std::vector<pollfd> Waits(Display* display, const ProgramStarter& starter, const SessionBus* bus) {
    std::vector<pollfd> waits{{ConnectionNumber(display), POLLIN, 0}};
    if (starter.WakeDescriptor() >= 0)
        waits.push_back({starter.WakeDescriptor(), POLLIN, 0});
    if (bus != nullptr)
        bus->AppendWaits(waits);
    return waits;
}

void Run(Display* display) {
    const AgentLayout layout = AgentLayout::Detect(ProgramFolder());
    ProgramStarter starter;
    X11CalculatorServices calculator(display, starter, layout.calculator_program);
    const std::optional<IconPicture> picture = IconPicture::Load(layout.icon_picture);
    X11SystemTray tray(display, picture);
    // Without a session bus the XEmbed tray is the only one, and nothing waits for a bus.
    const std::unique_ptr<SessionBus> bus = SessionBus::Open();
    std::optional<BusTray> bus_tray;
    if (bus)
        bus_tray.emplace(*bus, picture, tray);
    TrayAgent agent(bus_tray ? static_cast<TrayShell&>(bus_tray->shell) : tray, calculator);
    tray.SetEventHandler([&](TrayEvent event) { agent.HandleTrayEvent(event); });
    if (bus_tray)
        bus_tray->shell.SetEventHandler([&](TrayEvent event) { agent.HandleTrayEvent(event); });
    tray.SetCommandHandler([&](int command) { agent.HandleCommand(command, Now()); });
    AgentWindow window(display, [&](int command) { agent.HandleCommand(command, Now()); });
    std::optional<X11KeyboardHolder> holder;
    X11GlobalHotkeys hotkeys(display, [&](Time time) {
        // Whatever is typed next belongs to the calculator that comes up.
        if (agent.HandleHotkey() && holder)
            holder->Hold(time, Now());
    });
    holder.emplace(display, calculator,
                   [&](const XEvent& event) { return hotkeys.Matches(event); });
    agent.Start();
    GrabHotkeys(hotkeys, layout);

    while (!agent.Finished()) {
        while (XPending(display) > 0 && !agent.Finished()) {
            XEvent event;
            XNextEvent(display, &event);
            if (holder->HandleEvent(event) || hotkeys.HandleEvent(event))
                continue;
            if (!tray.HandleEvent(event, Now()))
                window.HandleEvent(event);
        }
        if (bus && !agent.Finished())
            bus->Dispatch();
        if (agent.Finished())
            break;
        const Milliseconds now = Now();
        agent.Tick(now);
        tray.Tick(now);
        holder->Tick(now);
        if (bus_tray)
            bus_tray->item.Tick(now);
        starter.Reap();
        XFlush(display);
        std::vector<pollfd> waits = Waits(display, starter, bus.get());
        if (XPending(display) == 0)
            poll(waits.data(), waits.size(),
                 PollTimeout({holder->IsHolding() ? holder->NextTick(Now()) : agent.NextTick(),
                              tray.NextTick(), bus_tray ? bus_tray->item.NextTick() : std::nullopt},
                             Now()));
        if (bus)
            bus->HandleWaits(waits);
    }
    XSync(display, False);
}

} // namespace

int main() {
    const auto lock = InstanceLock::TryTake(AGENT_LOCK_NAME);
    if (!lock)
        return 0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "OrvelaAgent: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(&IgnoreError);
    Run(display);
    XCloseDisplay(display);
    return 0;
}
