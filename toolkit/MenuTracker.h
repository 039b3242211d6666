#pragma once
// Runs a SkinnedMenu on popup windows of the platform the way a desktop user
// expects: submenus open on hover, the arrow keys move and open, Enter chooses,
// Escape closes a level, a click outside closes the whole menu choosing nothing.
// Popups never take the activation from the calculator's windows; while a menu
// is open the skinned windows hand it their keys (MenuTracker::Active). Each
// level stays on screen near the screen's edges.

#include "platform/Events.h"
#include "platform/Geometry.h"
#include "skin/Surface.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvela {

class NativeWindow;
class SkinnedMenu;

class MenuTracker {
public:
    // `on_done` gets the chosen command number, or 0 when nothing was chosen.
    MenuTracker(SkinnedMenu& menu, Point screen_point, std::function<void(int)> on_done = {});
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Shows the top level at the point; false when there is nothing to show.
    bool Open();
    // Opens the menu and runs a nested event loop until it closes; the command
    // number chosen, or 0.
    static int Track(SkinnedMenu& menu, Point screen_point);
    // The open menu that takes the keyboard, or null.
    static MenuTracker* Active();

    void OnKeyDown(int key_code);
    void OnMouse(const WindowEvent& event);
    // Closes every level choosing nothing.
    void Cancel() { Finish(0); }

    bool IsOpen() const { return !m_levels.empty(); }
    int Result() const { return m_result; }
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    Rect LevelBounds(int level) const;
    int SelectedItem(int level) const;
    NativeWindow* LevelWindow(int level) const;

private:
    struct Level {
        SkinnedMenu* menu = nullptr;
        std::unique_ptr<NativeWindow> window;
        Rect bounds;
        std::vector<Rect> item_rects; // window coordinates
        int selected = -1;
        Surface picture;
    };

    bool OpenLevel(SkinnedMenu& menu, Point at, int parent_left);
    void CloseLevelsAfter(int level);
    void Select(int level, int item);
    void Paint(Level& level);
    void Present(Level& level);
    // The level and item under a screen point; level -1 when outside every level.
    std::pair<int, int> HitTest(Point screen) const;
    void MoveSelection(int step);
    void Enter(int level, int item);
    bool IsSelectable(const Level& level, int item) const;
    void Finish(int command);

    SkinnedMenu& m_menu;
    Point m_point;
    std::function<void(int)> m_on_done;
    std::vector<Level> m_levels;
    std::vector<std::unique_ptr<NativeWindow>> m_retired;
    int m_result = 0;
    bool m_finished = false;
};

} // namespace orvela
