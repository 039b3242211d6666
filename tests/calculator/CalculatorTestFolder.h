#pragma once
// A throw-away installation folder for calculator tests: "skins" and "cfg" link
// to the built installation data, everything the program writes ("save.dat",
// "skin.dat", "Report.html") lands in a fresh temporary folder, which is the
// working directory while the object lives.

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

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

} // namespace orvela::testing
