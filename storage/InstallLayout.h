#pragma once
// Where the calculator's files lie. Portable: everything in one folder that holds
// its own "cfg/" (the build's installation folder, or a copy of it), the programs
// beside the data and the user's files beside both. Installed: the programs in
// <prefix>/bin/, the read-only data in <prefix>/share/orvela-desk/, and the user's
// files in the freedesktop base folders. Detected once at start; reading or writing
// the files is the callers' job.

#include <filesystem>
#include <string>
#include <string_view>

namespace orvela {

// The base folders of the freedesktop layout, as the environment gives them.
struct XdgEnvironment {
    std::string home;
    std::string config_home; // $XDG_CONFIG_HOME
    std::string data_home;   // $XDG_DATA_HOME
    std::string state_home;  // $XDG_STATE_HOME

    // The variables of this process; "" for unset ones. Without $HOME the user's
    // home folder comes from the password database.
    static XdgEnvironment FromProcess();
};

class InstallLayout {
public:
    enum class Kind { PORTABLE, INSTALLED };

    static constexpr const char* DATA_FOLDER = "share/orvela-desk";
    static constexpr const char* USER_FOLDER = "orvela-desk";
    // What marks a folder as holding the installation data.
    static constexpr const char* CONFIG_FOLDER = "cfg";

    // Everything in `folder`; an empty folder means the working directory, and
    // every path is then the name itself, relative.
    static InstallLayout Portable(std::filesystem::path folder = {});
    // Programs in `program_folder`, data in `program_folder`/../share/orvela-desk,
    // the user's files under the XDG folders of `environment` ($XDG_*_HOME when
    // absolute, else ~/.config, ~/.local/share and ~/.local/state).
    static InstallLayout Installed(const std::filesystem::path& program_folder,
                                   const XdgEnvironment& environment);
    // Portable in the working folder when both it and the program's folder hold
    // "cfg/", portable in the program's folder when only that one does, installed
    // when the program's folder has none but ../share/orvela-desk/cfg exists, and
    // portable in the working folder otherwise (where a missing "cfg/" is reported
    // as it always was).
    static InstallLayout Detect(const std::filesystem::path& program_folder,
                                const std::filesystem::path& working_folder,
                                const XdgEnvironment& environment);

    Kind GetKind() const { return m_kind; }

    // Read-only installation data: "cfg/Config.xml", "skins", "help.html", "Games/Orbzap/".
    std::string DataFile(std::string_view name) const;
    // A program of the installation: "OrvelaAgent".
    std::string ProgramFile(std::string_view name) const;
    // The user's settings: "save.dat", "skin.dat".
    std::string ConfigFile(std::string_view name) const;
    // The user's documents and the games' records: "Games/Orbzap/", "CalcRep.html".
    std::string UserDataFile(std::string_view name) const;
    // What the program leaves about its runs: "Report.html".
    std::string StateFile(std::string_view name) const;
    // Installed, the three user-file methods above make the folder that the
    // returned path lies in (the path itself when the name ends in '/'), with its
    // missing parents, readable by the user alone (mode 0700), so that the caller
    // can write there; a folder that exists keeps its mode. Portable, they make
    // nothing: the folder is the installation's own. Every method returns an
    // absolute name, and an empty one, as it is.

    const std::filesystem::path& DataFolder() const { return m_data; }
    const std::filesystem::path& ConfigFolder() const { return m_config; }
    const std::filesystem::path& UserDataFolder() const { return m_user_data; }
    const std::filesystem::path& StateFolder() const { return m_state; }

private:
    static std::string Join(const std::filesystem::path& folder, std::string_view name);
    std::string UserFile(const std::filesystem::path& folder, std::string_view name) const;

    Kind m_kind = Kind::PORTABLE;
    std::filesystem::path m_programs;
    std::filesystem::path m_data;
    std::filesystem::path m_config;
    std::filesystem::path m_user_data;
    std::filesystem::path m_state;
};

// The layout of this process: portable in the working directory until start-up
// sets the detected one.
const InstallLayout& Installation();
void SetInstallation(InstallLayout layout);

} // namespace orvela
