#pragma once
// A screen of exclusive choices under headings, each option a line with a
// check box (ticked for the chosen one), and OK and CANCEL: the game type and
// mode, the effects settings.

#include "games/shell/ItemScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace orvela {

class ChoiceScreen : public ItemScreen {
public:
    struct Group {
        std::string heading;
        std::vector<std::string> options;
        int chosen = 0;
    };

    ChoiceScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random, std::string title,
                 std::function<std::vector<Group>()> groups,
                 std::function<void(const std::vector<int>&)> confirmed,
                 std::function<void()> cancelled);

    const std::vector<Group>& Groups() const { return m_groups; }

protected:
    void Enter() override;
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override;

private:
    enum Action { CONFIRM = 1000, CANCEL = 1001 };
    static constexpr int OPTIONS_PER_GROUP = 100; // action = group * 100 + option

    std::string m_title;
    std::function<std::vector<Group>()> m_source;
    std::function<void(const std::vector<int>&)> m_confirmed;
    std::function<void()> m_cancelled;
    std::vector<Group> m_groups;
};

} // namespace orvela
