/*
 * Runs a popup menu and its submenus as a stack of windows, the root first and the deepest open
 * submenu last. The first window captures the mouse, so pointer events are matched against the
 * levels by screen position, while keys act on the deepest level. Both paths lead to Enter, which
 * opens a submenu or ends the menu through Finish. Finish hides the windows and reports the
 * command, with 0 meaning that nothing was chosen. Track wraps this in an event loop for callers
 * that want to wait for the result.
 */
#include "toolkit/MenuTracker.h"

#include "platform/NativeWindow.h"
#include "platform/Platform.h"
#include "toolkit/SkinnedMenu.h"
#include "toolkit/ToolkitPlatform.h"

#include <algorithm>

namespace orvela {

namespace {
// The one menu open at a time; opening another cancels it.
MenuTracker* s_active = nullptr;
} // namespace

MenuTracker::MenuTracker(SkinnedMenu& menu, Point screen_point, std::function<void(int)> on_done)
    : m_menu(menu), m_point(screen_point), m_on_done(std::move(on_done)) {}

MenuTracker::~MenuTracker() {
    // Cleared first so that closing from here does not call back into an owner that may be going
    // away too.
    m_on_done = nullptr;
    if (IsOpen())
        Finish(0);
    if (s_active == this)
        s_active = nullptr;
}

MenuTracker* MenuTracker::Active() {
    return s_active;
}

bool MenuTracker::Open() {
    // Done before this menu opens, so the old one has given up the mouse capture by the time the
    // new one takes it.
    if (s_active && s_active != this)
        s_active->Cancel();
    m_finished = false;
    m_result = 0;
    if (!OpenLevel(m_menu, m_point, m_point.x))
        return false;
    s_active = this;
    m_levels.front().window->CaptureMouse();
    return true;
}

int MenuTracker::Track(SkinnedMenu& menu, Point screen_point) {
    Platform* platform = ToolkitPlatform();
    if (!platform)
        return 0;
    bool done = false;
    MenuTracker tracker(menu, screen_point, [&](int) {
        done = true;
        platform->QuitEventLoop(0);
    });
    if (!tracker.Open())
        return 0;
    platform->RunEventLoop();
    // The loop can also end without a choice. The menu is then still open and must be cancelled
    // before its result is read.
    if (!done)
        tracker.Cancel();
    return tracker.Result();
}

Rect MenuTracker::LevelBounds(int level) const {
    return level >= 0 && level < LevelCount() ? m_levels[static_cast<std::size_t>(level)].bounds
                                              : Rect{};
}

int MenuTracker::SelectedItem(int level) const {
    return level >= 0 && level < LevelCount() ? m_levels[static_cast<std::size_t>(level)].selected
                                              : -1;
}

NativeWindow* MenuTracker::LevelWindow(int level) const {
    return level >= 0 && level < LevelCount()
               ? m_levels[static_cast<std::size_t>(level)].window.get()
               : nullptr;
}

// A submenu opens beside its parent: to the right, or to the left of the
// parent (parent_left) when the screen ends first.
bool MenuTracker::OpenLevel(SkinnedMenu& menu, Point at, int parent_left) {
    Platform* platform = ToolkitPlatform();
    if (!platform || menu.ItemCount() == 0)
        return false;
    Level level;
    level.menu = &menu;
    int width = 0;
    int height = 0;
    for (int index = 0; index < menu.ItemCount(); ++index) {
        const Size size = menu.MeasureItem(index);
        level.item_rects.push_back(Rect::FromSize(0, height, 0, size.height));
        width = std::max(width, size.width);
        height += size.height;
    }
    // The common width is known only after the last item is measured, so the right edges are
    // filled in afterwards.
    for (Rect& rect : level.item_rects)
        rect.right = width;
    const Size screen = platform->ScreenSize();
    if (at.x + width > screen.width)
        at.x = m_levels.empty() ? screen.width - width : parent_left - width;
    if (at.y + height > screen.height)
        at.y = screen.height - height;
    // Applied last, so a menu larger than the screen keeps its top left corner visible.
    at.x = std::max(at.x, 0);
    at.y = std::max(at.y, 0);
    level.bounds = Rect::FromSize(at.x, at.y, width, height);
    level.window =
        platform->CreateNativeWindow(WindowOptions{"", level.bounds, WindowKind::Popup, true});
    if (!level.window)
        return false;
    // The windows share this handler, so a key or mouse event is treated alike whichever of them
    // receives it.
    level.window->SetEventHandler([this](const WindowEvent& event) {
        if (event.type == WindowEventType::KeyDown)
            OnKeyDown(event.key_code);
        else if (event.type == WindowEventType::Paint) {
            for (Level& open : m_levels)
                Present(open);
        } else
            OnMouse(event);
    });
    Paint(level);
    // Adding a level may move the others in memory, so references to a Level must not be used
    // after this call.
    m_levels.push_back(std::move(level));
    m_levels.back().window->Show();
    Present(m_levels.back());
    return true;
}

void MenuTracker::CloseLevelsAfter(int level) {
    // A level may close from inside its own window's event handler, so its window
    // is only hidden here and destroyed with the tracker.
    while (LevelCount() > level + 1) {
        m_levels.back().window->Hide();
        m_retired.push_back(std::move(m_levels.back().window));
        m_levels.pop_back();
    }
}

void MenuTracker::Paint(Level& level) {
    // Paint renders into the stored picture and Present shows it, so a paint event needs no new
    // rendering.
    level.picture = Surface{};
    level.picture.Create(level.bounds.Width(), level.bounds.Height(), 0xFFFFFF);
    for (int index = 0; index < level.menu->ItemCount(); ++index)
        level.menu->DrawItem(index, level.picture,
                             level.item_rects[static_cast<std::size_t>(index)],
                             index == level.selected);
}

void MenuTracker::Present(Level& level) {
    const Rect whole = level.picture.Bounds();
    level.window->Present(level.picture.View(), std::span<const Rect>(&whole, 1));
}

bool MenuTracker::IsSelectable(const Level& level, int item) const {
    return item >= 0 && item < level.menu->ItemCount() && !level.menu->ItemAt(item).IsSeparator();
}

void MenuTracker::Select(int level_index, int item) {
    Level& level = m_levels[static_cast<std::size_t>(level_index)];
    // Separators and positions outside the items clear the selection.
    if (!IsSelectable(level, item))
        item = -1;
    if (level.selected == item)
        return;
    level.selected = item;
    Paint(level);
    Present(level);
}

std::pair<int, int> MenuTracker::HitTest(Point screen) const {
    // Searches from the deepest level because a submenu can cover part of its parent. An item of
    // -1 means inside a level but on no item; -1 for both means outside the menu.
    for (int index = LevelCount() - 1; index >= 0; --index) {
        const Level& level = m_levels[static_cast<std::size_t>(index)];
        if (!level.bounds.Contains(screen.x, screen.y))
            continue;
        const int x = screen.x - level.bounds.left;
        const int y = screen.y - level.bounds.top;
        for (int item = 0; item < static_cast<int>(level.item_rects.size()); ++item)
            if (level.item_rects[static_cast<std::size_t>(item)].Contains(x, y))
                return {index, item};
        return {index, -1};
    }
    return {-1, -1};
}

void MenuTracker::OnMouse(const WindowEvent& event) {
    if (!IsOpen())
        return;
    const auto [level, item] = HitTest(event.screen_position);
    switch (event.type) {
    case WindowEventType::MouseMove:
        if (level < 0)
            return;
        Select(level, item);
        // Hovering opens a submenu and leaves any deeper one.
        if (LevelCount() > level + 1 &&
            m_levels[static_cast<std::size_t>(level) + 1].menu !=
                m_levels[static_cast<std::size_t>(level)].menu->Submenu(item))
            CloseLevelsAfter(level);
        if (LevelCount() == level + 1 && item >= 0 &&
            m_levels[static_cast<std::size_t>(level)].menu->Submenu(item))
            Enter(level, item);
        return;
    case WindowEventType::MouseDown:
    case WindowEventType::DoubleClick:
        // A press outside cancels the menu. Inside, nothing happens until the release, which
        // chooses the item under the pointer; a release outside is ignored.
        if (level < 0)
            Finish(0);
        return;
    case WindowEventType::MouseUp:
        if (level >= 0 && item >= 0)
            Enter(level, item);
        return;
    default:
        return;
    }
}

// Opens the item's submenu with its first item selected, or chooses its command.
void MenuTracker::Enter(int level_index, int item) {
    Level& level = m_levels[static_cast<std::size_t>(level_index)];
    if (!IsSelectable(level, item))
        return;
    SkinnedMenu* submenu = level.menu->Submenu(item);
    if (!submenu) {
        Finish(level.menu->ItemAt(item).command);
        return;
    }
    CloseLevelsAfter(level_index);
    const Rect& rect = level.item_rects[static_cast<std::size_t>(item)];
    OpenLevel(*submenu, Point{level.bounds.right, level.bounds.top + rect.top},
              m_levels[static_cast<std::size_t>(level_index)].bounds.left);
}

void MenuTracker::MoveSelection(int step) {
    Level& level = m_levels.back();
    const int count = level.menu->ItemCount();
    int item = level.selected;
    for (int tries = 0; tries < count; ++tries) {
        // Wraps at both ends: among 5 items, a step of -1 from item 0 gives (0 - 1 + 5) % 5 = 4.
        // With nothing selected, it starts at the end the step comes from. The limit on tries ends
        // the search when no item is selectable.
        item = item < 0 ? (step > 0 ? 0 : count - 1) : (item + step + count) % count;
        if (IsSelectable(level, item)) {
            Select(LevelCount() - 1, item);
            return;
        }
    }
}

void MenuTracker::OnKeyDown(int key_code) {
    if (!IsOpen())
        return;
    const int deepest = LevelCount() - 1;
    switch (key_code) {
    case KeyCode::UP:
        MoveSelection(-1);
        return;
    case KeyCode::DOWN:
        MoveSelection(1);
        return;
    case KeyCode::RIGHT:
    case KeyCode::ENTER: {
        const int item = m_levels.back().selected;
        if (item < 0)
            return;
        // Right only opens submenus; Enter also chooses commands.
        if (key_code == KeyCode::RIGHT && !m_levels.back().menu->Submenu(item))
            return;
        Enter(deepest, item);
        // Enter may have finished the menu and emptied m_levels, which MoveSelection needs, so
        // this is checked before moving into the new submenu.
        if (IsOpen() && LevelCount() > deepest + 1)
            MoveSelection(1);
        return;
    }
    case KeyCode::LEFT:
        if (deepest > 0)
            CloseLevelsAfter(deepest - 1);
        return;
    case KeyCode::ESCAPE:
        // Escape goes back one level at a time and cancels only at the root, where Left does
        // nothing.
        if (deepest > 0)
            CloseLevelsAfter(deepest - 1);
        else
            Finish(0);
        return;
    default:
        return;
    }
}

void MenuTracker::Finish(int command) {
    // A menu reports once; later calls keep the first result.
    if (m_finished)
        return;
    m_finished = true;
    m_result = command;
    // Must come before the levels are closed, since that moves the capturing window out of
    // m_levels.
    if (!m_levels.empty())
        m_levels.front().window->ReleaseMouse();
    CloseLevelsAfter(-1);
    if (s_active == this)
        s_active = nullptr;
    // Called last, when the windows are hidden and this menu is no longer the active one.
    if (m_on_done)
        m_on_done(command);
}

} // namespace orvela
