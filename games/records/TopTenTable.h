#pragma once
// One top-10 table of a game variant, best first: 200 bytes of ten entries, each a
// 16-byte name and a little-endian int32 score. Knows which file each variant keeps
// its table in, where a score enters and how a finished game's score is offered;
// the screens that show a table and ask for the name are the shell's.

#include "games/records/RecordName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvela {

struct TopTenEntry {
    static constexpr std::size_t NAME_SIZE = 16;

    RecordName<NAME_SIZE> name;
    std::int32_t score = 0;

    bool operator==(const TopTenEntry&) const = default;
};

// How a table ranks its scores.
struct TopTenRanking {
    // SNIPER: a score counts shots or moves, fewer is better, and 0 marks an empty entry.
    bool fewest_first = false;
    // Pushjewel offers only scores above 0; Orbzap offers 0 too.
    bool needs_positive_score = false;
};

class TopTenTable {
public:
    static constexpr std::size_t ENTRIES = 10;
    static constexpr std::size_t ENTRY_SIZE = TopTenEntry::NAME_SIZE + 4;
    static constexpr std::size_t SIZE = ENTRIES * ENTRY_SIZE;
    static constexpr std::string_view ORBZAP_EMPTY_NAME = "EMPTY";
    static constexpr std::string_view PUSHJEWEL_EMPTY_NAME = ".........";

    // Ten entries of score 0 named empty_name.
    explicit TopTenTable(std::string_view empty_name);

    static TopTenTable Decode(std::span<const std::uint8_t, SIZE> bytes);
    std::array<std::uint8_t, SIZE> Encode() const;

    // The table in file `number` of folder; the empty table when the file is missing
    // or shorter than 200 bytes.
    static TopTenTable Load(const std::string& folder, int number, std::string_view empty_name);
    // False, leaving the previous file, when the write fails.
    bool Save(const std::string& folder, int number) const;

    // level + 3 + 4 x mode.
    static int OrbzapFileNumber(int mode, int level);
    // 16 x type + 4 x mode + level + 3.
    static int PushjewelFileNumber(int type, int mode, int level);
    static TopTenRanking OrbzapRanking(int mode);
    static TopTenRanking PushjewelRanking(int mode);

    // The score a finished game offers its table, or nothing. A SNIPER game offers
    // its score only when it stored it negated (it cleared the board) and offers it
    // positive; a positive or zero SNIPER score offers nothing, and so does the most
    // negative int32, which has no positive counterpart. Other modes offer the score
    // as stored.
    static std::optional<std::int32_t> OfferedScore(std::int32_t stored_score, bool sniper);

    // The place (0 is the best) where score enters, or nothing when it does not
    // qualify. Fewest first: the first entry that is empty (0) or not lower than the
    // score; otherwise the first entry not higher than it. An equal score is passed.
    std::optional<std::size_t> QualifyingPlace(std::int32_t score, TopTenRanking ranking) const;
    // Puts the entry at place (below 10): the entries from there move down one and
    // the last falls off. The name keeps its first 13 characters.
    void Insert(std::size_t place, std::string_view name, std::int32_t score);
    // Inserts at the qualifying place and writes the table to file `number` of folder
    // at once; the place taken, or nothing when the score does not qualify. A failed
    // write leaves the previous file, and the game goes on.
    std::optional<std::size_t> EnterAndSave(std::string_view name, std::int32_t score,
                                            TopTenRanking ranking, const std::string& folder,
                                            int number);

    const std::array<TopTenEntry, ENTRIES>& Entries() const { return m_entries; }

    bool operator==(const TopTenTable&) const = default;

private:
    TopTenTable() = default;

    std::array<TopTenEntry, ENTRIES> m_entries{};
};

} // namespace orvela
