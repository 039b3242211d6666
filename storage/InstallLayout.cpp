/*
 * Maps a file name to the path where the program keeps that kind of file, for one of two folder
 * arrangements. Detect probes for the config folder and hands over to Portable or Installed, which
 * fill the five base folders. The lookup methods then go through Join, and those for the user's
 * files through UserFile, which may also create folders on disk. Start-up stores the chosen layout
 * with SetInstallation and the rest reads it through Installation. That one object has no lock, so
 * it must be set before other threads use it.
 */
#include "storage/InstallLayout.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvela {

namespace fs = std::filesystem;

namespace {

// Gives "" for an unset variable, since a std::string cannot be built from null. Unset and empty
// thus look the same to the callers.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// $XDG_..._HOME when it is an absolute path; a relative value is ignored like
// an unset one, as the freedesktop base directories are meant to be read.
fs::path BaseFolder(const std::string& variable, const fs::path& home, const char* fallback) {
    if (!variable.empty() && fs::path(variable).is_absolute())
        return fs::path(variable) / InstallLayout::USER_FOLDER;
    return home / fallback / InstallLayout::USER_FOLDER;
}

// The error_code form keeps a missing or unreadable folder from throwing; it simply counts as not
// holding the config folder.
bool HoldsConfigFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / InstallLayout::CONFIG_FOLDER, error);
}

// Makes every missing folder of `folder`, each private to the user.
void MakeFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        // Iterating "/a/b/" yields "/", "a", "b" and an empty part for the trailing slash; the
        // first and last need no mkdir.
        if (part.empty() || part == partial.root_path())
            continue;
        std::error_code error;
        if (!fs::is_directory(partial, error))
            ::mkdir(partial.c_str(), 0700);
    }
}

// A local static is built on first use, so a lookup made before start-up sets a layout still finds
// the portable one.
InstallLayout& CurrentInstallation() {
    static InstallLayout s_installation = InstallLayout::Portable();
    return s_installation;
}

} // namespace

XdgEnvironment XdgEnvironment::FromProcess() {
    XdgEnvironment environment{Variable("HOME"), Variable("XDG_CONFIG_HOME"),
                               Variable("XDG_DATA_HOME"), Variable("XDG_STATE_HOME")};
    if (environment.home.empty()) {
        // The name is copied at once because a later getpwuid call may overwrite the record.
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir)
            environment.home = user->pw_dir;
    }
    return environment;
}

InstallLayout InstallLayout::Portable(fs::path folder) {
    InstallLayout layout;
    layout.m_programs = folder;
    layout.m_data = folder;
    layout.m_config = folder;
    layout.m_user_data = folder;
    layout.m_state = folder;
    return layout;
}

InstallLayout InstallLayout::Installed(const fs::path& program_folder,
                                       const XdgEnvironment& environment) {
    InstallLayout layout;
    layout.m_kind = Kind::INSTALLED;
    layout.m_programs = program_folder;
    // Resolved as text only: "/usr/bin" gives "/usr/share/orvela-desk", without looking at the
    // disk.
    layout.m_data = (program_folder / ".." / DATA_FOLDER).lexically_normal();
    const fs::path home = environment.home;
    layout.m_config = BaseFolder(environment.config_home, home, ".config");
    layout.m_user_data = BaseFolder(environment.data_home, home, ".local/share");
    layout.m_state = BaseFolder(environment.state_home, home, ".local/state");
    return layout;
}

InstallLayout InstallLayout::Detect(const fs::path& program_folder, const fs::path& working_folder,
                                    const XdgEnvironment& environment) {
    if (program_folder.empty())
        return Portable();
    if (HoldsConfigFolder(program_folder))
        return HoldsConfigFolder(working_folder) ? Portable() : Portable(program_folder);
    if (HoldsConfigFolder(program_folder / ".." / DATA_FOLDER))
        return Installed(program_folder, environment);
    return Portable();
}

std::string InstallLayout::DataFile(std::string_view name) const {
    return Join(m_data, name);
}

std::string InstallLayout::ProgramFile(std::string_view name) const {
    return Join(m_programs, name);
}

std::string InstallLayout::ConfigFile(std::string_view name) const {
    return UserFile(m_config, name);
}

std::string InstallLayout::UserDataFile(std::string_view name) const {
    return UserFile(m_user_data, name);
}

std::string InstallLayout::StateFile(std::string_view name) const {
    return UserFile(m_state, name);
}

std::string InstallLayout::Join(const fs::path& folder, std::string_view name) {
    // An empty name must return early, because appending it would give the folder with a trailing
    // slash instead of "".
    if (folder.empty() || name.empty() || fs::path(name).is_absolute())
        return std::string(name);
    return (folder / name).string();
}

std::string InstallLayout::UserFile(const fs::path& folder, std::string_view name) const {
    const std::string path = Join(folder, name);
    // "Games/Orbzap/" makes both of its folders, while "save.dat" makes only the base folder. An
    // empty name gives an empty path, for which MakeFolders has nothing to do.
    if (m_kind == Kind::INSTALLED && !fs::path(name).is_absolute())
        MakeFolders(name.ends_with('/') ? fs::path(path) : fs::path(path).parent_path());
    return path;
}

const InstallLayout& Installation() {
    return CurrentInstallation();
}

void SetInstallation(InstallLayout layout) {
    // Assigns into the existing object, so references obtained earlier from Installation show the
    // new layout.
    CurrentInstallation() = std::move(layout);
}

} // namespace orvela
