/*
 * Turns Pushjewel's 144-byte record into a struct and back, field by field at fixed offsets, so
 * Decode and Encode must change together. Load passes the file's bytes to Decode, which checks the
 * values; Save writes what Encode gives, and Encode checks nothing. The fields follow one another
 * without a gap, so Encode sets every byte of the record. A bad option costs only that option,
 * while a bad byte of the board also withdraws the offer to continue.
 */
#include "games/records/PushjewelPreferences.h"

#include "games/records/GameFiles.h"
#include "games/records/RecordBytes.h"

#include <algorithm>

namespace orvela {

using namespace record_bytes;

namespace {

// Each array ends where the next field begins: looks 7 + 6 = 13, side colours 13 + 4 = 17, next
// colours 17 + 4 = 21, name 101 + 31 = 132. Resizing one would move everything after it.
constexpr std::size_t LOOKS_OFFSET = 7;
constexpr std::size_t SIDE_COLOURS_OFFSET = 13;
constexpr std::size_t NEXT_COLOURS_OFFSET = 17;
constexpr std::size_t NAME_OFFSET = 101;

} // namespace

PushjewelPreferences PushjewelPreferences::Decode(std::span<const std::uint8_t, SIZE> bytes) {
    const PushjewelPreferences defaults;
    PushjewelPreferences record;
    // A value of the saved game outside its range takes its default and ends that game.
    bool state_damaged = false;
    // Used instead of ByteUpTo for the bytes a saved game depends on: a side colour of 9 becomes 0
    // and sets state_damaged, while 6 passes unchanged. A sound byte read later cannot clear the
    // flag.
    auto state_byte = [&](std::uint8_t byte, std::uint8_t highest, std::uint8_t fallback) {
        state_damaged = state_damaged || byte > highest;
        return ByteUpTo(byte, highest, fallback);
    };
    record.reserved_at_0 = bytes[0];
    record.interface_effects = ByteUpTo(bytes[1], EFFECTS_HIGH, defaults.interface_effects);
    record.gameplay_effects = ByteUpTo(bytes[2], EFFECTS_HIGH, defaults.gameplay_effects);
    record.show_effects_advice = FlagByte(bytes[3], defaults.show_effects_advice);
    record.reserved_at_4 = bytes[4];
    record.autosave = FlagByte(bytes[5], defaults.autosave);
    record.game_in_progress = FlagByte(bytes[6], defaults.game_in_progress);
    for (std::size_t colour = 0; colour < record.gem_looks.size(); ++colour)
        record.gem_looks[colour] = ByteUpTo(bytes[LOOKS_OFFSET + colour], HIGHEST_LOOK, 0);
    for (std::size_t side = 0; side < record.side_colours.size(); ++side) {
        record.side_colours[side] =
            state_byte(bytes[SIDE_COLOURS_OFFSET + side], HIGHEST_COLOUR, 0);
        record.next_colours[side] =
            state_byte(bytes[NEXT_COLOURS_OFFSET + side], HIGHEST_COLOUR, 0);
    }
    // The counters and the score are accepted whatever they hold and do not end the game. The
    // casts bring back the sign: byte 255 reads as -1.
    record.repeat_count = bytes[21];
    record.misses_left = static_cast<std::int8_t>(bytes[22]);
    record.reserve = static_cast<std::int8_t>(bytes[23]);
    record.score = ReadInt32(bytes, 24);
    record.last_side = state_byte(bytes[28], HIGHEST_SIDE, defaults.last_side);
    std::copy_n(bytes.begin() + 29, 3, record.padding_at_29.begin());
    record.move_timer = ReadUint32(bytes, 32);
    record.game_type = state_byte(bytes[36], ADV_MIX, defaults.game_type);
    record.game_mode = state_byte(bytes[37], SNIPER, defaults.game_mode);
    record.level = state_byte(bytes[38], EASYRIDE, defaults.level);
    std::copy_n(bytes.begin() + 39, RESERVED_SIZE, record.reserved_at_39.begin());
    std::copy_n(bytes.begin() + 70, RESERVED_SIZE, record.reserved_at_70.begin());
    record.last_player_name =
        RecordName<NAME_SIZE>::FromBytes(bytes.subspan<NAME_OFFSET, NAME_SIZE>());
    record.reserved_at_132 = ReadInt32(bytes, 132);
    record.reserved_at_136 = ReadInt32(bytes, 136);
    record.reserved_at_140 = ReadInt32(bytes, 140);
    // Must follow the last state_byte call and the read of byte 6, which would otherwise set the
    // flag again.
    if (state_damaged)
        record.game_in_progress = false;
    return record;
}

std::array<std::uint8_t, PushjewelPreferences::SIZE> PushjewelPreferences::Encode() const {
    std::array<std::uint8_t, SIZE> bytes{};
    bytes[0] = reserved_at_0;
    bytes[1] = interface_effects;
    bytes[2] = gameplay_effects;
    bytes[3] = show_effects_advice;
    bytes[4] = reserved_at_4;
    bytes[5] = autosave;
    bytes[6] = game_in_progress;
    std::copy(gem_looks.begin(), gem_looks.end(), bytes.begin() + LOOKS_OFFSET);
    std::copy(side_colours.begin(), side_colours.end(), bytes.begin() + SIDE_COLOURS_OFFSET);
    std::copy(next_colours.begin(), next_colours.end(), bytes.begin() + NEXT_COLOURS_OFFSET);
    bytes[21] = repeat_count;
    bytes[22] = static_cast<std::uint8_t>(misses_left);
    bytes[23] = static_cast<std::uint8_t>(reserve);
    WriteInt32(bytes, 24, score);
    bytes[28] = last_side;
    std::copy(padding_at_29.begin(), padding_at_29.end(), bytes.begin() + 29);
    WriteUint32(bytes, 32, move_timer);
    bytes[36] = game_type;
    bytes[37] = game_mode;
    bytes[38] = level;
    std::copy(reserved_at_39.begin(), reserved_at_39.end(), bytes.begin() + 39);
    std::copy(reserved_at_70.begin(), reserved_at_70.end(), bytes.begin() + 70);
    const auto& name = last_player_name.Bytes();
    std::copy(name.begin(), name.end(), bytes.begin() + NAME_OFFSET);
    WriteInt32(bytes, 132, reserved_at_132);
    WriteInt32(bytes, 136, reserved_at_136);
    WriteInt32(bytes, 140, reserved_at_140);
    return bytes;
}

PushjewelPreferences PushjewelPreferences::Load(const std::string& folder) {
    std::array<std::uint8_t, SIZE> bytes{};
    // A failed read gives the defaults without decoding the buffer: zeros are valid values and
    // would mean effects off and level 0, where the defaults are 2 and 3.
    if (!LoadPrefFile(folder, PREFERENCES_FILE, bytes))
        return {};
    return Decode(bytes);
}

bool PushjewelPreferences::Save(const std::string& folder) const {
    return SavePrefFile(folder, PREFERENCES_FILE, Encode());
}

// Changes only the record in memory; the file keeps the old words until Save is called.
void PushjewelPreferences::OnNewGame() {
    reserved_at_136 = NEW_GAME_WORD;
    reserved_at_140 = NEW_GAME_WORD;
}

} // namespace orvela
