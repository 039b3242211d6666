#include "storage/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orvela {

namespace {

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp-";
// mkstemp replaces the six X of the pattern.
constexpr std::size_t TEMPORARY_RANDOM_CHARACTERS = 6;

// Removes the temporaries that earlier writes of `path` left when they were
// killed between making and renaming them; each is as large as the file.
void RemoveLeftTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix =
        std::string(slash == std::string::npos ? path : path.substr(slash + 1)) +
        std::string(TEMPORARY_SUFFIX);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + TEMPORARY_RANDOM_CHARACTERS && name.starts_with(prefix))
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::size_t max_bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    bool good = true;
    while (true) {
        std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (bytes.size() + got > max_bytes) {
            good = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) {
            good = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!good) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string temporary = path + std::string(TEMPORARY_SUFFIX) + "XXXXXX";
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return false;
    }
    bool good = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // mkstemp makes the file private; give it the mode a plain create would give.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    good = (::close(descriptor) == 0) && good;
    // The data is on disk before the rename, so after a crash the folder holds either
    // the old file or the complete new one.
    if (good && ::rename(temporary.c_str(), path.c_str()) == 0) {
        RemoveLeftTemporaries(path);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

} // namespace orvela
