#pragma once
// A player's name in a fixed field of a game record: at most 13 characters ended by
// a NUL. The bytes after the NUL are kept as they were read, so a record read and
// written again comes out byte for byte. A field without a NUL in its first 14 bytes
// is cut to 13 characters, so a name read from a file always ends.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvela {

inline constexpr std::size_t MAX_PLAYER_NAME_LENGTH = 13;
inline constexpr std::string_view ANONYMOUS_PLAYER = "ANONYMOUS";

template <std::size_t SIZE> class RecordName {
    static_assert(SIZE > MAX_PLAYER_NAME_LENGTH);

public:
    RecordName() = default;
    explicit RecordName(std::string_view text) { Set(text); }

    static RecordName FromBytes(std::span<const std::uint8_t, SIZE> bytes) {
        RecordName name;
        std::copy(bytes.begin(), bytes.end(), name.m_bytes.begin());
        auto name_end = name.m_bytes.begin() + MAX_PLAYER_NAME_LENGTH + 1;
        if (std::find(name.m_bytes.begin(), name_end, 0) == name_end)
            name.m_bytes[MAX_PLAYER_NAME_LENGTH] = 0;
        return name;
    }

    std::string Text() const {
        auto end = std::find(m_bytes.begin(), m_bytes.end(), 0);
        return std::string(m_bytes.begin(), end);
    }

    // Keeps the first 13 characters of text (those before a NUL in it) and clears
    // the rest of the field.
    void Set(std::string_view text) {
        text = text.substr(0, std::min(text.find('\0'), MAX_PLAYER_NAME_LENGTH));
        m_bytes.fill(0);
        std::transform(text.begin(), text.end(), m_bytes.begin(),
                       [](char character) { return static_cast<std::uint8_t>(character); });
    }

    const std::array<std::uint8_t, SIZE>& Bytes() const { return m_bytes; }

    bool operator==(const RecordName&) const = default;

private:
    std::array<std::uint8_t, SIZE> m_bytes{};
};

} // namespace orvela
