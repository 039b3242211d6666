#pragma once
// The agent's single-instance lock: a lock file "<name>.lock" held with flock
// in the session's runtime folder, the same place the calculator keeps its own.
// The kernel drops the lock with the process, so a crashed agent never blocks
// the next one; the descriptor is closed on exec, so the calculator started by
// the agent does not inherit it.

#include <memory>
#include <string>
#include <string_view>

namespace orvela::agent {

class InstanceLock {
public:
    // Takes the lock without waiting; null when another process holds it or no
    // safe folder or file can be had.
    static std::unique_ptr<InstanceLock> TryTake(std::string_view name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // $XDG_RUNTIME_DIR when it is an absolute path, else a folder of this user
    // under the temporary folder that nobody else can write to; empty when none.
    static std::string LockFolder();

private:
    explicit InstanceLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};

} // namespace orvela::agent
