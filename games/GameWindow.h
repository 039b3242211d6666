#pragma once
// The window that hosts one of the two arcade games: Orbzap ("GameWindow") or
// Pushjewel ("GameWindow2"), both of the same fixed size. It shows the game's
// canvas as one picture at "GameWindow/GamePos", forwards the pen, the menu
// button, its ticks and closing, and converts only the part the game redrew.

#include "games/shell/Game.h"
#include "skin/Surface.h"
#include "toolkit/SideWindow.h"

#include <memory>
#include <string>

namespace orvela {

class SkinButton;

class GameWindow : public SideWindow {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 333;
    // The most game time one tick may take.
    static constexpr int LONGEST_STEP_MS = 100;

    // skin_name is "GameWindow" or "GameWindow2"; note_path the skin node of
    // the window's decoration; picture_folder the game's pictures and
    // file_folder its own files (both ending in '/').
    GameWindow(std::string skin_name, std::string note_path, std::string picture_folder,
               std::string file_folder, std::unique_ptr<Game> game);
    // The pictures and the files in one folder.
    GameWindow(std::string skin_name, std::string note_path, std::string folder,
               std::unique_ptr<Game> game);
    ~GameWindow() override;

    int MinWidth() const override { return WIDTH; }
    int MinHeight() const override { return HEIGHT; }
    int InitialWidth() const override { return WIDTH; }
    int InitialHeight() const override { return HEIGHT; }

    void OnTimerTick(int elapsed_ms) override;
    // A shown game ticks on; a hidden one rests with its time standing still.
    int MillisecondsToNextTick() const override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnControlClicked(StageControl* control) override;
    void OnCalculatorClosing() override;

    bool IsGameStarted() const { return m_started; }
    Game& GetGame() { return *m_game; }
    // Where the game's canvas lies in the window.
    Point GameOrigin() const { return m_origin; }

protected:
    void CreateElements() override;

private:
    // Copies a part of the canvas into the shown picture and marks it for repaint.
    void ShowCanvas(const Rect& area);
    void ShutdownOnce();

    std::string m_note_path;
    std::string m_picture_folder;
    std::string m_file_folder;
    std::unique_ptr<Game> m_game;
    Surface m_screen;
    Point m_origin;
    SkinButton* m_menu_button = nullptr;
    bool m_started = false;
    bool m_shut_down = false;
    bool m_close_pending = false;
    bool m_pen_down = false;
};

} // namespace orvela
