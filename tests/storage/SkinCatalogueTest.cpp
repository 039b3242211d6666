/*
 * Exercises how the program finds its skins and decides which one to use. Skins are sub-folders of
 * "skins" with a SkinName file in them, and the choice is kept in a ciphered settings file.
 * ChooseSkinAtStart reads that file and the folders and leaves its result in the globals
 * SkinFolder and RandomSkin, which SaveSkinChoice writes back. The tests use relative paths, so
 * each one runs inside its own temporary folder.
 */
#include "storage/SkinCatalogue.h"
#include "engine/RandomGenerator.h"
#include "storage/CipherFile.h"
#include "storage/SettingsStore.h"
#include "storage/StorageKeys.h"
#include "tests/storage/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace orvela {
namespace {

using testing::TempFolder;
using testing::WorkingDirectory;
using testing::WriteText;

// An installation folder with skins, as the working directory of each test.
class SkinCatalogueTest : public ::testing::Test {
protected:
    // The two globals outlive a test, so they are reset here; otherwise the choice made by one
    // test would be the starting point of the next.
    SkinCatalogueTest() : m_working(m_folder.Path()) {
        SkinFolder = "default";
        RandomSkin = false;
    }

    void AddSkin(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories("skins/" + folder);
        WriteText("skins/" + folder + "/SkinName", name);
    }

    void WriteSkinDat(const std::string& text) {
        ASSERT_TRUE(WriteCipheredFile(SKIN_CHOICE_FILE_NAME, text, SettingsFileKey()));
    }

    // Uses EXPECT because ASSERT needs a function that returns void. If reading fails, the failure
    // is recorded and whatever text was obtained is parsed.
    SettingsStore ReadSkinDat() {
        std::string text;
        EXPECT_TRUE(ReadCipheredFile(SKIN_CHOICE_FILE_NAME, SettingsFileKey(), text));
        SettingsStore store;
        store.LoadFromText(text);
        return store;
    }

    // Must stay declared before m_working, which is built from its path. Members are destroyed in
    // reverse, so the folder object outlives the change of directory.
    TempFolder m_folder;
    WorkingDirectory m_working;
};

TEST_F(SkinCatalogueTest, ListsSubFoldersSortedAndSkipsDotsAndFiles) {
    EXPECT_TRUE(ListSkins().empty()) << "no skins folder";
    AddSkin("zebra", "Z");
    AddSkin("apple", "A");
    AddSkin(".hidden", "H");
    WriteText("skins/plain-file", "x");
    EXPECT_EQ(ListSkins(),
              (std::vector<std::string>{"skins/apple/SkinName", "skins/zebra/SkinName"}));
}

TEST_F(SkinCatalogueTest, ReadsDisplayNamesAsText) {
    AddSkin("crlf", "Word\r\n");
    AddSkin("long", std::string(150, 'n'));
    AddSkin("empty", "");
    // The line ending is converted to "\n" but not removed. Names are cut at 100 characters, and a
    // missing file reads like an empty one.
    EXPECT_EQ(ReadSkinName("skins/crlf/SkinName"), "Word\n");
    EXPECT_EQ(ReadSkinName("skins/long/SkinName"), std::string(100, 'n'));
    EXPECT_EQ(ReadSkinName("skins/empty/SkinName"), "");
    EXPECT_EQ(ReadSkinName("skins/gone/SkinName"), "");
}

TEST_F(SkinCatalogueTest, FolderOfAnEntryIsBetweenTheFirstTwoSlashes) {
    // Both slashes are required: "skins/blue" has no second one and gives an empty name.
    EXPECT_EQ(SkinFolderOf("skins/blue/SkinName"), "blue");
    EXPECT_EQ(SkinFolderOf("skins//SkinName"), "");
    EXPECT_EQ(SkinFolderOf("skins/blue"), "");
    EXPECT_EQ(SkinFolderOf("nothing"), "");
}

TEST_F(SkinCatalogueTest, ChoosesDefaultWithoutSkinDat) {
    // "aaa" sorts before "default", so taking simply the first skin would fail this test.
    AddSkin("aaa", "First");
    AddSkin("default", "Default");
    ChooseSkinAtStart();
    EXPECT_EQ(SkinFolder, "default");
    EXPECT_FALSE(RandomSkin);
    EXPECT_EQ(SkinFolderPath("Config.xml"), "skins/default/Config.xml");
}

TEST_F(SkinCatalogueTest, RemembersAChoiceAndFallsBackWhenItIsGone) {
    AddSkin("blue", "Blue");
    AddSkin("green", "Green");
    SkinFolder = "green";
    ASSERT_TRUE(SaveSkinChoice());
    // Overwrites the global so that "green" can come from the saved file alone.
    SkinFolder = "default";
    ChooseSkinAtStart();
    EXPECT_EQ(SkinFolder, "green");

    // With the remembered folder gone, the first skin that is still installed takes its place.
    std::filesystem::remove_all("skins/green");
    ChooseSkinAtStart();
    EXPECT_EQ(SkinFolder, "blue");
    ASSERT_TRUE(SaveSkinChoice());
    EXPECT_EQ(ReadSkinDat().GetString("Game.Options.SkinDirName", ""), "blue");
    EXPECT_EQ(ReadSkinDat().GetInt("Game.Options.RandomSkin", -1), 0);
}

TEST_F(SkinCatalogueTest, DamagedSkinDatGivesDefaultsAndPathsStayInsideSkins) {
    AddSkin("default", "Default");
    WriteText(SKIN_CHOICE_FILE_NAME, "not a cipher file at all");
    ChooseSkinAtStart();
    EXPECT_EQ(SkinFolder, "default");
    EXPECT_FALSE(RandomSkin);

    for (const char* hostile : {"..", "../outside", "a/b", ""}) {
        SCOPED_TRACE(hostile);
        SettingsStore store;
        store.SetString("Game.Options.SkinDirName", hostile);
        // The file is ciphered correctly here, so it is the folder name that gets rejected and not
        // the file. A name must denote one folder directly under "skins".
        WriteSkinDat(store.SaveToText());
        ChooseSkinAtStart();
        EXPECT_EQ(SkinFolder, "default");
    }
}

TEST_F(SkinCatalogueTest, RandomModePicksAnInstalledSkin) {
    // No skin is installed yet, so there is nothing to draw from, and "kept" is taken over without
    // a check that it exists.
    WriteSkinDat("Game = {\n\tOptions = {\n\t\tRandomSkin=1\n\t\tSkinDirName=\"kept\"\n\t}\n}\n");
    ChooseSkinAtStart();
    EXPECT_TRUE(RandomSkin);
    EXPECT_EQ(SkinFolder, "kept") << "an empty catalogue keeps the remembered folder";

    AddSkin("only", "Only");
    for (int run = 0; run < 5; ++run) {
        ChooseSkinAtStart();
        EXPECT_EQ(SkinFolder, "only");
    }
    AddSkin("second", "Second");
    AddSkin("third", "Third");
    // A fixed seed makes the 60 draws repeatable. Each of the three skins has to turn up, and
    // "kept" must not, as it is not installed.
    RandomGenerator::Seed(12345);
    std::set<std::string> picked;
    for (int run = 0; run < 60; ++run) {
        ChooseSkinAtStart();
        picked.insert(SkinFolder);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"only", "second", "third"}));
}

} // namespace
} // namespace orvela
