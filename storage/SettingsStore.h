#pragma once
// The keyed text store behind "save.dat" and "skin.dat": dotted keys mapped to value
// texts held verbatim (decimal integers, quoted strings with escapes, bracketed values),
// its text form with nested groups, and the string lists. It knows nothing of windows
// or skins; the owners of the keys read and write them through this class.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class SettingsStore {
public:
    // Removes all entries.
    void Clear();
    // Clears the store, then reads entries from the text; a malformed point ends the
    // read and the entries before it stay.
    void LoadFromText(std::string_view text);
    // The text form: entries in byte order of their keys, grouped by dotted prefixes.
    std::string SaveToText() const;

    int GetInt(std::string_view key, int default_value);
    std::string GetString(std::string_view key, std::string_view default_value);
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // True when the last GetInt or GetString fell back to its default.
    bool WasMissing() const { return m_was_missing; }

    // The count under `key`, then each item under "key_0", "key_1"...
    void SaveStringList(std::string_view key, const std::vector<std::string>& items);
    std::vector<std::string> LoadStringList(std::string_view key);

    const std::map<std::string, std::string, std::less<>>& Entries() const { return m_entries; }
    // Sets the value text exactly as given (for tools and tests).
    void SetRaw(std::string_view key, std::string_view value_text);

    // Unique in the process, and new whenever entries may have been removed or
    // replaced wholesale (Clear, LoadFromText): what an owner set here under the
    // same generation is still in place.
    std::uint64_t Generation() const { return m_generation; }

    // The integer rule of value texts: "0x" then hexadecimal, else optional leading
    // whitespace, a sign and decimal digits; reading stops at the first unfit character.
    static int ParseInteger(std::string_view value_text);
    static std::string Escape(std::string_view value);
    static std::string Unescape(std::string_view escaped);

private:
    // std::string compares as unsigned bytes, so iteration runs in byte order.
    std::map<std::string, std::string, std::less<>> m_entries;
    bool m_was_missing = false;
    std::uint64_t m_generation = NewGeneration();

    static std::uint64_t NewGeneration();
};

// The process-wide store, alive from start-up to the end of the process.
SettingsStore& ProcessSettings();

inline constexpr const char* SETTINGS_FILE_NAME = "save.dat";

// Clears the store and loads "save.dat" into it; a missing or damaged file leaves it
// empty. False when a file is there but cannot be read (damaged, or larger than any
// settings file may be). Window states are loaded afterwards by their owners. The
// deciphered text goes to `file_text` when given (empty when nothing was read).
bool LoadSettingsFile(SettingsStore& store, const std::string& path = SETTINGS_FILE_NAME,
                      std::string* file_text = nullptr);
// Renames a settings file that could not be read to its name + UNREADABLE_SUFFIX,
// replacing an earlier one, so that the next save does not destroy what may still be
// recovered from it. False when it could not be renamed.
bool KeepUnreadableSettingsFile(const std::string& path);
inline constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
// Writes the store to "save.dat" atomically; a failed write is silent (returns false).
bool SaveSettingsFile(const SettingsStore& store, const std::string& path = SETTINGS_FILE_NAME);

} // namespace orvela
