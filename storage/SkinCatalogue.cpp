/*
 * Finds the skin folders, settles which one is current and keeps that choice in a ciphered
 * settings text. ChooseSkinAtStart reads the stored choice into the shared SkinFolder and
 * RandomSkin, then corrects it against the folders found; SkinFolderPath and SaveSkinChoice work
 * from those variables afterwards. The start-up read must come before a save, because
 * SaveSkinChoice writes back the same store and would otherwise drop the other keys of the file.
 */
#include "storage/SkinCatalogue.h"

#include "engine/RandomGenerator.h"
#include "storage/CipherFile.h"
#include "storage/InstallLayout.h"
#include "storage/SettingsStore.h"
#include "storage/StorageKeys.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace orvela {

std::string SkinFolder = "default";
bool RandomSkin = false;

namespace {

constexpr const char* KEY_SKIN_DIR_NAME = "Game.Options.SkinDirName";
constexpr const char* KEY_RANDOM_SKIN = "Game.Options.RandomSkin";

// The store read at start-up; the choice is written back into it so that unknown keys
// in "skin.dat" survive.
SettingsStore& SkinChoiceStore() {
    static SettingsStore s_store;
    return s_store;
}

// Uniform in [0, bound) from the 0..32767 generator, by rejection of the uneven top.
int RandomBelow(int bound) {
    // The bound must lie between 1 and RANGE: 0 would divide by zero, and a larger one makes the
    // limit 0, so the loop would not end. With 32768 values and bound 3 the limit is 32766, and
    // the draws 32766 and 32767 are repeated.
    constexpr int RANGE = RandomGenerator::MAXIMUM + 1;
    int limit = RANGE - RANGE % bound;
    int value = 0;
    do {
        value = RandomGenerator::Next();
    } while (value >= limit);
    return value % bound;
}

} // namespace

std::vector<std::string> ListSkins() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::error_code error;
    fs::directory_iterator iterator(Installation().DataFile("skins"), error);
    for (; !error && iterator != fs::directory_iterator(); iterator.increment(error)) {
        std::string name = iterator->path().filename().string();
        // A separate error code, so that an entry whose type cannot be read is skipped without
        // ending the walk.
        std::error_code type_error;
        if (!name.starts_with('.') && iterator->is_directory(type_error)) {
            folders.push_back(std::move(name));
        }
    }
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> entries;
    for (const auto& folder : folders) {
        entries.push_back("skins/" + folder + "/SkinName");
    }
    return entries;
}

std::string ReadSkinName(const std::string& entry) {
    std::FILE* file = std::fopen(entry.c_str(), "rb");
    if (file == nullptr) {
        return {};
    }
    // Twice the limit (plus one) is enough even when every line ends in CR LF.
    char raw[2 * SKIN_NAME_MAX_BYTES + 1];
    std::size_t got = std::fread(raw, 1, sizeof raw, file);
    std::fclose(file);
    std::string name;
    // The limit counts kept bytes, so a dropped CR uses none of it; a CR without LF stays in the
    // name.
    for (std::size_t index = 0; index < got && name.size() < SKIN_NAME_MAX_BYTES; ++index) {
        if (raw[index] == '\r' && index + 1 < got && raw[index + 1] == '\n') {
            continue;
        }
        name.push_back(raw[index]);
    }
    return name;
}

std::string SkinFolderOf(std::string_view entry) {
    auto first = entry.find('/');
    if (first == std::string_view::npos) {
        return {};
    }
    auto second = entry.find('/', first + 1);
    if (second == std::string_view::npos) {
        return {};
    }
    return std::string(entry.substr(first + 1, second - first - 1));
}

void ChooseSkinAtStart() {
    std::string text;
    ReadCipheredFile(Installation().ConfigFile(SKIN_CHOICE_FILE_NAME), SettingsFileKey(), text);
    SettingsStore& store = SkinChoiceStore();
    store.LoadFromText(text);
    SkinFolder = store.GetString(KEY_SKIN_DIR_NAME, SkinFolder);
    RandomSkin = store.GetInt(KEY_RANDOM_SKIN, 0) != 0;

    // The remembered name is used as one folder name only, never as a path that could
    // lead outside "skins/".
    bool usable_name = !SkinFolder.empty() && SkinFolder != "." && SkinFolder != ".." &&
                       SkinFolder.find_first_of("/\\") == std::string::npos;
    if (!usable_name) {
        SkinFolder = "default";
    }
    // A folder without a readable name gives way to the first installed one; with no skins at all
    // SkinFolder keeps its value.
    if (ReadSkinName(SkinFolderPath("SkinName")).empty()) {
        auto skins = ListSkins();
        if (!skins.empty()) {
            SkinFolder = SkinFolderOf(skins.front());
        }
    }
    // Runs last, so a random pick replaces both the remembered folder and the fallback.
    if (RandomSkin) {
        auto skins = ListSkins();
        // Fisher-Yates; the first entry after the shuffle is the pick.
        for (std::size_t index = skins.size(); index > 1; --index) {
            // With three skins, entry 2 changes places with one of 0 to 2, then entry 1 with one
            // of 0 to 1.
            std::swap(skins[index - 1],
                      skins[static_cast<std::size_t>(RandomBelow(static_cast<int>(index)))]);
        }
        if (!skins.empty()) {
            SkinFolder = SkinFolderOf(skins.front());
        }
    }
}

bool SaveSkinChoice() {
    SettingsStore& store = SkinChoiceStore();
    store.SetInt(KEY_RANDOM_SKIN, RandomSkin ? 1 : 0);
    store.SetString(KEY_SKIN_DIR_NAME, SkinFolder);
    return WriteCipheredFile(Installation().ConfigFile(SKIN_CHOICE_FILE_NAME), store.SaveToText(),
                             SettingsFileKey());
}

std::string SkinFolderPath(std::string_view file_name) {
    // Built from SkinFolder at each call, so a path taken before a change of skin still points
    // into the old folder.
    return Installation().DataFile("skins/" + SkinFolder + "/" + std::string(file_name));
}

} // namespace orvela
