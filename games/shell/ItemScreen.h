#pragma once
// A screen made of items: lines of text, pictures and buttons (a text on a
// plate). Items fade and slide in one after another when the screen enters
// and fade out when it leaves (unless effects are off); a tap on an item with
// an action calls OnAction once the pen is lifted over it. Subclasses only
// say which items they show and what their actions do.

#include "games/shell/GameCanvas.h"
#include "games/shell/GameRandom.h"
#include "games/shell/GameScreen.h"
#include "games/shell/Particles.h"
#include "games/shell/ShellLook.h"

#include <string>
#include <vector>

namespace orvela {

struct ScreenItem {
    std::string text; // may be empty for a picture alone
    ItemFont font = ItemFont::TEXT;
    TextAlign align = TextAlign::LEFT;
    int x = 0;        // of the text, by its alignment
    int y = 0;        // top of the text
    int picture = -1; // drawn behind the text at (picture_x, picture_y)
    int picture_x = 0;
    int picture_y = 0;
    int action = -1; // >= 0: tappable
};

class ItemScreen : public GameScreen {
public:
    enum Phase { ENTERING = 0, SHOWING = 1, LEAVING = 2 };
    static constexpr int ITEM_FADE_MS = 180;
    static constexpr int ITEM_STAGGER_MS = 30;
    // Screens with many items stagger them closer, so all are in by then.
    static constexpr int MOST_STAGGER_MS = 360;
    static constexpr int LEAVE_MS = 150;
    static constexpr int SLIDE_PIXELS = 14;

    ItemScreen(GameCanvas& canvas, ShellLook& look, GameRandom& random);

    void Enter() override;
    void Tick(int elapsed_ms) override;
    void PenDown(int x, int y) override;
    void PenUp(int x, int y) override;
    void BeginLeaving() override;
    bool HasLeft() const override;

    // The items as shown now (for tests and subclasses).
    const std::vector<ScreenItem>& Items() const { return m_items; }
    // The area a tap must hit to reach the item.
    Rect HitArea(const ScreenItem& item) const;

protected:
    virtual void Build(std::vector<ScreenItem>& items) = 0;
    virtual void OnAction(int action) = 0;
    // A tap that reached no item.
    virtual void OnTapElsewhere(int /*x*/, int /*y*/) {}

    // Builds the items again and redraws what changed, e.g. after a toggle.
    void Rebuild();
    const ShellLook& Look() const { return m_look; }
    GameCanvas& Canvas() { return m_canvas; }
    GameRandom& Random() { return m_random; }

    ScreenItem Text(ItemFont font, std::string text, int x, int y, TextAlign align,
                    int action = -1) const;
    // A text centred on a plate whose centre is (cx, cy).
    ScreenItem Button(std::string text, int cx, int cy, int action, bool small = false) const;
    ScreenItem Picture(int picture, int x, int y, int action = -1) const;

private:
    Rect AreaOf(const ScreenItem& item) const;
    int OpacityOf(std::size_t index) const;
    int SlideOf(std::size_t index) const;
    int StaggerMs() const;
    void Redraw(const Rect& area);
    void DrawItem(std::size_t index);
    bool Animates() const { return m_look.effects != ShellLook::EFFECTS_OFF; }

    GameCanvas& m_canvas;
    ShellLook& m_look;
    GameRandom& m_random;
    std::vector<ScreenItem> m_items;
    Particles m_particles;
    int m_pressed = -1;
    int m_clock_ms = 0;
};

} // namespace orvela
