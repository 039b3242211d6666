#pragma once
// The process-wide window-state table: one record per window kind (position,
// size, visibility, roll-up height, gluing flags and offsets from the main
// window), loaded from and saved to the settings store under
// "Game.Options." + window name + suffix. Live windows copy themselves in with
// StoreWindowState (SkinnedWindow); this file knows nothing of windows.

#include "storage/SettingsStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// An x of NEVER_PLACED means that the window was never placed.
inline constexpr int NEVER_PLACED = -1000;
// Positions, sizes and offsets loaded from the settings store are held within
// this far beyond any screen, so that the window code may add two of them.
inline constexpr int MAX_STORED_COORDINATE = 1 << 20;

struct WindowStateRecord {
    std::string name;
    int x = NEVER_PLACED;
    int y = NEVER_PLACED;
    int width = NEVER_PLACED;
    int height = NEVER_PLACED;
    bool visible = false;
    bool visible_super_min = false;
    int size_before_rollup = 0;
    bool glued = false;
    bool glued_move = false;
    bool glued_resize_x = false;
    bool glued_resize_y = false;
    int delta_x = 0;
    int delta_y = 0;
};

// The table in its fixed order: "MainWindow", "HistoryWindow", "KeyboardWindow",
// "MemoryWindow", "Stat1Window", "GameWindow", "ConvertWindow", "GameWindow2".
std::vector<WindowStateRecord>& WindowStates();
// The record of a window name; null for a name outside the table.
WindowStateRecord* FindWindowState(std::string_view name);
// Puts every record back to its default (start-up values).
void ResetWindowStates();

// Reads the 13 keys of the window; when any of the 8 required ones is missing
// the record keeps its values, else all 13 replace them (absent optional ones 0).
void LoadWindowState(std::string_view name, SettingsStore& store = ProcessSettings());
// Writes all 13 keys of the window's record.
void SaveWindowState(std::string_view name, SettingsStore& store = ProcessSettings());
// Both for every record in table order.
void LoadWindowStates(SettingsStore& store = ProcessSettings());
void SaveWindowStates(SettingsStore& store = ProcessSettings());

} // namespace orvela
