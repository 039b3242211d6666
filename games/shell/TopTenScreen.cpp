/*
 * Lays out one score table as screen items and turns their actions into two callbacks. Build asks
 * the content callback anew on each run, so a refresh shows whatever it returns then. Headings and
 * rows step down from fixed starting heights.
 */
#include "games/shell/TopTenScreen.h"

#include "storage/PictureBank.h"

namespace orvela {

namespace {

constexpr int TITLE_Y = 8;
constexpr int FIRST_HEADING_Y = 36;
// Three headings stand at 36, 52 and 68; a fourth would start at 84, on the first row.
constexpr int HEADING_STEP = 16;
constexpr int FIRST_ROW_Y = 84;
// Ten rows put the last one at 84 + 9 * 19 = 255, above BUTTON_Y.
constexpr int ROW_STEP = 19;
constexpr int RANK_RIGHT = 42;
constexpr int NAME_LEFT = 52;
constexpr int SCORE_RIGHT = 288;
constexpr int BUTTON_Y = 306;

} // namespace

TopTenScreen::TopTenScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random,
                           std::function<Content()> content, std::function<void()> heading_tapped,
                           std::function<void()> done)
    : ItemScreen(canvas, look, random), m_content(std::move(content)),
      m_heading_tapped(std::move(heading_tapped)), m_done(std::move(done)) {}

void TopTenScreen::Build(std::vector<ScreenItem>& items) {
    const Content content = m_content();
    // The picture is looked up for its width, which centres the panel; without a bank or picture
    // the table has no panel.
    if (const BankPicture* panel =
            Look().bank ? Look().bank->Picture(Look().panel_picture) : nullptr)
        items.push_back(
            Picture(Look().panel_picture, (GameCanvas::SIZE - panel->width) / 2, FIRST_ROW_Y - 12));
    items.push_back(
        Text(ItemFont::TITLE, content.title, GameCanvas::SIZE / 2, TITLE_Y, TextAlign::CENTRE));
    int y = FIRST_HEADING_Y;
    for (std::size_t index = 0; index < content.headings.size(); ++index) {
        // At -1 no index matches, and no heading gets an action.
        const bool tappable = static_cast<int>(index) == content.tappable_heading;
        items.push_back(Text(ItemFont::TEXT, content.headings[index], GameCanvas::SIZE / 2, y,
                             TextAlign::CENTRE, tappable ? HEADING : -1));
        y += HEADING_STEP;
    }
    y = FIRST_ROW_Y;
    int rank = 1;
    for (const TopTenEntry& entry : content.table.Entries()) {
        // Ranks count the entries in table order, so equal scores still get different ranks.
        items.push_back(
            Text(ItemFont::TEXT, std::to_string(rank++) + ".", RANK_RIGHT, y, TextAlign::RIGHT));
        items.push_back(Text(ItemFont::TEXT, entry.name.Text(), NAME_LEFT, y, TextAlign::LEFT));
        items.push_back(
            Text(ItemFont::TEXT, std::to_string(entry.score), SCORE_RIGHT, y, TextAlign::RIGHT));
        y += ROW_STEP;
    }
    items.push_back(Button(Look().confirm_label, GameCanvas::SIZE / 2, BUTTON_Y, DONE, true));
}

void TopTenScreen::OnAction(int action) {
    // Whatever is not HEADING counts as done.
    if (action == HEADING)
        m_heading_tapped();
    else
        m_done();
}

} // namespace orvela
