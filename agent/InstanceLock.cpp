/*
 * Picks a folder, opens the lock file in it and tries to lock that file; a failure at any step
 * yields null. The returned object owns the open descriptor, and the lock lasts as long as the
 * object does.
 */
#include "agent/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvela::agent {

static bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a folder fails. Mode 0700 passes, 0755
    // does not.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 0077) == 0;
}

std::string InstanceLock::LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return runtime;
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
    folder += "/orvela-" + std::to_string(getuid());
    // EEXIST is the normal case after an earlier run; the check below then decides.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Someone else may have made the folder first to catch our locks.
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::unique_ptr<InstanceLock> InstanceLock::TryTake(std::string_view name) {
    const std::string folder = LockFolder();
    if (folder.empty())
        return nullptr;
    const std::string path = folder + "/" + std::string(name) + ".lock";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return nullptr;
    // flock belongs to the open file, so a second TryTake of the same name fails even within this
    // process.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
}

// The file stays: removing it could let two agents lock two different files.
InstanceLock::~InstanceLock() {
    close(m_descriptor);
}

} // namespace orvela::agent
