#pragma once
// "ENTER NAME": the name of a player who entered a top-10 table, typed on keys
// of the screen: two rows of letters, a row of digits, the editing keys, then
// OK and CANCEL.

#include "games/records/NameEntry.h"
#include "games/records/RecordName.h"
#include "games/shell/ItemScreen.h"

#include <functional>
#include <optional>
#include <string>

namespace orvela {

class NameEntryScreen : public ItemScreen {
public:
    NameEntryScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random, NameEntry::Game game,
                    std::function<std::string()> last_name,
                    std::function<void(const std::string&)> confirmed,
                    std::function<void()> cancelled);

    const std::string& Name() const;
    // The key rows as shown (for tests).
    static constexpr const char* LETTERS_1 = "ABCDEFGHIJKLM";
    static constexpr const char* LETTERS_2 = "NOPQRSTUVWXYZ";

protected:
    void Enter() override;
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override;

private:
    enum Action { CLEAR = 256, BACKSPACE, SPACE, CONFIRM, CANCEL };

    NameEntry::Game m_game;
    std::function<std::string()> m_last_name;
    std::function<void(const std::string&)> m_confirmed;
    std::function<void()> m_cancelled;
    std::optional<NameEntry> m_entry;
};

} // namespace orvela
