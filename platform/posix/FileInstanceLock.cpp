// FileInstanceLock: flock on "<name>.lock" in the session's runtime folder.
#include "platform/posix/FileInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvela {

std::string FileInstanceLock::FileNameFor(std::string_view name) {
    std::string file;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        file.push_back(plain ? c : '_');
    }
    if (file.empty() || file[0] == '.')
        file.insert(file.begin(), '_'); // never "", "." or ".." or a hidden file
    return file + ".lock";
}

// A folder of this user that nobody else can write to, or why not.
static bool IsPrivateFolder(const std::string& folder, std::string& error) {
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 0077) != 0) {
        error = folder + " is not a private folder of this user";
        return false;
    }
    return true;
}

std::string FileInstanceLock::LockFolder(std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return runtime;
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
    folder += "/orvela-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder + ": " + std::strerror(errno);
        return {};
    }
    // Someone else may have made the folder first to catch our locks.
    if (!IsPrivateFolder(folder, error))
        return {};
    return folder;
}

std::unique_ptr<FileInstanceLock>
FileInstanceLock::TryTake(const std::string& folder, std::string_view name, std::string& error) {
    const std::string path = folder + "/" + FileNameFor(name);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? path + " is held by another program"
                                     : path + ": " + std::strerror(errno);
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileInstanceLock>(new FileInstanceLock(descriptor));
}

// The file stays: removing it could let two programs lock two different files.
FileInstanceLock::~FileInstanceLock() {
    close(m_descriptor);
}

} // namespace orvela
