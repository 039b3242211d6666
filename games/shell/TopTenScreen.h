#pragma once
// One top-10 table: a heading of the variant shown, then the ten names on the
// left and their scores on the right. A heading line may be tappable (e.g. to
// switch the table's level); OK or the menu button leaves.

#include "games/records/TopTenTable.h"
#include "games/shell/ItemScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace orvela {

class TopTenScreen : public ItemScreen {
public:
    struct Content {
        std::string title;
        std::vector<std::string> headings; // one line each, below the title
        int tappable_heading = -1;         // index into headings, or -1
        TopTenTable table{""};
    };

    TopTenScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                 std::function<Content()> content, std::function<void()> heading_tapped,
                 std::function<void()> done);

    // Asks for the content again and redraws, e.g. after the heading was tapped.
    void Refresh() { Rebuild(); }

protected:
    void Build(std::vector<ScreenItem>& items) override;
    void OnAction(int action) override;

private:
    enum Action { HEADING, DONE };

    std::function<Content()> m_content;
    std::function<void()> m_heading_tapped;
    std::function<void()> m_done;
};

} // namespace orvela
