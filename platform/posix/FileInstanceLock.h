#pragma once
// The single-instance lock of a Unix desktop session: a lock file held with
// flock. The kernel drops the lock with the last descriptor, so a holder that
// crashed never blocks the next start; the descriptor is closed on exec, so a
// program started by the holder does not inherit the lock.

#include "platform/Platform.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvela {

class FileInstanceLock final : public InstanceLock {
public:
    // Takes the lock `name` in `folder` without waiting; null when another holds
    // it or the file cannot be made (the reason in `error`).
    static std::unique_ptr<FileInstanceLock> TryTake(const std::string& folder,
                                                     std::string_view name, std::string& error);
    ~FileInstanceLock() override;
    FileInstanceLock(const FileInstanceLock&) = delete;
    FileInstanceLock& operator=(const FileInstanceLock&) = delete;

    // $XDG_RUNTIME_DIR when set to an absolute path, else a private folder of
    // this user under the temporary folder (made with mode 0700 and checked to
    // be ours); empty with `error` when no safe folder can be had.
    static std::string LockFolder(std::string& error);
    // File name for a lock name: characters other than letters, digits, '.', '-'
    // and '_' become '_', so a name can never reach outside the folder.
    static std::string FileNameFor(std::string_view name);

private:
    explicit FileInstanceLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};

} // namespace orvela
