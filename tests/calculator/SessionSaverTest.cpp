/*
 * Checks when a save falls due and what then reaches the disk. The first test feeds made-up time
 * to Advance and marks changes with NoteChange, so nothing has to sleep. The other two hand text
 * to Write followed by Flush, or to WriteNow, and read the file back through LoadSettingsFile
 * inside a TempFolder. Failed writes are provoked with a path whose folder does not exist.
 */
#include "calculator/SessionSaver.h"

#include "storage/SettingsStore.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvela {
namespace {

TEST(SessionSaverTest, AWriteWaitsForAPauseButNotForever) {
    struct Case {
        const char* name;
        std::vector<int> changes_at; // milliseconds
        int due_at;                  // when Advance first answers true, in 10 ms steps
    };
    const Case cases[] = {
        {"one change", {0}, SessionSaver::QUIET_MS},
        {"a burst", {0, 50, 120, 200}, 200 + SessionSaver::QUIET_MS},
        {"changes that never pause",
         {0,    100,  200,  300,  400,  500,  600,  700,  800,  900,
          1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900},
         SessionSaver::LONGEST_WAIT_MS},
    };
    for (const Case& c : cases) {
        SessionSaver saver("unused");
        // The idle second must not count towards the wait of the change noted later at time 0.
        EXPECT_FALSE(saver.Advance(1000)) << c.name << ": nothing changed";
        int due = -1;
        for (int time = 0; time <= 3000 && due < 0; time += 10) {
            // Time moves before this step's changes are noted, so a change at 200 gets its first
            // 10 ms at 210 and falls due at exactly 200 + QUIET_MS.
            if (time > 0 && saver.Advance(10))
                due = time;
            for (int change : c.changes_at)
                if (change == time)
                    saver.NoteChange();
        }
        EXPECT_EQ(due, c.due_at) << c.name;
        EXPECT_FALSE(saver.Advance(5000)) << c.name << ": one write per change";
    }
}

TEST(SessionSaverTest, WritesTheLatestTextAndSurvivesAFailedWrite) {
    testing::TempFolder folder;
    const std::string path = folder.File("save.dat");
    {
        SessionSaver saver(path);
        SettingsStore first;
        first.SetString("Game.Options.EnterFieldString", "1+1");
        saver.Write(first.SaveToText());
        SettingsStore second;
        second.SetString("Game.Options.EnterFieldString", "2+2");
        saver.Write(second.SaveToText());
        saver.Flush();
        // One or two writes are possible, as the first text may reach the disk before the second
        // replaces it.
        EXPECT_GE(saver.WritesDone(), 1);
    }
    SettingsStore read;
    LoadSettingsFile(read, path);
    EXPECT_EQ(read.GetString("Game.Options.EnterFieldString", ""), "2+2");

    SessionSaver nowhere(folder.File("missing/save.dat"));
    nowhere.Write("Game.Options.X=1\n");
    nowhere.Flush();
    // A failed attempt counts too: the folder is missing, yet the count becomes 1.
    EXPECT_EQ(nowhere.WritesDone(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

TEST(SessionSaverTest, WritesOnlyWhatTheFileDoesNotHoldAlready) {
    testing::TempFolder folder;
    const std::string path = folder.File("save.dat");
    const auto inode = [&] { return testing::InodeOf(path); };
    const auto text = [](const char* x) {
        SettingsStore store;
        store.SetString("Game.Options.X", x);
        return store.SaveToText();
    };
    const auto text_on_disk = [&] {
        SettingsStore read;
        LoadSettingsFile(read, path);
        return read.GetString("Game.Options.X", "");
    };
    SessionSaver saver(path);
    saver.KnowFileText(text("1"));
    // True means the file is taken to hold the text, not that a write took place.
    EXPECT_TRUE(saver.WriteNow(text("1")));
    EXPECT_FALSE(std::filesystem::exists(path)) << "the file was said to hold it already";
    EXPECT_TRUE(saver.WriteNow(text("2")));
    EXPECT_EQ(text_on_disk(), "2");
    const auto written = inode();
    saver.Write(text("2"));
    EXPECT_TRUE(saver.WriteNow(text("2")));
    // Equal text would not reveal a second write, so the file's identity is compared instead.
    EXPECT_EQ(inode(), written) << "neither the worker nor the final save wrote it again";

    // After a failed write the file's content is unknown, so the next text is written.
    const std::string later = folder.File("later/save.dat");
    SessionSaver blocked(later);
    blocked.KnowFileText(text("1"));
    EXPECT_FALSE(blocked.WriteNow(text("2")));
    std::filesystem::create_directory(folder.File("later"));
    // The text is the one KnowFileText named: a saver still believing it after the failure would
    // skip this write and leave no file.
    EXPECT_TRUE(blocked.WriteNow(text("1")));
    EXPECT_TRUE(std::filesystem::exists(later));
}

} // namespace
} // namespace orvela
