// The games' record files of any content must decode without fault into records
// that encode and decode back to themselves: both preference records and a top-10
// table, each from the input's first bytes (zeros after a shorter input). The score
// stored in a preference record then enters the table as that game ranks it.

#include "games/records/OrbzapPreferences.h"
#include "games/records/PushjewelPreferences.h"
#include "games/records/TopTenTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

template <std::size_t SIZE>
std::array<std::uint8_t, SIZE> FirstBytes(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, SIZE> bytes{};
    std::copy_n(data, std::min(size, SIZE), bytes.begin());
    return bytes;
}

template <typename Record> void CheckRoundTrip(const Record& decoded) {
    if (!(Record::Decode(decoded.Encode()) == decoded))
        std::abort();
}

// A finished game's stored score offered to the table as its game and mode rank it.
void EnterScore(orvela::TopTenTable table, std::int32_t stored_score, bool sniper,
                orvela::TopTenRanking ranking) {
    std::optional<std::int32_t> offered = orvela::TopTenTable::OfferedScore(stored_score, sniper);
    if (!offered)
        return;
    std::optional<std::size_t> place = table.QualifyingPlace(*offered, ranking);
    if (!place)
        return;
    table.Insert(*place, "FUZZ", *offered);
    if (table.Entries()[*place].score != *offered)
        std::abort();
    CheckRoundTrip(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvela;
    const auto orbzap = OrbzapPreferences::Decode(FirstBytes<OrbzapPreferences::SIZE>(data, size));
    CheckRoundTrip(orbzap);
    const auto pushjewel =
        PushjewelPreferences::Decode(FirstBytes<PushjewelPreferences::SIZE>(data, size));
    CheckRoundTrip(pushjewel);
    const auto table = TopTenTable::Decode(FirstBytes<TopTenTable::SIZE>(data, size));
    CheckRoundTrip(table);

    EnterScore(table, orbzap.score, orbzap.mode == OrbzapPreferences::SNIPER,
               TopTenTable::OrbzapRanking(orbzap.mode));
    EnterScore(table, pushjewel.score, pushjewel.game_mode == PushjewelPreferences::SNIPER,
               TopTenTable::PushjewelRanking(pushjewel.game_mode));
    return 0;
}
