// A second program for the end-to-end tests: reaches the test's windows and
// locks from another process, through the SDL backend, as the agent and a
// second calculator do.
//   peer find TITLE            prints the handle; exit 0 if found, 1 if not
//   peer command TITLE CODE    posts the command code; exit 0 if posted
//   peer close TITLE           posts a close request
//   peer front TITLE           brings the window to the front
//   peer lock NAME MARKER      takes the lock, creates MARKER, waits to be killed; exit 3 if held
//   peer trylock NAME          exit 0 if the lock could be taken, 3 if not
//   peer windows MARKER        opens a popup and the top-level windows "First" and
//                              "Second", writes "ready" to MARKER, runs the event
//                              loop until a close request, appends "close TITLE"
//                              for it and ends with 0
#include "platform/sdl/SdlPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvela;

namespace {

int ServeWindows(SdlPlatform& platform, const std::string& marker) {
    std::vector<std::unique_ptr<NativeWindow>> windows;
    const WindowOptions options[] = {
        {"Popup", Rect::FromSize(10, 10, 30, 20), WindowKind::Popup, false},
        {"First", Rect::FromSize(60, 10, 80, 40), WindowKind::TopLevel, false},
        {"Second", Rect::FromSize(160, 10, 80, 40), WindowKind::TopLevel, false},
    };
    for (const WindowOptions& option : options) {
        windows.push_back(platform.CreateNativeWindow(option));
        if (!windows.back())
            return 2;
        NativeWindow& window = *windows.back();
        window.SetEventHandler([&platform, &window, marker](const WindowEvent& event) {
            if (event.type != WindowEventType::CloseRequest)
                return;
            std::ofstream(marker, std::ios::app) << "close " << window.Title() << "\n";
            platform.QuitEventLoop(0);
        });
        window.Show();
    }
    platform.ProcessPendingEvents();
    std::ofstream(marker) << "ready\n";
    const int code = platform.RunEventLoop();
    windows.clear();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string verb = argv[1];
    const std::string target = argv[2];
    std::string error;
    auto platform = SdlPlatform::Create(error);
    if (!platform) {
        std::fprintf(stderr, "peer: %s\n", error.c_str());
        return 2;
    }
    if (verb == "windows")
        return ServeWindows(*platform, target);
    if (verb == "lock" || verb == "trylock") {
        auto lock = platform->TryLockInstance(target);
        if (!lock)
            return 3;
        if (verb == "trylock")
            return 0;
        if (argc > 3)
            std::ofstream(argv[3]) << "locked\n";
        for (;;)
            pause();
    }
    const WindowHandle window = platform->FindTopLevelWindow(target);
    if (verb == "find") {
        std::printf("%llu\n", static_cast<unsigned long long>(window));
        return window != 0 ? 0 : 1;
    }
    if (window == 0)
        return 1;
    bool done = false;
    if (verb == "command" && argc > 3)
        done = platform->PostCommand(window, std::atoi(argv[3]));
    else if (verb == "close")
        done = platform->PostCloseRequest(window);
    else if (verb == "front")
        done = platform->BringToFront(window);
    platform->ProcessPendingEvents();
    return done ? 0 : 1;
}
