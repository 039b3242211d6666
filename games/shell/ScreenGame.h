#pragma once
// The common part of the games: a canvas, screens with a director, and the
// window's calls forwarded to the current screen while the game is started.
// A game adds its pictures, files and screens, keeps its state in its files
// when it may close or shuts down, and says where the menu button leads on
// screens that do not take it themselves.

#include "games/shell/Game.h"
#include "games/shell/GameRandom.h"
#include "games/shell/ScreenDirector.h"

#include <memory>
#include <string>

namespace orvela {

class ScreenGame : public Game {
public:
    using Game::Start;
    // The pictures and the files in one folder.
    bool Start(const std::string& folder) final { return Start(folder, folder); }
    void PenDown(int x, int y) final;
    void PenUp(int x, int y) final;
    void MenuButton() final;
    Rect Tick(int elapsed_ms) final;
    // True unless a screen is in the middle of something; then the state is saved.
    bool CanClose() final;
    void Shutdown() final;
    const GameCanvas& Canvas() const final { return m_canvas; }

    GameScreen* CurrentScreen() const { return m_director.Current(); }

protected:
    // Without a random source the program's own is used.
    explicit ScreenGame(std::unique_ptr<GameRandom> random);

    // The state of the game into its records, and the records into the files.
    virtual void StoreGame() = 0;
    virtual void SaveFiles() = 0;
    // The menu button, with the game started and no screen switch under way.
    virtual void OnMenuButton(GameScreen* current) = 0;

    std::unique_ptr<GameRandom> m_random;
    // Where the game's own files are read and written (ending in '/').
    std::string m_file_folder;
    GameCanvas m_canvas;
    ScreenDirector m_director;
    bool m_started = false;
};

} // namespace orvela
