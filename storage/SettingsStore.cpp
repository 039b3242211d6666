/*
 * Keeps settings in one sorted map from dotted keys such as "a.b.c" to the raw text of their
 * values, and converts that map to and from a text of nested groups. Loading a file deciphers it
 * and runs the parser, which joins group names into keys; saving walks the sorted map and opens
 * and closes groups as the keys change. Values stay as written, quotes and escapes included, until
 * a typed getter interprets them, and the typed setters produce the same form. Malformed text is
 * not reported: parsing stops there and keeps the entries read so far.
 */
#include "storage/SettingsStore.h"

#include "storage/CipherFile.h"
#include "storage/StorageKeys.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace orvela {

// [SECTION] Text parser
// [SECTION] Text writer
// [SECTION] Values and lists
// [SECTION] Files

// [SECTION] Text parser

namespace {

// Real keys have four or five components.
constexpr std::ptrdiff_t MAX_KEY_DOTS = 64;

// Zero bytes count as whitespace, so they separate entries and end a name or a bare value just as
// spaces do.
bool IsWhitespace(char character) {
    return character == '\0' || character == '\t' || character == '\n' || character == '\r' ||
           character == ' ';
}

// Reads one settings text from start to end, filling the store through `store_entry`.
class SettingsParser {
public:
    // The parser keeps a view of the text and a reference to the map, so both must outlive Run.
    SettingsParser(std::string_view text, std::map<std::string, std::string, std::less<>>& entries)
        : m_text(text), m_entries(entries) {}

    // document = { whitespace | comment | entry | group | "}" }
    void Run() {
        while (true) {
            SkipWhitespaceAndComments();
            if (AtEnd()) {
                return;
            }
            std::string_view name = ReadName();
            // An empty name means the next character is "=", and a name that reaches the end has
            // no assignment. Groups still open at the end are accepted.
            if (AtEnd() || name.empty()) {
                return;
            }
            // A brace closes a group only when it is the whole name, so it needs whitespace after
            // it: "}x" is read as the name of an entry.
            if (name == "}") {
                if (!CloseGroup()) {
                    return;
                }
                continue;
            }
            if (!ReadAssignment(name)) {
                return;
            }
        }
    }

private:
    bool AtEnd() const { return m_position >= m_text.size(); }
    // Valid only when AtEnd is false; callers check that first.
    char Peek() const { return m_text[m_position]; }

    void SkipWhitespaceAndComments() {
        while (!AtEnd()) {
            if (IsWhitespace(Peek())) {
                ++m_position;
            } else if (m_text.substr(m_position, 2) == "//") {
                SkipToEndOfLine();
            } else {
                return;
            }
        }
    }

    void SkipToEndOfLine() {
        auto line_end = m_text.find('\n', m_position);
        m_position = line_end == std::string_view::npos ? m_text.size() : line_end + 1;
    }

    // name = run of characters up to whitespace or "="
    std::string_view ReadName() {
        std::size_t start = m_position;
        while (!AtEnd() && !IsWhitespace(Peek()) && Peek() != '=') {
            ++m_position;
        }
        return m_text.substr(start, m_position - start);
    }

    bool CloseGroup() {
        if (m_group_starts.empty()) {
            return false;
        }
        // Cuts the prefix back to its length before the group opened. With "a.b." and saved
        // lengths 0 and 2, closing the inner group leaves "a." and closing the outer one leaves
        // nothing.
        m_prefix.resize(m_group_starts.back());
        m_group_starts.pop_back();
        return true;
    }

    // assignment = name "=" ( "{" group-body | "{" bracket-table | value )
    bool ReadAssignment(std::string_view name) {
        SkipWhitespaceAndComments();
        if (AtEnd() || Peek() != '=') {
            return false;
        }
        ++m_position;
        SkipWhitespaceAndComments();
        if (AtEnd()) {
            return false;
        }
        if (Peek() == '{') {
            ++m_position;
            SkipWhitespaceAndComments();
            // A bracket right after the brace, comments aside, marks a table, which becomes one
            // value; anything else opens a group whose entries the main loop reads.
            if (!AtEnd() && Peek() == '[') {
                return StoreIf(name, ReadBracketTable());
            }
            // The length has to be saved before the name is appended, since CloseGroup returns to
            // it.
            m_group_starts.push_back(m_prefix.size());
            m_prefix.append(name).push_back('.');
            return true;
        }
        return StoreIf(name, ReadValue());
    }

    // A missing value ends the parse. The view may point into m_table, which the next table
    // overwrites, so the text is copied into the map here.
    bool StoreIf(std::string_view name, std::optional<std::string_view> value) {
        if (!value) {
            return false;
        }
        std::string key = m_prefix;
        key.append(name);
        // The writer indents every line by its depth, so an absurdly deep key would make
        // a text of quadratic size; such a key is malformed.
        if (std::count(key.begin(), key.end(), '.') > MAX_KEY_DOTS) {
            return false;
        }
        // Written files are in key order, so the end is usually the right place.
        if (m_entries.empty() || m_entries.rbegin()->first < key) {
            // A key greater than the last one cannot be a duplicate, so it can go straight to the
            // end without a search.
            m_entries.emplace_hint(m_entries.end(), std::move(key), std::string(*value));
        } else {
            // When a key appears twice, the later value wins.
            m_entries.insert_or_assign(std::move(key), std::string(*value));
        }
        return true;
    }

    // The returned text keeps its quotes or brackets, because SaveToText writes values back
    // unchanged and GetString expects the quotes. The caller makes sure that a character is left
    // to read.
    std::optional<std::string_view> ReadValue() {
        std::size_t start = m_position;
        if (Peek() == '"') {
            auto end = FindClosingQuote(start + 1);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            m_position = end + 1;
        } else if (Peek() == '[') {
            // Brackets do not nest: the first "]" ends the value.
            auto end = m_text.find(']', start + 1);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            m_position = end + 1;
        } else {
            // Stopping at "}" lets "a=5}" leave the brace for the main loop. A comment directly
            // after the value is not recognised: "5//x" is stored whole.
            while (!AtEnd() && !IsWhitespace(Peek()) && Peek() != '}') {
                ++m_position;
            }
        }
        return m_text.substr(start, m_position - start);
    }

    // The next double quote not preceded by an odd number of backslashes.
    std::size_t FindClosingQuote(std::size_t from) const {
        // Counts the backslashes directly before the current character. In \" the count is 1 and
        // the quote belongs to the text; in \\" it is 2, an escaped backslash, and the quote
        // closes the value.
        std::size_t backslashes = 0;
        for (std::size_t index = from; index < m_text.size(); ++index) {
            if (m_text[index] == '"' && backslashes % 2 == 0) {
                return index;
            }
            backslashes = m_text[index] == '\\' ? backslashes + 1 : 0;
        }
        return std::string_view::npos;
    }

    // bracket-table = "{" { "[" text "]" | comment | other } "}", keeping only the
    // bracket groups: "{ [1 2] // note\n [3] }" becomes "{[1 2][3]}".
    std::optional<std::string_view> ReadBracketTable() {
        m_table.clear();
        m_table.push_back('{');
        while (!AtEnd()) {
            if (Peek() == '}') {
                ++m_position;
                m_table.push_back('}');
                return std::string_view(m_table);
            }
            if (Peek() == '[') {
                auto end = m_text.find(']', m_position + 1);
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                // The run up to "]" is copied whole, so a "}" or "//" inside brackets neither ends
                // the table nor starts a comment.
                m_table.append(m_text.substr(m_position, end + 1 - m_position));
                m_position = end + 1;
            } else if (m_text.substr(m_position, 2) == "//") {
                SkipToEndOfLine();
            } else {
                ++m_position;
            }
        }
        return std::nullopt;
    }

    std::string_view m_text;
    std::map<std::string, std::string, std::less<>>& m_entries;
    std::size_t m_position = 0;
    // The names of the open groups, each followed by a dot; empty at the top level.
    std::string m_prefix;
    std::vector<std::size_t> m_group_starts;
    // Backs the view that ReadBracketTable returns, which is valid until the next table is read.
    std::string m_table;
};

// [SECTION] Text writer

// Into `parts`, whose storage the caller reuses from key to key.
void SplitAtDots(std::string_view key, std::vector<std::string_view>& parts) {
    // There is at least one part, even for an empty key, so the caller can subtract one for the
    // group count. The parts are views into the key.
    parts.clear();
    std::size_t start = 0;
    while (true) {
        auto dot = key.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(key.substr(start));
            return;
        }
        parts.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
}

void CloseGroupsDownTo(std::string& text, std::size_t& open_depth, std::size_t keep) {
    while (open_depth > keep) {
        // Lowered first, so the brace gets the same indent as the line that opened the group.
        --open_depth;
        text.append(open_depth, '\t').append("}\n");
    }
}

} // namespace

void SettingsStore::LoadFromText(std::string_view text) {
    Clear();
    SettingsParser(text, m_entries).Run();
}

std::string SettingsStore::SaveToText() const {
    std::string text;
    text.reserve(m_entries.size() * 32);
    std::vector<std::string_view> open_groups;
    std::size_t open_depth = 0;
    std::vector<std::string_view> parts;
    // Sorted order keeps keys with a common prefix together, so a group is opened once. For a.b.c,
    // a.b.d and a.e, the first key opens a and b, the second shares both, and the third shares
    // only a, so b is closed before e is written.
    for (const auto& [key, value] : m_entries) {
        SplitAtDots(key, parts);
        std::size_t group_count = parts.size() - 1;
        std::size_t shared = 0;
        while (shared < open_depth && shared < group_count &&
               open_groups[shared] == parts[shared]) {
            ++shared;
        }
        CloseGroupsDownTo(text, open_depth, shared);
        open_groups.resize(shared);
        for (; open_depth < group_count; ++open_depth) {
            open_groups.push_back(parts[open_depth]);
            text.append(open_depth, '\t').append(parts[open_depth]).append(" = {\n");
        }
        text.append(group_count, '\t').append(parts.back()).append("=").append(value).append("\n");
    }
    CloseGroupsDownTo(text, open_depth, 0);
    return text;
}

// [SECTION] Values and lists

void SettingsStore::Clear() {
    m_entries.clear();
    // Clearing, and so loading, gives the store a new generation; setting a value does not.
    m_generation = NewGeneration();
}

std::uint64_t SettingsStore::NewGeneration() {
    // One atomic counter serves all stores, so two stores, even on different threads, do not get
    // the same number. The first is 1.
    static std::atomic<std::uint64_t> last_generation{0};
    return ++last_generation;
}

void SettingsStore::SetRaw(std::string_view key, std::string_view value_text) {
    // A session saved again mostly sets what is there already: no allocation then.
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        if (found->second != value_text)
            found->second.assign(value_text);
        return;
    }
    m_entries.emplace(std::string(key), std::string(value_text));
}

int SettingsStore::GetInt(std::string_view key, int default_value) {
    auto found = m_entries.find(key);
    // Both getters set this flag on each call, so it describes the latest lookup only; after
    // LoadStringList it tells about the last item read. A value that is present but not a number
    // gives 0, not the default.
    m_was_missing = found == m_entries.end();
    return m_was_missing ? default_value : ParseInteger(found->second);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view default_value) {
    auto found = m_entries.find(key);
    m_was_missing = found == m_entries.end();
    if (m_was_missing) {
        return std::string(default_value);
    }
    // The quotes are dropped without checking that they are quotes.
    std::string_view value = found->second;
    // Too short to hold two quotes. Without this check, size minus 2 would wrap around for an
    // empty or one-character value.
    if (value.size() < 2) {
        return {};
    }
    return Unescape(value.substr(1, value.size() - 2));
}

void SettingsStore::SetInt(std::string_view key, int value) {
    SetRaw(key, std::to_string(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::string quoted(1, '"');
    // Escaping comes before the outer quotes are closed, so that a quote inside the value cannot
    // end it early when the text is parsed again.
    quoted.append(Escape(value)).push_back('"');
    SetRaw(key, quoted);
}

void SettingsStore::SaveStringList(std::string_view key, const std::vector<std::string>& items) {
    // The key itself holds the count, and the items follow as key_0, key_1 and so on. Loading
    // stops at the count, so entries left from a longer list are not read.
    SetInt(key, static_cast<int>(items.size()));
    for (std::size_t index = 0; index < items.size(); ++index) {
        SetString(std::string(key) + "_" + std::to_string(index), items[index]);
    }
}

std::vector<std::string> SettingsStore::LoadStringList(std::string_view key) {
    int count = GetInt(key, 0);
    // A damaged count must not make billions of lookups: a list cannot name more
    // items than the store holds entries.
    std::size_t limit =
        std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), m_entries.size());
    std::vector<std::string> items;
    items.reserve(limit);
    for (std::size_t index = 0; index < limit; ++index) {
        items.push_back(GetString(std::string(key) + "_" + std::to_string(index), ""));
    }
    return items;
}

// Never fails: it reads as many digits as it finds and ignores the rest, so "12px" gives 12 and
// "abc" gives 0. The hexadecimal prefix must be a lowercase "0x" at the very start.
int SettingsStore::ParseInteger(std::string_view value_text) {
    std::size_t position = 0;
    if (value_text.starts_with("0x")) {
        std::uint32_t value = 0;
        for (position = 2; position < value_text.size(); ++position) {
            char digit = value_text[position];
            int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                         : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                         : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                        : -1;
            if (nibble < 0) {
                break;
            }
            // Shifting an unsigned value drops the top digits when there are more than eight:
            // "0x123456789" gives 0x23456789.
            value = (value << 4) | static_cast<std::uint32_t>(nibble);
        }
        // Colours and masks up to 0xFFFFFFFF keep their bits.
        return static_cast<int>(value);
    }
    while (position < value_text.size() &&
           (value_text[position] == ' ' ||
            (value_text[position] >= '\t' && value_text[position] <= '\r'))) {
        ++position;
    }
    bool negative = false;
    if (position < value_text.size() &&
        (value_text[position] == '-' || value_text[position] == '+')) {
        negative = value_text[position] == '-';
        ++position;
    }
    std::int64_t magnitude = 0;
    for (;
         position < value_text.size() && value_text[position] >= '0' && value_text[position] <= '9';
         ++position) {
        // Capped at every step, so the 64-bit product cannot overflow however long the digits run.
        // The cap is 2147483648, one above INT_MAX, because the lowest int needs that magnitude.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (value_text[position] - '0'),
                                           std::int64_t{INT_MAX} + 1);
    }
    // Out-of-range numbers stop at the nearest limit: "3000000000" gives 2147483647 and
    // "-3000000000" gives -2147483648.
    std::int64_t value = negative ? -magnitude : std::min<std::int64_t>(magnitude, INT_MAX);
    return static_cast<int>(value);
}

std::string SettingsStore::Escape(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size() + 2);
    for (char character : value) {
        switch (character) {
        case '"':
            escaped.append("\\\"");
            break;
        case '\t':
            escaped.append("\\t");
            break;
        case '\n':
            escaped.append("\\n");
            break;
        case '\0':
            escaped.append("\\0");
            break;
        // Backslashes are doubled so that a backslash followed by "n" in a value does not come
        // back as a line feed. Unescape must know every pair written here.
        case '\\':
            escaped.append("\\\\");
            break;
        default:
            escaped.push_back(character);
        }
    }
    return escaped;
}

std::string SettingsStore::Unescape(std::string_view escaped) {
    std::string value;
    value.reserve(escaped.size());
    for (std::size_t index = 0; index < escaped.size(); ++index) {
        char character = escaped[index];
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (character != '\\' || index + 1 == escaped.size()) {
            value.push_back(character);
            continue;
        }
        switch (escaped[index + 1]) {
        case '"':
            value.push_back('"');
            break;
        case 't':
            value.push_back('\t');
            break;
        case 'n':
            value.push_back('\n');
            break;
        case '0':
            value.push_back('\0');
            break;
        case '\\':
            value.push_back('\\');
            break;
        default:
            // An unknown escape keeps its backslash; the next character is read normally.
            value.push_back('\\');
            continue;
        }
        // Steps over the second character of a recognised pair; the loop itself steps over the
        // backslash.
        ++index;
    }
    return value;
}

// [SECTION] Files

SettingsStore& ProcessSettings() {
    static SettingsStore s_store;
    return s_store;
}

bool LoadSettingsFile(SettingsStore& store, const std::string& path, std::string* file_text) {
    std::string text;
    // The store is replaced whether or not the read succeeds, so its previous entries are gone
    // either way.
    const bool read = ReadCipheredFile(path, SettingsFileKey(), text);
    store.LoadFromText(text);
    if (file_text != nullptr)
        *file_text = std::move(text);
    std::error_code error;
    // A missing file counts as success, as on a first start; false means the file is there but
    // could not be read. The error_code form keeps exists from throwing.
    return read || !std::filesystem::exists(path, error);
}

bool KeepUnreadableSettingsFile(const std::string& path) {
    return std::rename(path.c_str(), (path + UNREADABLE_SUFFIX).c_str()) == 0;
}

bool SaveSettingsFile(const SettingsStore& store, const std::string& path) {
    return WriteCipheredFile(path, store.SaveToText(), SettingsFileKey());
}

} // namespace orvela
