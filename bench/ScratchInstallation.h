#pragma once
// A scratch installation folder for benchmarks of whole windows: "skins" and
// "cfg" link to the built installation data, and the folder is the working
// directory while the object lives; the installed default skin and program
// configuration are loaded from it.

#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvela {

class ScratchInstallation {
public:
    explicit ScratchInstallation(const std::string& name) {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
        fs::create_directory_symlink(fs::path(ORVELA_INSTALL_DIR) / "skins", m_folder / "skins");
        fs::create_directory_symlink(fs::path(ORVELA_INSTALL_DIR) / "cfg", m_folder / "cfg");
        fs::current_path(m_folder);
    }
    ~ScratchInstallation() {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Loads the default skin and the program configuration; false when either fails.
    static bool LoadDefaultSkin() {
        SkinFolder = "default";
        return CurrentSkin.Load("skins/default/Config.xml") && ProgramConfig.Load("cfg/Config.xml");
    }
    ScratchInstallation(const ScratchInstallation&) = delete;
    ScratchInstallation& operator=(const ScratchInstallation&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

} // namespace orvela
