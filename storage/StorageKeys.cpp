/*
 * Hands out the two build-supplied keys as views of string literals, after checking at compile
 * time that both are defined and 8 characters long.
 */
#include "storage/StorageKeys.h"

#ifndef ORVELA_SETTINGS_FILE_KEY
#error "ORVELA_SETTINGS_FILE_KEY must come from the build"
#endif
#ifndef ORVELA_PICTURE_KEY
#error "ORVELA_PICTURE_KEY must come from the build"
#endif

namespace orvela {

// sizeof counts the terminating null too, so 8 characters make 9.
static_assert(sizeof(ORVELA_SETTINGS_FILE_KEY) == 9, "the settings key has 8 characters");
static_assert(sizeof(ORVELA_PICTURE_KEY) == 9, "the picture key has 8 characters");

std::string_view SettingsFileKey() {
    return ORVELA_SETTINGS_FILE_KEY;
}
std::string_view PictureKey() {
    return ORVELA_PICTURE_KEY;
}

} // namespace orvela
