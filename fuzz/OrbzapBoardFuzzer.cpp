// Orbzap's saved game of any content, its preference record ("Pref1", 88 bytes)
// and its saved board ("Pref2", 198 bytes), must be continued or refused without
// fault, the way the game does at its start; the bytes after them are shots (aim
// x, aim y, milliseconds of aiming) that play on, at most MAX_SHOTS of them, so
// that an input stays quick. Whatever the game would save when it closes must be
// continued again.

#include "fuzz/FuzzInput.h"
#include "games/orbzap/OrbzapMatch.h"
#include "games/records/OrbzapPreferences.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace orvela;

constexpr int MAX_SHOTS = 8;

OrbzapGameState SavedGame(const OrbzapPreferences& preferences,
                          const OrbzapGameState::SavedBoard& board) {
    OrbzapGameState state;
    state.mode = preferences.mode;
    state.level = preferences.level;
    state.slippy_bubbles = preferences.slippy_bubbles;
    state.next_colour = preferences.next_colour;
    state.launcher_colour = preferences.launcher_colour;
    state.reserve = preferences.reserve;
    state.spare_shots = preferences.spare_shots;
    state.score = preferences.score;
    state.timer_or_marathon_level = preferences.timer_or_marathon_level;
    state.game_in_progress = preferences.game_in_progress;
    state.SetBoard(board);
    return state;
}

void CheckColours(const OrbzapMatch& match) {
    for (int colour : match.PresentColours()) {
        if (colour < 1 || colour > 6)
            std::abort();
    }
    match.SpareDisplay();
}

// The screen's 320 x 320 field; taps at y 308 and below do not shoot.
void Shoot(OrbzapMatch& match, fuzz::InputReader& input) {
    const int x = input.Byte() * 320 / 256;
    const int y = input.Byte() * 320 / 256;
    const int aiming_ms = input.Byte() * 40;
    match.PassTime(aiming_ms);
    if (!match.IsAiming())
        return;
    match.Shoot(x, y);
    CheckColours(match);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(std::span(data, size));
    const auto preferences = OrbzapPreferences::Decode(input.Take<OrbzapPreferences::SIZE>());
    const auto board = input.Take<OrbzapGameState::SAVED_BOARD_SIZE>();
    fuzz::SteppingRandom random;
    OrbzapMatch match(random, OrbzapSettings::FromRecord(preferences.mode, preferences.level,
                                                         preferences.slippy_bubbles));
    if (!preferences.game_in_progress ||
        match.Restore(SavedGame(preferences, board)) == OrbzapRestore::Refused)
        match.NewGame();
    CheckColours(match);
    for (int shot = 0; shot < MAX_SHOTS && !input.AtEnd() && match.IsAiming(); ++shot)
        Shoot(match, input);

    const OrbzapGameState left = match.SavedState();
    fuzz::SteppingRandom other_random;
    OrbzapMatch continued(other_random);
    if (left.game_in_progress && continued.Restore(left) == OrbzapRestore::Refused)
        std::abort();
    return 0;
}
