#pragma once
// The installed skins under "skins/" and the choice of the current one: the catalogue,
// display names, the choice at start-up (remembered, fallback or random) and its
// record in "skin.dat". The skins lie in the installation data and "skin.dat" among
// the user's settings (InstallLayout). Loading the chosen skin's configuration is the
// caller's job.

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// The folder of the current skin under "skins/"; "default" until chosen.
extern std::string SkinFolder;
// When set, every start picks a random skin.
extern bool RandomSkin;

inline constexpr const char* SKIN_CHOICE_FILE_NAME = "skin.dat";
inline constexpr std::size_t SKIN_NAME_MAX_BYTES = 100;

// "skins/<folder>/SkinName" for every sub-folder of "skins" whose name does not begin
// with a dot, sorted by folder name so that every run lists them in the same order.
// The entries are names in the installation data (InstallLayout::DataFile).
std::vector<std::string> ListSkins();
// The first 100 bytes of the file at path `entry` with line ends read as line feeds; "" when
// the file is missing or empty.
std::string ReadSkinName(const std::string& entry);
// The text between the first and the second "/" of the entry; "" without two "/".
std::string SkinFolderOf(std::string_view entry);
// Sets SkinFolder and RandomSkin from "skin.dat", the installed skins and, in random
// mode, the process's random generator (seeded by start-up).
void ChooseSkinAtStart();
// Writes SkinFolder and RandomSkin to "skin.dat" atomically; false when it failed.
bool SaveSkinChoice();
// "skins/" + SkinFolder + "/" + file name, in the installation data.
std::string SkinFolderPath(std::string_view file_name);

} // namespace orvela
