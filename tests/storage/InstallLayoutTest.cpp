/*
 * Pins down where the desktop program looks for its files, by asking an InstallLayout for paths
 * and comparing them with tables. An installed layout spreads its answers over the share folder
 * beside the program and the user's XDG folders; a portable one keeps them under a single folder
 * or the working directory. Detect chooses between the two from what exists on disk, so its tests
 * first build a small folder tree. The last test sends a detected layout through the process-wide
 * SetInstallation, which the skin catalogue consults, and puts the portable layout back
 * afterwards.
 */
#include "storage/InstallLayout.h"
#include "storage/SkinCatalogue.h"
#include "tests/storage/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvela {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WorkingDirectory;
using testing::WriteText;

// Every folder of the tests lies in a fresh temporary folder, written as a leading
// "T" in the tables.
class InstallLayoutTest : public ::testing::Test {
protected:
    // Replaces just the leading "T", so with a root of /tmp/x "T/home" becomes /tmp/x/home, while
    // "", "c" and "cfg/Config.xml" pass through unchanged. Tables can therefore mix absolute,
    // relative and empty values, but a relative value must not itself begin with a capital T.
    std::string In(const std::string& text) const {
        return text.starts_with('T') ? m_root.Path() + text.substr(1) : text;
    }
    // The mask drops the file type bits that stat puts in the same word. A path that cannot be
    // read gives 0, which differs from the modes expected here, so a folder that was not made
    // fails the comparison.
    static mode_t ModeOf(const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
    }

    // GoogleTest builds a new fixture object for each test, so folders made by one test are not
    // found by the next.
    TempFolder m_root;
};

TEST_F(InstallLayoutTest, InstalledPathsFollowTheXdgVariablesWhenAbsolute) {
    struct Case {
        const char* name;
        XdgEnvironment environment;
        const char* config;
        const char* data;
        const char* state;
    };
    // The environment fields are home, config, data and state, in that order. A variable that is
    // empty or relative falls back to its default below home, and each is judged by itself: in the
    // mixed row the absolute config folder is used although the data folder "d" is ignored.
    const Case cases[] = {
        {"unset",
         {"T/home", "", "", ""},
         "T/home/.config/orvela-desk",
         "T/home/.local/share/orvela-desk",
         "T/home/.local/state/orvela-desk"},
        {"absolute",
         {"T/home", "T/c", "T/d", "T/s"},
         "T/c/orvela-desk",
         "T/d/orvela-desk",
         "T/s/orvela-desk"},
        {"relative ones are ignored",
         {"T/home", "c", "./d", "s/x"},
         "T/home/.config/orvela-desk",
         "T/home/.local/share/orvela-desk",
         "T/home/.local/state/orvela-desk"},
        {"mixed",
         {"T/home", "T/c", "d", ""},
         "T/c/orvela-desk",
         "T/home/.local/share/orvela-desk",
         "T/home/.local/state/orvela-desk"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows are const, so the "T" is expanded in a copy. Empty and relative values come out
        // as they were, which is what lets those rows test the fallback.
        XdgEnvironment environment = row.environment;
        for (std::string* value : {&environment.home, &environment.config_home,
                                   &environment.data_home, &environment.state_home})
            *value = In(*value);
        // The data folder is found from the program folder: for T/usr/bin it is
        // T/usr/share/orvela-desk, with "bin" exchanged for "share".
        const InstallLayout layout = InstallLayout::Installed(In("T/usr/bin"), environment);
        EXPECT_EQ(layout.GetKind(), InstallLayout::Kind::INSTALLED);
        EXPECT_EQ(layout.DataFile("cfg/Config.xml"), In("T/usr/share/orvela-desk/cfg/Config.xml"));
        // The slash at the end of a folder name must survive, because callers append a file name
        // directly to the result.
        EXPECT_EQ(layout.DataFile("Games/Orbzap/"), In("T/usr/share/orvela-desk/Games/Orbzap/"));
        EXPECT_EQ(layout.ProgramFile("OrvelaAgent"), In("T/usr/bin/OrvelaAgent"));
        // Asking for a user path also creates its folder, so the absolute values in the table have
        // to lie under the temporary root.
        EXPECT_EQ(layout.ConfigFile("save.dat"), In(row.config) + "/save.dat");
        EXPECT_EQ(layout.ConfigFile("skin.dat"), In(row.config) + "/skin.dat");
        EXPECT_EQ(layout.UserDataFile("Games/Orbzap/"), In(row.data) + "/Games/Orbzap/");
        EXPECT_EQ(layout.UserDataFile("CalcRep.html"), In(row.data) + "/CalcRep.html");
        EXPECT_EQ(layout.StateFile("Report.html"), In(row.state) + "/Report.html");
    }
}

// Without a folder the portable layout hands names back untouched, which makes them relative to
// the working directory. With a folder it puts that folder and one slash in front, whichever of
// the four kinds of file is asked for.
TEST_F(InstallLayoutTest, PortablePathsStayInTheirFolder) {
    const InstallLayout here = InstallLayout::Portable();
    const InstallLayout there = InstallLayout::Portable(In("T/desk"));
    for (const char* name : {"cfg/Config.xml", "save.dat", "Games/Orbzap/", "Report.html"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(here.DataFile(name), name);
        EXPECT_EQ(here.ConfigFile(name), name);
        EXPECT_EQ(here.UserDataFile(name), name);
        EXPECT_EQ(here.StateFile(name), name);
        EXPECT_EQ(there.DataFile(name), In("T/desk/") + name);
        EXPECT_EQ(there.ConfigFile(name), In("T/desk/") + name);
        EXPECT_EQ(there.UserDataFile(name), In("T/desk/") + name);
        EXPECT_EQ(there.StateFile(name), In("T/desk/") + name);
    }
    EXPECT_EQ(here.ProgramFile("OrvelaAgent"), "OrvelaAgent");
    EXPECT_EQ(there.ProgramFile("OrvelaAgent"), In("T/desk/OrvelaAgent"));
    EXPECT_FALSE(fs::exists(In("T/desk"))) << "a portable layout makes no folder";
    // A configuration may name its files absolutely; nothing is put in front of them.
    EXPECT_EQ(there.DataFile("/elsewhere/icon.clp"), "/elsewhere/icon.clp");
    // An empty name stays empty instead of turning into the path of the folder itself.
    EXPECT_EQ(there.DataFile(""), "");
}

TEST_F(InstallLayoutTest, DetectsTheLayoutFromTheProgramAndWorkingFolders) {
    // T/desk and T/work each hold a cfg folder, T/usr/bin has its data in the share folder beside
    // it, T/bare/bin has no such neighbour, and T/empty holds nothing.
    for (const char* folder : {"T/desk/cfg", "T/work/cfg", "T/usr/bin",
                               "T/usr/share/orvela-desk/cfg", "T/bare/bin", "T/empty"})
        fs::create_directories(In(folder));
    struct Case {
        const char* name;
        const char* program_folder;
        const char* working_folder;
        InstallLayout::Kind kind;
        const char* config_file; // where "cfg/Config.xml" is read
    };
    // Together the rows fix the order of precedence. Installed data beside bin wins even though
    // T/work holds a cfg folder; otherwise the working folder wins over the program's folder, and
    // with no data anywhere the answer is the portable layout of the working folder. A plain
    // "cfg/Config.xml" in the last column means that working folder.
    const Case cases[] = {
        {"both hold cfg: the working folder, as ever", "T/desk", "T/work",
         InstallLayout::Kind::PORTABLE, "cfg/Config.xml"},
        {"only the program's folder", "T/desk", "T/empty", InstallLayout::Kind::PORTABLE,
         "T/desk/cfg/Config.xml"},
        {"bin beside share", "T/usr/bin", "T/work", InstallLayout::Kind::INSTALLED,
         "T/usr/share/orvela-desk/cfg/Config.xml"},
        {"no data anywhere", "T/bare/bin", "T/empty", InstallLayout::Kind::PORTABLE,
         "cfg/Config.xml"},
        {"program folder unknown", "", "T/work", InstallLayout::Kind::PORTABLE, "cfg/Config.xml"},
    };
    const XdgEnvironment environment{In("T/home"), "", "", ""};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const InstallLayout layout =
            InstallLayout::Detect(In(row.program_folder), In(row.working_folder), environment);
        EXPECT_EQ(layout.GetKind(), row.kind);
        EXPECT_EQ(layout.DataFile("cfg/Config.xml"), In(row.config_file));
    }
}

TEST_F(InstallLayoutTest, InstalledUserFoldersAreMadePrivateOnDemand) {
    // Only the data variable is set, so the test covers a folder derived from home as well as one
    // named by the environment.
    const InstallLayout layout =
        InstallLayout::Installed(In("T/usr/bin"), {In("T/home"), "", In("T/data"), ""});
    EXPECT_FALSE(fs::exists(In("T/home"))) << "nothing is made before it is asked for";

    // Returning the path is enough to make the folder and its missing parents, here .config too,
    // with access for the owner alone.
    const std::string settings = layout.ConfigFile("save.dat");
    EXPECT_EQ(ModeOf(In("T/home/.config/orvela-desk")), 0700u);
    EXPECT_EQ(ModeOf(In("T/home/.config")), 0700u);
    EXPECT_FALSE(fs::exists(settings)) << "the file is the caller's";
    // A name ending in a slash is itself a folder and is made in full, whereas for "save.dat"
    // above just the folder around the file is made.
    const std::string games = layout.UserDataFile("Games/Pushjewel/");
    EXPECT_EQ(ModeOf(In("T/data/orvela-desk/Games/Pushjewel")), 0700u);
    WriteText(games + "Pref1", "x");
    EXPECT_TRUE(fs::exists(In("T/data/orvela-desk/Games/Pushjewel/Pref1")));

    // A state folder that exists keeps the mode the user gave it.
    fs::create_directories(In("T/home/.local/state/orvela-desk"));
    ::chmod(In("T/home/.local/state/orvela-desk").c_str(), 0750);
    // The returned path is dropped because the call matters for its effect on the folder. A mode
    // of 0750 differs from the 0700 of a new folder, so resetting it would show.
    layout.StateFile("Report.html");
    EXPECT_EQ(ModeOf(In("T/home/.local/state/orvela-desk")), 0750u);
}

// The skins are read from the installation data and the choice is kept with the
// user's settings.
TEST_F(InstallLayoutTest, TheSkinCatalogueFollowsTheInstallation) {
    fs::create_directories(In("T/usr/bin"));
    fs::create_directories(In("T/usr/share/orvela-desk/cfg"));
    fs::create_directories(In("T/usr/share/orvela-desk/skins/plain"));
    WriteText(In("T/usr/share/orvela-desk/skins/plain/SkinName"), "Plain");
    fs::create_directories(In("T/work"));
    // The working directory is an empty folder, so a file written by a relative path would turn up
    // there and fail the emptiness check below.
    WorkingDirectory working(In("T/work"));
    // The layout must be set before the catalogue is used, since skins and skin.dat are located
    // through it.
    SetInstallation(
        InstallLayout::Detect(In("T/usr/bin"), In("T/work"), {In("T/home"), "", "", ""}));
    SkinFolder = "default";
    RandomSkin = false;

    // No skin called "default" is installed, so the choice falls to "plain", the one skin there
    // is.
    ChooseSkinAtStart();
    EXPECT_EQ(SkinFolder, "plain");
    EXPECT_EQ(SkinFolderPath("Config.xml"), In("T/usr/share/orvela-desk/skins/plain/Config.xml"));
    EXPECT_TRUE(SaveSkinChoice());
    // The installation is shared by the whole process, and tests that rely on relative paths need
    // the portable layout back. The checks above are EXPECTs, which do not leave the test when
    // they fail, so this line is still reached.
    SetInstallation(InstallLayout::Portable());

    EXPECT_TRUE(fs::exists(In("T/home/.config/orvela-desk/skin.dat")));
    EXPECT_TRUE(fs::is_empty(In("T/work")));
    EXPECT_EQ(Installation().DataFile("skins"), "skins") << "portable again";
}

} // namespace
} // namespace orvela
