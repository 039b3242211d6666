// A second program for the end-to-end tests: reaches the test's windows and
// locks from another process, through the SDL backend, as the agent and a
// second calculator do.
//   peer find TITLE            prints the handle; exit 0 if found, 1 if not
//   peer command TITLE CODE    posts the command code; exit 0 if posted
//   peer close TITLE           posts a close request
//   peer front TITLE           brings the window to the front
//   peer lock NAME MARKER      takes the lock, creates MARKER, waits to be killed; exit 3 if held
//   peer trylock NAME          exit 0 if the lock could be taken, 3 if not
#include "platform/sdl/SdlPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace orvela;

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
