#pragma once
// What a game window asks of its game. The window only forwards the pen, the
// menu button, its ticks and closing, and shows the redrawn part of the game's
// canvas; everything else is the game's own.

#include "games/shell/GameCanvas.h"

#include <string>

namespace orvela {

class Game {
public:
    virtual ~Game() = default;

    // Loads the pictures of folder, reads the game's files (preferences, saved
    // board, top-10 tables) beside them (folder ends in '/') and enters the game
    // screen; false when the pictures cannot be loaded (nothing is drawn and
    // Shutdown writes nothing then).
    virtual bool Start(const std::string& folder) = 0;
    // The same with the game's files in a folder of their own, apart from the
    // read-only pictures (as in an installed program); both end in '/'. A game
    // that keeps no files needs only the one-folder form.
    virtual bool Start(const std::string& picture_folder,
                       [[maybe_unused]] const std::string& file_folder) {
        return Start(picture_folder);
    }
    // Pen positions are in canvas pixels; they may lie outside the canvas.
    virtual void PenDown(int x, int y) = 0;
    virtual void PenUp(int x, int y) = 0;
    virtual void MenuButton() = 0;
    // Advances the current screen; returns the part of the canvas redrawn.
    virtual Rect Tick(int elapsed_ms) = 0;
    // True unless a move is under way; when true the game has saved its state.
    virtual bool CanClose() = 0;
    // Writes the game's files; the game is not used afterwards.
    virtual void Shutdown() = 0;
    virtual const GameCanvas& Canvas() const = 0;
    // Whether the window keeps a refused close and asks again at every tick
    // (true) or forgets it (false).
    virtual bool RetriesRefusedClose() const = 0;
};

} // namespace orvela
