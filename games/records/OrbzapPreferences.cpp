/*
 * Converts Orbzap's preferences between a fixed-size byte record and a struct, and loads or saves
 * that record as the game's preferences file. Decode and Encode must use the same offset for every
 * field, since the layout exists only in these two methods. Decoding repairs flags, looks and the
 * saved game's small values one by one, while reserved bytes and words pass through unchanged, so
 * loading and saving again preserves them.
 */
#include "games/records/OrbzapPreferences.h"

#include "games/records/GameFiles.h"
#include "games/records/RecordBytes.h"

#include <algorithm>

namespace orvela {

using namespace record_bytes;

namespace {

constexpr std::size_t LOOKS_OFFSET = 5;
constexpr std::size_t NAME_OFFSET = 60;

} // namespace

OrbzapPreferences OrbzapPreferences::Decode(std::span<const std::uint8_t, SIZE> bytes) {
    const OrbzapPreferences defaults;
    OrbzapPreferences record;
    // A value of the saved game outside its range takes its default and ends that game.
    bool state_damaged = false;
    // Wraps ByteUpTo to remember that a fallback was used. The flag only ever goes from false to
    // true, so a later valid byte cannot hide an earlier bad one.
    auto state_byte = [&](std::uint8_t byte, std::uint8_t highest, std::uint8_t fallback) {
        state_damaged = state_damaged || byte > highest;
        return ByteUpTo(byte, highest, fallback);
    };
    record.fly_bubbles = FlagByte(bytes[0], defaults.fly_bubbles);
    record.reserved_at_1 = bytes[1];
    record.autosave = FlagByte(bytes[2], defaults.autosave);
    record.game_in_progress = FlagByte(bytes[3], defaults.game_in_progress);
    record.slippy_bubbles = FlagByte(bytes[4], defaults.slippy_bubbles);
    // A bad look falls back to 0 without touching state_damaged, because appearance does not
    // affect whether the saved game can go on.
    for (std::size_t colour = 0; colour < record.bubble_looks.size(); ++colour)
        record.bubble_looks[colour] = ByteUpTo(bytes[LOOKS_OFFSET + colour], HIGHEST_LOOK, 0);
    record.detailed_effects = FlagByte(bytes[11], defaults.detailed_effects);
    record.display_flag = FlagByte(bytes[12], defaults.display_flag);
    record.reserved_at_13 = bytes[13];
    record.mode = state_byte(bytes[14], MARATHON, defaults.mode);
    record.level = state_byte(bytes[15], MASTER, defaults.level);
    record.next_colour = state_byte(bytes[16], HIGHEST_COLOUR, defaults.next_colour);
    record.launcher_colour = state_byte(bytes[17], HIGHEST_COLOUR, defaults.launcher_colour);
    // The byte is read as signed, so 255 becomes -1; Encode casts it back to the same byte.
    // Neither this count nor the next is range-checked.
    record.reserve = static_cast<std::int8_t>(bytes[18]);
    record.spare_shots = static_cast<std::int8_t>(bytes[19]);
    record.score = ReadInt32(bytes, 20);
    record.timer_or_marathon_level = ReadInt32(bytes, 24);
    // The two blocks cover bytes 28 to 43 and 44 to 59, ending right where the name starts at 60.
    std::copy_n(bytes.begin() + 28, 16, record.reserved_at_28.begin());
    std::copy_n(bytes.begin() + 44, 16, record.reserved_at_44.begin());
    record.last_player_name =
        RecordName<NAME_SIZE>::FromBytes(bytes.subspan<NAME_OFFSET, NAME_SIZE>());
    record.reserved_at_80 = ReadInt32(bytes, 80);
    record.reserved_at_84 = ReadInt32(bytes, 84);
    // Must come after the last state_byte call. It overrides the flag read from byte 3, so a game
    // with a replaced mode, level or colour is not resumed, while the other preferences stay
    // usable.
    if (state_damaged)
        record.game_in_progress = false;
    return record;
}

std::array<std::uint8_t, OrbzapPreferences::SIZE> OrbzapPreferences::Encode() const {
    // Starts zeroed, so any byte that no field writes is stored as 0 rather than as leftover
    // memory.
    std::array<std::uint8_t, SIZE> bytes{};
    bytes[0] = fly_bubbles;
    bytes[1] = reserved_at_1;
    bytes[2] = autosave;
    bytes[3] = game_in_progress;
    bytes[4] = slippy_bubbles;
    std::copy(bubble_looks.begin(), bubble_looks.end(), bytes.begin() + LOOKS_OFFSET);
    bytes[11] = detailed_effects;
    bytes[12] = display_flag;
    bytes[13] = reserved_at_13;
    bytes[14] = mode;
    bytes[15] = level;
    bytes[16] = next_colour;
    bytes[17] = launcher_colour;
    bytes[18] = static_cast<std::uint8_t>(reserve);
    bytes[19] = static_cast<std::uint8_t>(spare_shots);
    WriteInt32(bytes, 20, score);
    WriteInt32(bytes, 24, timer_or_marathon_level);
    std::copy(reserved_at_28.begin(), reserved_at_28.end(), bytes.begin() + 28);
    std::copy(reserved_at_44.begin(), reserved_at_44.end(), bytes.begin() + 44);
    const auto& name = last_player_name.Bytes();
    std::copy(name.begin(), name.end(), bytes.begin() + NAME_OFFSET);
    WriteInt32(bytes, 80, reserved_at_80);
    WriteInt32(bytes, 84, reserved_at_84);
    return bytes;
}

OrbzapPreferences OrbzapPreferences::Load(const std::string& folder) {
    std::array<std::uint8_t, SIZE> bytes{};
    // A missing or short file gives a default record, which the caller cannot tell apart from
    // stored defaults.
    if (!LoadPrefFile(folder, PREFERENCES_FILE, bytes))
        return {};
    return Decode(bytes);
}

bool OrbzapPreferences::Save(const std::string& folder) const {
    return SavePrefFile(folder, PREFERENCES_FILE, Encode());
}

void OrbzapPreferences::OnNewBoard() {
    // Changes only the record in memory; the words reach the file with the next Save.
    reserved_at_80 = NEW_BOARD_WORD;
    reserved_at_84 = NEW_BOARD_WORD;
}

} // namespace orvela
