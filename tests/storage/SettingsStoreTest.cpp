/*
 * Covers a settings store that keeps dotted keys with the text of their values, and its way to
 * disk and back. The setters fill the entries, SaveToText writes them as nested groups, and
 * LoadFromText replaces them with what it can parse. The tests fix the written form, the tolerance
 * for malformed text, and how integers, strings and lists are derived from the stored text. The
 * last two add the ciphered file around that text, where damage must leave an empty store and the
 * unreadable file can be set aside.
 */
#include "storage/SettingsStore.h"
#include "storage/CipherFile.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvela {
namespace {

using testing::TempFolder;

// Copying into a plain std::map lets the tests compare with ordinary literals, whatever container
// the store uses, and the result outlives the local store.
std::map<std::string, std::string> EntriesOf(std::string_view text) {
    SettingsStore store;
    store.LoadFromText(text);
    return {store.Entries().begin(), store.Entries().end()};
}

// The dots in a key become nested groups, one tab per level. The keys are set out of order here to
// show that the output is sorted. Strings are written in quotes and integers bare.
TEST(SettingsStoreTest, WritesGroupsInKeyOrderWithTabs) {
    SettingsStore store;
    store.SetString("StatWindow.Data", "");
    store.SetString("Game.Options.SkinDirName", "default");
    store.SetInt("Game.Options.MainWindow.x", 100);
    EXPECT_EQ(store.SaveToText(), "Game = {\n"
                                  "\tOptions = {\n"
                                  "\t\tMainWindow = {\n"
                                  "\t\t\tx=100\n"
                                  "\t\t}\n"
                                  "\t\tSkinDirName=\"default\"\n"
                                  "\t}\n"
                                  "}\n"
                                  "StatWindow = {\n"
                                  "\tData=\"\"\n"
                                  "}\n");
}

TEST(SettingsStoreTest, KeysSortAsUnsignedBytes) {
    SettingsStore store;
    // As a signed char 0xE9 is -23 and would sort before "Z"; as an unsigned byte it is 233 and
    // comes after "zone".
    store.SetInt("\xE9t\xE9", 2);
    store.SetInt("zone", 1);
    store.SetInt("Zone", 0);
    EXPECT_EQ(store.SaveToText(), "Zone=0\nzone=1\n\xE9t\xE9=2\n");
}

TEST(SettingsStoreTest, WrittenTextReadsBackToTheSameEntries) {
    SettingsStore store;
    // The key "a" is a value and also the start of longer keys, so the text must hold both a line
    // for it and a group of the same name. The raw entries carry spaces and brackets that the
    // reader has to keep.
    store.SetInt("a", -5);
    store.SetInt("a.b.c", 1);
    store.SetInt("a.b.d", 2);
    store.SetString("a.e", "x\"y");
    store.SetRaw("z.table", "{[1 2][3]}");
    store.SetRaw("z.bracket", "[a b]");
    SettingsStore copy;
    copy.LoadFromText(store.SaveToText());
    EXPECT_EQ(copy.Entries(), store.Entries());
    // An empty text must clear what the copy held, since loading replaces the entries and does not
    // merge with them.
    SettingsStore empty;
    copy.LoadFromText(empty.SaveToText());
    EXPECT_TRUE(copy.Entries().empty());
}

TEST(SettingsStoreTest, ParsesEveryValueForm) {
    // A bare value ends at white space or at a closing brace, as in "v=7}". A quoted one keeps its
    // quotes and backslashes, and an escaped backslash does not hide the closing quote, so "next"
    // is still read. Bracketed text is taken whole, even with "=" and braces inside. A table keeps
    // just its bracketed items: the comment, including its stray "]", and the noise are dropped.
    auto entries = EntriesOf("// a comment line\n"
                             "g = { // after the brace\n"
                             "  bare = 12abc\n"
                             "  quoted=\"a \\\" b\"   // trailing\n"
                             "  ends=\"back\\\\\" next=1\n"
                             "  bracket=[x = { y }]\n"
                             "  table={ [1 2] // dropped ]\n noise [3]}\n"
                             "  inner = { v=7}\n"
                             "}\n"
                             "top=\"t\"");
    std::map<std::string, std::string> expected{
        {"g.bare", "12abc"},          {"g.quoted", "\"a \\\" b\""},
        {"g.ends", "\"back\\\\\""},   {"g.next", "1"},
        {"g.bracket", "[x = { y }]"}, {"g.table", "{[1 2][3]}"},
        {"g.inner.v", "7"},           {"top", "\"t\""}};
    EXPECT_EQ(entries, expected);
}

TEST(SettingsStoreTest, MalformedTextKeepsWhatCameBefore) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> expected;
    };
    // Parsing stops at the first fault and keeps the entries finished before it, so "b=2" after a
    // stray brace is not read. The last two rows are well formed and show how repeated names
    // combine.
    const Case cases[] = {
        {"word", {}},
        {"a=1\n}\nb=2", {{"a", "1"}}},                      // "}" without an open group
        {"a=1\nb 2\nc=3", {{"a", "1"}}},                    // no "=" after a name
        {"a=1\nb=\"open", {{"a", "1"}}},                    // unterminated quote
        {"a=1\nb=[open", {{"a", "1"}}},                     // unterminated bracket
        {"a=1\nt={[1] [2", {{"a", "1"}}},                   // unterminated table
        {"a=1\n=2", {{"a", "1"}}},                          // empty name
        {"a=1\nb", {{"a", "1"}}},                           // text ends after a name
        {"g={a=1}\ng={b=2}", {{"g.a", "1"}, {"g.b", "2"}}}, // groups merge
        {"a=1\na=2", {{"a", "2"}}},                         // later value wins
    };
    // A key deeper than any real one ends the parse like other malformed text.
    std::string deep = "a=1\nk";
    // The loop gives a key with 65 dots, one more than is accepted.
    for (int depth = 0; depth < 65; ++depth) {
        deep += ".k";
    }
    EXPECT_EQ(EntriesOf(deep + "=2\nc=3"), (std::map<std::string, std::string>{{"a", "1"}}));
    // Cutting the last two characters removes one ".k" and leaves 64 dots, so both "a" and the
    // deep key are read.
    EXPECT_EQ(EntriesOf(deep.substr(0, deep.size() - 2) + "=2").size(), 2u) << "64 dots still read";
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(EntriesOf(row.text), row.expected);
    }
    // The length is passed because a string_view made from the literal alone would end at the NUL.
    EXPECT_EQ(EntriesOf(std::string_view("a=1\0b=2", 7)),
              (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}))
        << "NUL counts as whitespace";
}

TEST(SettingsStoreTest, GetIntReadsTheValueText) {
    struct Case {
        const char* value_text;
        int expected;
    };
    // Hexadecimal runs through 32 bits, so 0xFFFFFFFF becomes -1, while decimal values out of
    // range stop at the limits of int. Reading ends at the first character that does not fit:
    // "12abc" gives 12, and a quoted "7" gives 0. A key that exists does not yield the default 5,
    // even when its text holds no number.
    for (Case row :
         {Case{"0x1F", 31}, Case{"-1000", -1000}, Case{"12abc", 12}, Case{"\"7\"", 0},
          Case{"  42", 42}, Case{"+3", 3}, Case{"0xFFFFFFFF", -1}, Case{"99999999999", 2147483647},
          Case{"-99999999999", -2147483647 - 1}, Case{"", 0}}) {
        SCOPED_TRACE(row.value_text);
        SettingsStore store;
        store.SetRaw("k", row.value_text);
        EXPECT_EQ(store.GetInt("k", 5), row.expected);
        EXPECT_FALSE(store.WasMissing());
    }
}

TEST(SettingsStoreTest, MissingKeysGiveDefaultsAndSetTheFlag) {
    SettingsStore store;
    store.SetInt("present", 1);
    EXPECT_EQ(store.GetInt("absent", 77), 77);
    EXPECT_TRUE(store.WasMissing());
    // GetString removes the first and the last character of the stored text. For the integer 1
    // nothing is left, and for "100" below the middle "0" remains. The missing flag describes the
    // latest read, so this successful one clears it.
    EXPECT_EQ(store.GetString("present", "d"), "") << "quotes are dropped without a check";
    EXPECT_FALSE(store.WasMissing());
    EXPECT_EQ(store.GetString("absent", "d"), "d");
    EXPECT_TRUE(store.WasMissing());
    store.SetRaw("bare", "100");
    EXPECT_EQ(store.GetString("bare", ""), "0");
}

TEST(SettingsStoreTest, StringsWithEveryEscapeSurviveTheTextForm) {
    // The NUL is added as a character of its own, because a string built from a literal would stop
    // there. The value also ends in a backslash, which must be doubled so that it does not escape
    // the closing quote.
    const std::string value = std::string("q\"t\tn\nz") + '\0' + "b\\ \\\\ end\\";
    SettingsStore store;
    store.SetString("Game.Options.Value", value);
    EXPECT_EQ(store.Entries().at("Game.Options.Value"),
              "\"q\\\"t\\tn\\nz\\0b\\\\ \\\\\\\\ end\\\\\"");
    SettingsStore copy;
    copy.LoadFromText(store.SaveToText());
    EXPECT_EQ(copy.GetString("Game.Options.Value", ""), value);
    // A pair that is no known escape is kept with its backslash, as is a single backslash at the
    // end.
    EXPECT_EQ(SettingsStore::Unescape("a\\qb\\"), "a\\qb\\") << "unknown escapes stay";
}

TEST(SettingsStoreTest, StringListsUseCountAndNumberedItems) {
    SettingsStore store;
    // The count is stored under the key itself and the items under _0, _1 and _2, so History_1 is
    // the second string.
    store.SaveStringList("Game.Options.History", {"1+1", "x=\"2\"", ""});
    EXPECT_EQ(store.GetInt("Game.Options.History", 0), 3);
    EXPECT_EQ(store.Entries().at("Game.Options.History_1"), "\"x=\\\"2\\\"\"");
    // Saving a shorter list lowers the count without erasing old items. Loading goes by the count,
    // so the leftovers do not reappear in the list.
    store.SaveStringList("Game.Options.History", {"only"});
    EXPECT_EQ(store.LoadStringList("Game.Options.History"), std::vector<std::string>{"only"});
    EXPECT_TRUE(store.Entries().contains("Game.Options.History_2")) << "leftovers stay";
    EXPECT_TRUE(store.LoadStringList("Missing").empty());

    // The count comes from stored text and can be far too large. The result must stay within the
    // number of entries, or a single number could demand two billion strings.
    store.SetInt("Huge", 2000000000);
    EXPECT_LE(store.LoadStringList("Huge").size(), store.Entries().size());
}

TEST(SettingsStoreTest, SettingsFileRoundTripAndDamagedFileStartsEmpty) {
    TempFolder folder;
    std::string path = folder.File("save.dat");
    SettingsStore store;
    store.SetInt("Game.Options.MainWindow.x", 100);
    store.SetString("StatWindow.Data", "1 2 3");
    ASSERT_TRUE(SaveSettingsFile(store, path));
    SettingsStore loaded;
    // An entry that is not in the file shows that loading replaces the old contents.
    loaded.SetInt("stale", 1);
    EXPECT_TRUE(LoadSettingsFile(loaded, path));
    EXPECT_EQ(loaded.Entries(), store.Entries());

    auto bytes = testing::ReadBytes(path);
    // One bit is flipped at each position in turn, starting from the intact bytes. A change
    // anywhere in the file has to be noticed, and no part of the settings may be kept then.
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        auto damaged = bytes;
        damaged[index] ^= 0x04;
        testing::WriteBytes(path, damaged);
        SCOPED_TRACE(index);
        EXPECT_FALSE(LoadSettingsFile(loaded, path));
        EXPECT_EQ(loaded.GetInt("Game.Options.MainWindow.x", -1), -1);
        EXPECT_TRUE(loaded.Entries().empty());
    }
    // A missing file counts as success with no entries, so a first start can be told apart from a
    // damaged file.
    EXPECT_TRUE(LoadSettingsFile(loaded, folder.File("missing.dat"))) << "no file is no damage";
    EXPECT_TRUE(loaded.Entries().empty());
}

TEST(SettingsStoreTest, AnUnreadableSettingsFileIsKeptAsideWithItsBytes) {
    TempFolder folder;
    const std::string path = folder.File("save.dat");
    const std::string kept = path + UNREADABLE_SUFFIX;
    SettingsStore large;
    // The value alone is as long as the limit, so the text with its key and quotes exceeds it.
    // Saving still succeeds, which provides a well-formed file that loading turns down for its
    // size.
    large.SetString("StatWindow.Data", std::string(MAX_CIPHERED_FILE_BYTES, '7'));
    ASSERT_TRUE(SaveSettingsFile(large, path));
    const std::vector<std::uint8_t> too_large = testing::ReadBytes(path);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"random bytes", {0x12, 0x9F, 0x00, 0x7E, 0xC3, 0x41, 0x08, 0xEE, 0x5A, 0x33, 0x01}},
        {"a sound file larger than any settings file is read", too_large},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::WriteBytes(path, row.bytes);
        SettingsStore loaded;
        EXPECT_FALSE(LoadSettingsFile(loaded, path));
        EXPECT_TRUE(loaded.Entries().empty());
        // The second row replaces what the first one left.
        EXPECT_TRUE(KeepUnreadableSettingsFile(path));
        // The file is moved rather than copied: its old name becomes free for new settings, and
        // its bytes are found unchanged under the name with the suffix.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(testing::ReadBytes(kept), row.bytes);
    }
}

} // namespace
} // namespace orvela
