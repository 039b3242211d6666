#pragma once
// A throw-away installation folder for calculator tests: "skins" and "cfg" link
// to the built installation data, everything the program writes ("save.dat",
// "skin.dat", "Report.html") lands in a fresh temporary folder, which is the
// working directory while the object lives. The games are added on request.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace orvela::testing {

class CalculatorTestFolder {
public:
    explicit CalculatorTestFolder(const std::string& install_dir) {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "orvela-calc-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
            return;
        }
        m_folder = pattern;
        fs::create_directory_symlink(fs::path(install_dir) / "skins", m_folder / "skins");
        fs::create_directory_symlink(fs::path(install_dir) / "cfg", m_folder / "cfg");
        m_install = install_dir;
        fs::current_path(m_folder);
    }
    ~CalculatorTestFolder() {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    CalculatorTestFolder(const CalculatorTestFolder&) = delete;
    CalculatorTestFolder& operator=(const CalculatorTestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder; }

    // Makes the games playable here: a folder of each game with links to its
    // installed picture banks, where the game writes its own files.
    void AddGames() const {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& game : fs::directory_iterator(m_install / "Games")) {
            const fs::path folder = m_folder / "Games" / game.path().filename();
            fs::create_directories(folder);
            for (const fs::directory_entry& file : fs::directory_iterator(game.path()))
                if (file.path().extension() == ".BIN")
                    fs::create_symlink(file.path(), folder / file.path().filename());
        }
    }

private:
    std::filesystem::path m_install;
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

} // namespace orvela::testing
