// The games' files: "Pref<n>" after the folder, reads of exactly the buffer's size,
// and writes that either replace the file whole or leave the old one.

#include "games/records/GameFiles.h"
#include "tests/storage/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orvela {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(GameFilesTest, NamesArePrefAndTheNumberAfterTheFolder) {
    EXPECT_EQ(PrefFilePath("Games/Orbzap/", 1), "Games/Orbzap/Pref1");
    EXPECT_EQ(PrefFilePath("Games/Pushjewel/", 66), "Games/Pushjewel/Pref66");
    EXPECT_EQ(PrefFilePath("", 2), "Pref2");
}

TEST(GameFilesTest, ALoadReadsExactlyTheBuffersSize) {
    TempFolder folder;
    // The file name is appended directly to the prefix, so the slash has to be part of it.
    const std::string prefix = folder.Path() + "/";
    WriteBytes(folder.File("Pref2"), {1, 2, 3, 4, 5});
    struct Row {
        std::size_t size;
        bool loaded;
        std::vector<std::uint8_t> buffer_after;
    };
    for (const Row& row : std::vector<Row>{
             {5, true, {1, 2, 3, 4, 5}},
             {3, true, {1, 2, 3}},           // a longer file gives its first bytes
             {6, false, {9, 9, 9, 9, 9, 9}}, // a short file changes nothing
         }) {
        SCOPED_TRACE(row.size);
        // The filler 9 occurs nowhere in the file, so a partial read into the buffer would show.
        std::vector<std::uint8_t> buffer(row.size, 9);
        EXPECT_EQ(LoadPrefFile(prefix, 2, buffer), row.loaded);
        EXPECT_EQ(buffer, row.buffer_after);
    }
    std::vector<std::uint8_t> buffer(1, 9);
    // A missing file and a missing folder both report failure and leave the buffer as it was.
    EXPECT_FALSE(LoadPrefFile(prefix, 3, buffer));
    EXPECT_FALSE(LoadPrefFile(folder.File("missing/"), 2, buffer));
    EXPECT_EQ(buffer[0], 9);
}

TEST(GameFilesTest, ASaveReplacesTheFileWhole) {
    TempFolder folder;
    const std::string prefix = folder.Path() + "/";
    // The old file is longer than the new bytes, so writing over its start without cutting it
    // would leave 297 old bytes behind.
    WriteBytes(folder.File("Pref3"), std::vector<std::uint8_t>(300, 7));
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ASSERT_TRUE(SavePrefFile(prefix, 3, bytes));
    EXPECT_EQ(ReadBytes(folder.File("Pref3")), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary file is left";
}

// Makes writes beyond limit bytes fail, as a full disk does, until the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the save can report.
        m_previous_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the
        // soft one again in the destructor.
        limited.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back before the signal handler, so no write can meet the low limit with the
    // default handler in place.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previous_handler);
    }
    // A copy would restore the process-wide limit and handler a second time, possibly in the
    // middle of another scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previous_handler)(int) = nullptr;
};

TEST(GameFilesTest, AFailedSaveLeavesTheOldFile) {
    TempFolder folder;
    const std::string prefix = folder.Path() + "/";
    const std::vector<std::uint8_t> old_table(200, 0x11);
    const std::vector<std::uint8_t> new_table(200, 0x22);
    WriteBytes(folder.File("Pref5"), old_table);

    EXPECT_FALSE(SavePrefFile(folder.File("missing/"), 5, new_table));
    // The failed save must not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
    {
        // 100 bytes is half of the 200-byte table, so the write breaks off partway. The inner
        // scope lifts the limit before the later steps.
        FileSizeLimit full_disk(100);
        EXPECT_FALSE(SavePrefFile(prefix, 5, new_table));
    }
    EXPECT_EQ(ReadBytes(folder.File("Pref5")), old_table);
    // A read-only folder stops everyone but the superuser.
    if (::geteuid() != 0) {
        // Without write permission no entry can be added or renamed in the folder, though Pref5
        // itself could still be opened for writing. The save must therefore fail instead of
        // falling back to writing in place.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        // EXPECT rather than ASSERT, since a failure must still reach the line that gives the
        // permission back.
        EXPECT_FALSE(SavePrefFile(prefix, 5, new_table));
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(ReadBytes(folder.File("Pref5")), old_table);
    }
    // Only Pref5 may remain, so each failed save has to remove whatever it had begun to write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary file is left";
}

} // namespace
} // namespace orvela
