#include "calculator/SystemInfo.h"

#include "calculator/RunLog.h"
#include "platform/Platform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/utsname.h>
#include <unistd.h>

namespace orvela {

namespace {

// The Windows platform identifiers 0 to 2 name Windows families; this system
// is none of them.
constexpr int PLATFORM_ID_OTHER = 3;
// Back buffers and the windows they are shown in hold 24-bit pixels.
constexpr int SCREEN_BITS = 24;

std::string Format(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

struct KernelVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};

KernelVersion ParseRelease(const char* release) {
    KernelVersion version;
    std::sscanf(release, "%d.%d.%d", &version.major, &version.minor, &version.build);
    return version;
}

std::string OperatingSystemLines() {
    utsname names{};
    uname(&names);
    const KernelVersion version = ParseRelease(names.release);
    std::string text;
    if (version.major < 4)
        text += "Windows NT 3.X detected";
    // Platform identifiers 0, 1 and 2 never apply here.
    text += Format("  Version %d.%d.%d %s; Platform ID:%d; \n", version.major, version.minor,
                   version.build, (std::string(names.sysname) + " " + names.version).c_str(),
                   PLATFORM_ID_OTHER);
    return text;
}

// "cpu family", "model" and "stepping" of the first processor; -1 when unknown.
struct ProcessorId {
    int family = -1;
    int model = -1;
    int stepping = -1;
};

ProcessorId ReadProcessorId() {
    ProcessorId id;
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    auto value_of = [](const std::string& text) {
        const std::size_t colon = text.find(':');
        return colon == std::string::npos ? -1 : std::atoi(text.c_str() + colon + 1);
    };
    while (std::getline(cpuinfo, line) && (id.family < 0 || id.model < 0 || id.stepping < 0)) {
        if (line.starts_with("cpu family"))
            id.family = value_of(line);
        else if (line.starts_with("model") && !line.starts_with("model name"))
            id.model = value_of(line);
        else if (line.starts_with("stepping"))
            id.stepping = value_of(line);
    }
    return id;
}

std::string ProcessorLines() {
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    utsname names{};
    uname(&names);
    const std::string_view machine = names.machine;
    // Every x86 processor since the Pentium reports itself as one.
    const bool pentium_class = machine == "x86_64" || machine == "i686" || machine == "i586";
    const ProcessorId id = ReadProcessorId();
    const int revision = id.model >= 0 && id.stepping >= 0 ? (id.model << 8) | id.stepping : 0;
    const long page = sysconf(_SC_PAGESIZE);
    std::string text = "Information about the current computer system\n";
    text += Format("  NumberOfProcessors: 0x%x\n", static_cast<unsigned>(processors));
    text += pentium_class ? "  ProcessorType: PROCESSOR_INTEL_PENTIUM\n"
                          : "  ProcessorType: NOT DETECTED\n";
    text += Format("  ProcessorRevision: 0x%x\n", static_cast<unsigned>(revision));
    text += Format("  ProcessorLevel: 0x%x\n", static_cast<unsigned>(std::max(id.family, 0)));
    text += Format("  PageSize: %x\n", static_cast<unsigned>(page));
    // Memory is mapped in whole pages here.
    text += Format("  AllocationGranularity: 0x%x\n", static_cast<unsigned>(page));
    return text;
}

} // namespace

std::string SystemInfoText(Platform& platform) {
    std::string text = OperatingSystemLines();
    const Size screen = platform.ScreenSize();
    text += Format("Screen resolution = (%d,%d)\n", screen.width, screen.height);
    text += Format("Screen %d bits per pexel ", SCREEN_BITS);
    text += "(does not use palettes)\n";
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    // The system's root and its library folder stand for the Windows and system folders.
    text += "/\n/usr/lib\n" + current + "\n";
    text += ProcessorLines();
    // The platform layer reports no mouse parameters; a desktop always has a pointer.
    text += "Mouse info\n  Buttons not swapped.\n";
    text += "\n";
    return text;
}

void WriteSystemInfo(RunLog& log, Platform& platform) {
    log.BeginBlock();
    log.Append(SystemInfoText(platform));
    log.EndBlock();
}

} // namespace orvela
