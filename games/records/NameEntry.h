#pragma once
// The name typed on the name-entry screen of a top-10 table: it starts as the last
// player's name and holds at most 13 characters. Only the text and its rules; the
// keys and their drawing are the shell's.

#include <string>
#include <string_view>

namespace orvela {

class NameEntry {
public:
    enum class Game { ORBZAP, PUSHJEWEL };

    // last_player_name is cut to 13 characters.
    NameEntry(Game game, std::string_view last_player_name);

    // Adds character unless the name is full; the first character typed over the name
    // "ANONYMOUS" replaces it. Orbzap's '_' key types a space. A NUL is ignored.
    void Type(char character);
    // Pushjewel's SPACE key adds a space only to a name of 2 to 12 characters; in
    // Orbzap a space is typed like any character.
    void Space();
    void Backspace();
    void Clear();

    const std::string& Text() const { return m_text; }
    // The name to keep as the last player name and to enter in the table; Pushjewel
    // turns an empty name into "ANONYMOUS".
    std::string ConfirmedName() const;

private:
    Game m_game;
    std::string m_text;
};

} // namespace orvela
