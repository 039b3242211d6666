#pragma once
// The two 8-character DES keys of the program's files. They are build settings
// (CMake cache variables ORVELA_SETTINGS_FILE_KEY and ORVELA_PICTURE_KEY) so that an
// installation can use its own; files made with the default keys stay readable by a
// default build.

#include <string_view>

namespace orvela {

// Key of "save.dat" and "skin.dat".
std::string_view SettingsFileKey();
// Key of the JPEG payloads inside ".clp" pictures.
std::string_view PictureKey();

} // namespace orvela
