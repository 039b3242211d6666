// The installed OrvelaCalc killed with SIGKILL at random moments while it
// closes and saves, over and over: "save.dat" with thousands of history
// entries, "skin.dat" and the open game's files must each be either the file
// from before or the complete new one, never damaged or missing. And a full
// disk (a small tmpfs) must make the save fail cleanly and keep the old file.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "games/records/GameFiles.h"
#include "games/records/OrbzapPreferences.h"
#include "games/records/PushjewelPreferences.h"
#include "storage/CipherFile.h"
#include "storage/FileIo.h"
#include "storage/StorageKeys.h"
#include "tests/calculator/CalculatorDesktopFixture.h"
#include "tests/storage/TempFolder.h"

#include <random>
#include <sys/mount.h>

namespace orvela {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvela::testing;

constexpr int HISTORY_ENTRIES = 5000;
constexpr const char* LAST_EXPRESSION = "4999*3";

// Kills per run; ORVELA_CRASH_KILLS overrides it for longer runs by hand.
int KillCount() {
    const char* value = std::getenv("ORVELA_CRASH_KILLS");
    return value != nullptr ? std::max(1, std::atoi(value)) : 200;
}

std::vector<std::uint8_t> BytesOf(const fs::path& file) {
    return ReadWholeFile(file.string(), MAX_CIPHERED_FILE_BYTES)
        .value_or(std::vector<std::uint8_t>{});
}

// A session of `entries` history entries, "0*3" = 0 to "<entries-1>*3".
SettingsStore LongSession(int entries) {
    SettingsStore store;
    store.SetInt("Game.Options.HistoryNumber", entries);
    for (int index = 0; index < entries; ++index) {
        store.SetString("Game.Options.HistoryList_" + std::to_string(index),
                        std::to_string(index) + "*3");
        store.SetString("Game.Options.HistoryVal_" + std::to_string(index),
                        std::to_string(index * 3));
    }
    return store;
}

// Whether the bytes are a complete settings file whose text passes `check`.
bool CompleteSettings(const std::vector<std::uint8_t>& bytes,
                      const std::function<bool(SettingsStore&)>& check) {
    const std::optional<std::string> text = DecodeCipheredBytes(bytes, SettingsFileKey());
    if (!text)
        return false;
    SettingsStore store;
    store.LoadFromText(*text);
    return check(store);
}

// A file the calculator rewrites at closing, and what was there before a run.
struct WatchedFile {
    WatchedFile(fs::path file, std::function<bool(const std::vector<std::uint8_t>&)> check)
        : path(std::move(file)), complete(std::move(check)) {}

    fs::path path;
    std::function<bool(const std::vector<std::uint8_t>&)> complete;
    std::vector<std::uint8_t> before;
    ino_t inode = 0;
    int kept = 0;
    int replaced = 0;
};

class CrashSafetyDesktopTest : public CalculatorDesktopFixture {
protected:
    void SetUp() override {
        CalculatorDesktopFixture::SetUp();
        if (IsSkipped())
            return;
        m_folder.AddGames();
    }

    // Writes the session the next start reads: the long history, and a
    // variable written shorter than the calculator writes it, so that its
    // close has something new to save. The file's bytes.
    std::vector<std::uint8_t> WriteSession(int run) {
        SettingsStore store = LongSession(HISTORY_ENTRIES);
        store.SetString("Game.Options.CalcVariable_a", std::to_string(run));
        EXPECT_TRUE(SaveSettingsFile(store, "save.dat"));
        return BytesOf("save.dat");
    }
    // Starts the calculator, opens a game and asks the calculator to close
    // (SIGTERM, as the desktop session's end does).
    void StartAndClose(bool pushjewel) {
        m_calculator = XSession::Start({PROGRAM});
        ASSERT_FALSE(WaitForCalculatorWindow().empty());
        XSession::Run({"xdotool", "key", pushjewel ? "ctrl+g" : "ctrl+b"});
        ASSERT_FALSE(VisibleWindowNamed(pushjewel ? "^GameWindow2$" : "^GameWindow$").empty());
        kill(m_calculator, SIGTERM);
    }
    // How the calculator ended: it must have closed with status 0 or died by the kill.
    void ExpectClosedOrKilled(int status) {
        const bool closed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(closed || killed) << "wait status " << status;
    }
    std::vector<WatchedFile> WatchedFiles() {
        const auto session = [](const std::vector<std::uint8_t>& bytes) {
            return CompleteSettings(bytes, [](SettingsStore& store) {
                return store.GetInt("Game.Options.HistoryNumber", 0) == HISTORY_ENTRIES &&
                       store.GetString(
                           "Game.Options.HistoryList_" + std::to_string(HISTORY_ENTRIES - 1), "") ==
                           LAST_EXPRESSION;
            });
        };
        const auto skin = [](const std::vector<std::uint8_t>& bytes) {
            return CompleteSettings(bytes, [](SettingsStore& store) {
                return store.GetString("Game.Options.SkinDirName", "") == "default";
            });
        };
        const auto sized = [](std::size_t size) {
            return [size](const std::vector<std::uint8_t>& bytes) { return bytes.size() == size; };
        };
        const fs::path folder = m_folder.Path();
        return {
            {folder / "save.dat", session},
            {folder / "skin.dat", skin},
            {folder / "Games/Orbzap/Pref1", sized(OrbzapPreferences::SIZE)},
            {folder / "Games/Orbzap/Pref2", sized(ORBZAP_SAVED_BOARD_SIZE)},
            {folder / "Games/Pushjewel/Pref1", sized(PushjewelPreferences::SIZE)},
            {folder / "Games/Pushjewel/Pref2", sized(PUSHJEWEL_SAVED_BOARD_SIZE)},
        };
    }
    // Temporaries of the atomic writes lying in the test's folders.
    std::vector<fs::path> Temporaries() {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder.Path()))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(CrashSafetyDesktopTest, AKillWhileClosingLeavesTheOldOrTheCompleteNewFiles) {
    // Two clean closes with each game make every file and tell how long a close takes.
    auto longest_close = 0us;
    for (bool pushjewel : {true, false}) {
        WriteSession(-1);
        StartAndClose(pushjewel);
        const auto asked = std::chrono::steady_clock::now();
        int status = 0;
        ASSERT_EQ(waitpid(m_calculator, &status, 0), m_calculator);
        m_calculator = 0;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        longest_close =
            std::max(longest_close, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - asked));
    }
    std::vector<WatchedFile> files = WatchedFiles();
    for (WatchedFile& file : files) {
        file.before = BytesOf(file.path);
        file.inode = InodeOf(file.path);
        ASSERT_TRUE(file.complete(file.before)) << file.path;
    }

    // The kills fall anywhere in a close, and a little after.
    std::cout << "longest clean close: " << longest_close.count() << " us\n";
    std::mt19937 random(20261214);
    std::uniform_int_distribution<long> delay_us(0, longest_close.count() * 5 / 4);
    const int kills = KillCount();
    for (int kill_number = 0; kill_number < kills; ++kill_number) {
        SCOPED_TRACE("kill " + std::to_string(kill_number));
        WatchedFile& session = files.front();
        session.before = WriteSession(kill_number);
        session.inode = InodeOf(session.path);
        StartAndClose(kill_number % 2 == 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(m_calculator, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(m_calculator, &status, 0), m_calculator);
        m_calculator = 0;
        ExpectClosedOrKilled(status);
        for (WatchedFile& file : files) {
            const std::vector<std::uint8_t> now = BytesOf(file.path);
            if (now != file.before) {
                ASSERT_TRUE(file.complete(now)) << file.path << " is damaged or missing";
            }
            // A replacement is a new file, often with the same bytes.
            const ino_t inode = InodeOf(file.path);
            ++(inode == file.inode && now == file.before ? file.kept : file.replaced);
            file.before = now;
            file.inode = inode;
        }
        // Each write removes what killed writes of its file left; at most the last stays.
        EXPECT_LE(Temporaries().size(), files.size());
    }
    for (const WatchedFile& file : files)
        std::cout << file.path.filename() << ": kept " << file.kept << ", replaced "
                  << file.replaced << '\n';
    // The kills fell both before and after the session's write.
    EXPECT_GT(files[0].kept, 0);
    EXPECT_GT(files[0].replaced, 0);
}

// A tmpfs at `folder`, just large enough for `bytes` and a little more;
// unmounted when the object ends.
class SmallDisk {
public:
    SmallDisk(const fs::path& folder, std::size_t bytes) : m_folder(folder) {
        fs::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

TEST_F(CrashSafetyDesktopTest, AFullDiskFailsTheSaveCleanlyAndKeepsTheOldFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const std::vector<std::uint8_t> session = WriteSession(0);
    ASSERT_FALSE(session.empty());
    // Room for the session, the run log and the skin choice, but not for a second session.
    const fs::path disk = m_folder.Path() / "disk";
    SmallDisk small_disk(disk, session.size() + 64 * 1024);
    ASSERT_TRUE(small_disk.Mounted());
    fs::create_directory_symlink(INSTALL + "/skins", disk / "skins");
    fs::create_directory_symlink(INSTALL + "/cfg", disk / "cfg");
    fs::copy_file("save.dat", disk / "save.dat");
    fs::current_path(disk);

    m_calculator = XSession::Start({PROGRAM});
    const std::string window = WaitForCalculatorWindow();
    fs::current_path(m_folder.Path());
    ASSERT_FALSE(window.empty());
    // The new entry is written while the calculator runs (within two seconds
    // of the change), and again at closing.
    Xdotool({"type", "--delay", "40", "6*7"});
    Xdotool({"key", "Return"});
    std::this_thread::sleep_for(2500ms);
    Xdotool({"key", "alt+F4"});
    EXPECT_EQ(WaitForExit(), 0);

    EXPECT_EQ(BytesOf(disk / "save.dat"), session);
    for (const fs::directory_entry& entry : fs::directory_iterator(disk))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path() << " was left behind";
}

} // namespace
} // namespace orvela
