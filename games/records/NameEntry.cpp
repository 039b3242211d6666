/*
 * Edits a player name in place, one key at a time, with rules that differ between the two games.
 */
#include "games/records/NameEntry.h"

#include "games/records/RecordName.h"

namespace orvela {

NameEntry::NameEntry(Game game, std::string_view last_player_name)
    : m_game(game), m_text(last_player_name.substr(0, MAX_PLAYER_NAME_LENGTH)) {}

void NameEntry::Type(char character) {
    if (character == '\0')
        return;
    // This precedes the length check and compares the whole text, so it also applies when the
    // player spelled the name out.
    if (m_text == ANONYMOUS_PLAYER)
        m_text.clear();
    if (m_text.size() >= MAX_PLAYER_NAME_LENGTH)
        return;
    m_text += (m_game == Game::ORBZAP && character == '_') ? ' ' : character;
}

void NameEntry::Space() {
    if (m_game == Game::ORBZAP) {
        Type(' ');
        return;
    }
    // Bypasses Type, so a space after "ANONYMOUS" extends the name instead of replacing it.
    if (m_text.size() >= 2 && m_text.size() <= MAX_PLAYER_NAME_LENGTH - 1)
        m_text += ' ';
}

void NameEntry::Backspace() {
    if (!m_text.empty())
        m_text.pop_back();
}

void NameEntry::Clear() {
    m_text.clear();
}

std::string NameEntry::ConfirmedName() const {
    if (m_game == Game::PUSHJEWEL && m_text.empty())
        return std::string(ANONYMOUS_PLAYER);
    return m_text;
}

} // namespace orvela
