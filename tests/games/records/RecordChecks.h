#pragma once
// Checks shared by the tests of the two preference records: every field at its
// offset, damaged bytes, name fields without an end, reserved bytes kept, and the
// record's file.

#include "tests/storage/TempFolder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace orvela::testing {

inline std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// A record of size zero bytes with the given runs of bytes placed at their offsets.
template <std::size_t SIZE>
std::array<std::uint8_t, SIZE>
BytesAt(std::initializer_list<std::pair<std::size_t, std::vector<std::uint8_t>>> runs) {
    std::array<std::uint8_t, SIZE> bytes{};
    for (const auto& [offset, run] : runs)
        std::copy(run.begin(), run.end(), bytes.begin() + offset);
    return bytes;
}

// One field changed from its default and the bytes it must give at its offset.
template <typename Record> struct FieldRow {
    const char* field;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    std::function<void(Record&)> change;
};

// Each changed field writes exactly its bytes into the default record, and reads back.
template <typename Record>
void CheckFieldsAtTheirOffsets(const std::vector<FieldRow<Record>>& rows) {
    const auto defaults = Record{}.Encode();
    for (const FieldRow<Record>& row : rows) {
        SCOPED_TRACE(row.field);
        Record record;
        row.change(record);
        auto expected = defaults;
        std::copy(row.bytes.begin(), row.bytes.end(), expected.begin() + row.offset);
        EXPECT_EQ(record.Encode(), expected);
        EXPECT_TRUE(Record::Decode(expected) == record);
    }
}

// A byte outside its field's range, and whether it ends the saved game.
struct DamagedByteRow {
    const char* field;
    std::size_t offset;
    std::uint8_t byte;
    bool ends_saved_game;
};

// From a default record with a game in progress: the damaged field reads as its
// default, the game in progress ends or not, and nothing else changes.
template <typename Record>
void CheckDamagedBytes(const std::vector<DamagedByteRow>& rows,
                       std::size_t game_in_progress_offset) {
    Record in_play;
    in_play.game_in_progress = true;
    const auto sound = in_play.Encode();
    for (const DamagedByteRow& row : rows) {
        SCOPED_TRACE(row.field);
        auto damaged = sound;
        damaged[row.offset] = row.byte;
        auto expected = sound;
        expected[game_in_progress_offset] = row.ends_saved_game ? 0 : 1;
        EXPECT_EQ(Record::Decode(damaged).Encode(), expected);
    }
}

// A name field without a NUL is cut to 13 characters; the bytes after a name's NUL
// and the reserved bytes are written back as read.
template <typename Record>
void CheckNamesEndAndReservedBytesStay(std::size_t name_offset, std::size_t name_size,
                                       std::vector<std::pair<std::size_t, std::size_t>> reserved) {
    auto bytes = Record{}.Encode();
    std::fill_n(bytes.begin() + name_offset, name_size, 'W');
    Record unended = Record::Decode(bytes);
    EXPECT_EQ(unended.last_player_name.Text(), "WWWWWWWWWWWWW");
    auto expected = bytes;
    expected[name_offset + 13] = 0;
    EXPECT_EQ(unended.Encode(), expected);
    EXPECT_TRUE(Record::Decode(unended.Encode()) == unended);

    // "BOB", its NUL and the rest of a longer name written before it.
    bytes[name_offset + 3] = 0;
    for (const auto& [offset, size] : reserved)
        for (std::size_t index = 0; index < size; ++index)
            bytes[offset + index] = static_cast<std::uint8_t>(0xA0 + index);
    std::copy_n("BOB", 3, bytes.begin() + name_offset);
    Record kept = Record::Decode(bytes);
    EXPECT_EQ(kept.last_player_name.Text(), "BOB");
    EXPECT_EQ(kept.Encode(), bytes);
}

// Load gives the defaults for a missing or short file and what Save wrote otherwise.
template <typename Record> void CheckFileRoundTrip(const Record& changed) {
    TempFolder folder;
    const std::string prefix = folder.Path() + "/";
    EXPECT_TRUE(Record::Load(prefix) == Record{});
    ASSERT_TRUE(changed.Save(prefix));
    EXPECT_EQ(ReadBytes(folder.File("Pref1")).size(), Record::SIZE);
    EXPECT_TRUE(Record::Load(prefix) == changed);
    auto bytes = ReadBytes(folder.File("Pref1"));
    bytes.pop_back();
    WriteBytes(folder.File("Pref1"), bytes);
    EXPECT_TRUE(Record::Load(prefix) == Record{});
}

} // namespace orvela::testing
