/*
 * Ranks a game variant's ten best scores and keeps them in a numbered file. A finished game's
 * score passes through OfferedScore, and what comes out goes with the variant's ranking to
 * EnterAndSave, which finds the place, shifts the lower entries down and writes the file. Nothing
 * here sorts: the order comes from the file and holds because Insert is given the place
 * QualifyingPlace found.
 */
#include "games/records/TopTenTable.h"

#include "games/records/GameFiles.h"
#include "games/records/OrbzapPreferences.h"
#include "games/records/PushjewelPreferences.h"
#include "games/records/RecordBytes.h"

#include <algorithm>
#include <limits>

namespace orvela {

using namespace record_bytes;

TopTenTable::TopTenTable(std::string_view empty_name) {
    for (TopTenEntry& entry : m_entries)
        entry.name.Set(empty_name);
}

TopTenTable TopTenTable::Decode(std::span<const std::uint8_t, SIZE> bytes) {
    TopTenTable table;
    for (std::size_t index = 0; index < ENTRIES; ++index) {
        // Entry 3 starts at byte 60 and its score at byte 76. Scores and their order are taken as
        // stored.
        auto entry_bytes = bytes.subspan(index * ENTRY_SIZE, ENTRY_SIZE);
        TopTenEntry& entry = table.m_entries[index];
        entry.name = RecordName<TopTenEntry::NAME_SIZE>::FromBytes(
            entry_bytes.first<TopTenEntry::NAME_SIZE>());
        entry.score = ReadInt32(entry_bytes, TopTenEntry::NAME_SIZE);
    }
    return table;
}

std::array<std::uint8_t, TopTenTable::SIZE> TopTenTable::Encode() const {
    std::array<std::uint8_t, SIZE> bytes{};
    for (std::size_t index = 0; index < ENTRIES; ++index) {
        std::span<std::uint8_t> entry_bytes =
            std::span(bytes).subspan(index * ENTRY_SIZE, ENTRY_SIZE);
        const auto& name = m_entries[index].name.Bytes();
        std::copy(name.begin(), name.end(), entry_bytes.begin());
        WriteInt32(entry_bytes, TopTenEntry::NAME_SIZE, m_entries[index].score);
    }
    return bytes;
}

TopTenTable TopTenTable::Load(const std::string& folder, int number, std::string_view empty_name) {
    std::array<std::uint8_t, SIZE> bytes{};
    if (!LoadPrefFile(folder, number, bytes))
        return TopTenTable(empty_name);
    return Decode(bytes);
}

bool TopTenTable::Save(const std::string& folder, int number) const {
    return SavePrefFile(folder, number, Encode());
}

int TopTenTable::OrbzapFileNumber(int mode, int level) {
    // Each mode has four numbers although the stored levels run from 0 to 2, so 6, 10 and 14 stay
    // free: mode 2, level 1 gives 1 + 3 + 8 = 12.
    return level + 3 + 4 * mode;
}

int TopTenTable::PushjewelFileNumber(int type, int mode, int level) {
    // With type, mode and level from 0 to 3, each variant has its own number from 3 to 66: type 2,
    // mode 2, level 1 gives 32 + 8 + 1 + 3 = 44. A larger level would run into another mode's
    // file.
    return 16 * type + 4 * mode + level + 3;
}

TopTenRanking TopTenTable::OrbzapRanking(int mode) {
    return {.fewest_first = mode == OrbzapPreferences::SNIPER, .needs_positive_score = false};
}

TopTenRanking TopTenTable::PushjewelRanking(int mode) {
    return {.fewest_first = mode == PushjewelPreferences::SNIPER, .needs_positive_score = true};
}

std::optional<std::int32_t> TopTenTable::OfferedScore(std::int32_t stored_score, bool sniper) {
    if (!sniper)
        return stored_score;
    // Negating the most negative value would overflow; only a damaged file holds it.
    if (stored_score >= 0 || stored_score == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return -stored_score;
}

std::optional<std::size_t> TopTenTable::QualifyingPlace(std::int32_t score,
                                                        TopTenRanking ranking) const {
    // Empty entries hold 0, so without this test a score of 0 would take the first of them.
    if (ranking.needs_positive_score && score <= 0)
        return std::nullopt;
    // The first match is the right place only while the table is in order. With 90, 70, 50 a score
    // of 70 enters at place 1, above the older 70; fewest first, with 12, 15, 0, a score of 20
    // takes the empty place 2.
    auto qualifies_before = [&](const TopTenEntry& entry) {
        if (ranking.fewest_first)
            return entry.score == 0 || entry.score >= score;
        return entry.score <= score;
    };
    auto found = std::find_if(m_entries.begin(), m_entries.end(), qualifies_before);
    if (found == m_entries.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - m_entries.begin());
}

void TopTenTable::Insert(std::size_t place, std::string_view name, std::int32_t score) {
    if (place >= ENTRIES)
        return;
    // Works from the back because the ranges overlap: for place 7, entry 8 goes to 9, then 7 to 8.
    // For place 9 nothing moves and the last entry is overwritten.
    std::move_backward(m_entries.begin() + place, m_entries.end() - 1, m_entries.end());
    m_entries[place] =
        TopTenEntry{.name = RecordName<TopTenEntry::NAME_SIZE>(name), .score = score};
}

std::optional<std::size_t> TopTenTable::EnterAndSave(std::string_view name, std::int32_t score,
                                                     TopTenRanking ranking,
                                                     const std::string& folder, int number) {
    std::optional<std::size_t> place = QualifyingPlace(score, ranking);
    if (!place)
        return std::nullopt;
    Insert(*place, name, score);
    // The result is dropped, so the returned place says nothing about the file; the entry stays in
    // this table either way.
    Save(folder, number);
    return place;
}

} // namespace orvela
