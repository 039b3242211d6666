/*
 * Turns each note of a presented frame into at most two lines on standard error, each with its own
 * clock reading.
 */
#include "platform/sdl/FrameTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace orvela {

namespace {

bool Enabled(const char* name) {
    const char* value = std::getenv(name);
    // Exactly "1" switches a trace on; "true" or "01" leaves it off.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

struct TraceSettings {
    bool first_frame = Enabled("ORVELA_TRACE_FIRST_FRAME");
    bool every_frame = Enabled("ORVELA_TRACE_FRAMES");
};

void Report(const char* label) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are padded to nine digits: 5 s and 42 ns print as 5.000000042.
    std::fprintf(stderr, "%s %lld.%09ld\n", label, static_cast<long long>(now.tv_sec),
                 static_cast<long>(now.tv_nsec));
}

} // namespace

void FrameTrace::NotePresented() {
    // Read at the first call and kept, so later changes to the environment have no effect.
    static const TraceSettings settings;
    static bool first_reported = false;
    if (settings.first_frame && !first_reported) {
        first_reported = true;
        Report("first-frame");
    }
    if (settings.every_frame)
        Report("frame");
}

} // namespace orvela
