#pragma once
// The games' small binary files. Each is the game's folder followed by "Pref" and
// its number ("Games/Orbzap/Pref1"): the preferences are file 1, the saved board
// file 2 and the top-10 tables 3 and up. Files are read and written whole; a write
// replaces its file atomically, so a crash or a full disk during a write never wipes
// a top-10 table or a saved game.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvela {

inline constexpr int PREFERENCES_FILE = 1;
inline constexpr int SAVED_BOARD_FILE = 2;
inline constexpr std::size_t ORBZAP_SAVED_BOARD_SIZE = 198;    // rows 0 to 13, then 2 unused
inline constexpr std::size_t PUSHJEWEL_SAVED_BOARD_SIZE = 121; // rows and columns 1 to 11

// folder + "Pref" + number; folder ends with '/' (or is empty for the working folder).
std::string PrefFilePath(const std::string& folder, int number);

// Fills buffer with the first buffer.size() bytes of the file. False, with buffer
// left as it was, when the file is missing or shorter than the buffer.
bool LoadPrefFile(const std::string& folder, int number, std::span<std::uint8_t> buffer);

// Creates or replaces the file with bytes. False, with any previous file left as it
// was, when the write fails.
bool SavePrefFile(const std::string& folder, int number, std::span<const std::uint8_t> bytes);

} // namespace orvela
