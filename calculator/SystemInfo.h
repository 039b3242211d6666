#pragma once
// The system-information block that ends every run in the run log: operating
// system, screen, folders, processors, memory page and mouse, in the fixed
// texts and order of the log. Values come from this system (uname, sysconf,
// /proc/cpuinfo and the platform's screen).

#include <string>

namespace orvela {

class Platform;
class RunLog;

// The block's text, without the block markers.
std::string SystemInfoText(Platform& platform);
// Appends the block to the log inside its own <PRE> block.
void WriteSystemInfo(RunLog& log, Platform& platform);

} // namespace orvela
