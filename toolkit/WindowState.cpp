/*
 * Holds the saved state of the program's windows in one static table and copies its records to and
 * from a settings store. Lookups, loads and saves go by window name through a search of the table,
 * and an unknown name is silently ignored. A load builds a separate record first and replaces the
 * table's record only when the required keys were all there, while a save writes the fields
 * directly. Nothing here locks the table, so callers on several threads must take turns.
 */
#include "toolkit/WindowState.h"

#include <algorithm>
#include <array>

namespace orvela {

namespace {

constexpr std::array<const char*, 8> WINDOW_NAMES = {
    "MainWindow",  "HistoryWindow", "KeyboardWindow", "MemoryWindow",
    "Stat1Window", "GameWindow",    "ConvertWindow",  "GameWindow2",
};

std::vector<WindowStateRecord> DefaultStates() {
    std::vector<WindowStateRecord> states;
    for (const char* name : WINDOW_NAMES)
        states.push_back(WindowStateRecord{.name = name});
    // The first name in WINDOW_NAMES is the main window, so front() is its record; the others keep
    // the struct's defaults, with x and y at NEVER_PLACED.
    WindowStateRecord& main = states.front();
    main.x = 100;
    main.y = 100;
    main.width = 320;
    main.height = 52;
    main.size_before_rollup = 1;
    return states;
}

std::string Key(std::string_view name, std::string_view suffix) {
    return "Game.Options." + std::string(name) + std::string(suffix);
}

} // namespace

std::vector<WindowStateRecord>& WindowStates() {
    static std::vector<WindowStateRecord> states = DefaultStates();
    return states;
}

WindowStateRecord* FindWindowState(std::string_view name) {
    for (WindowStateRecord& record : WindowStates())
        if (record.name == name)
            return &record;
    return nullptr;
}

void ResetWindowStates() {
    // The assignment replaces the whole vector, so a pointer from FindWindowState taken before
    // this call must not be used after it.
    WindowStates() = DefaultStates();
}

void LoadWindowState(std::string_view name, SettingsStore& store) {
    WindowStateRecord* record = FindWindowState(name);
    if (!record)
        return;
    bool complete = true;
    // A damaged file may hold any int; the sums of the window code must not overflow.
    auto held = [](int value) {
        // Two values at the limit add up to 2097152, well within an int, and the -1000 of
        // NEVER_PLACED passes through unchanged.
        return std::clamp(value, -MAX_STORED_COORDINATE, MAX_STORED_COORDINATE);
    };
    auto required = [&](std::string_view suffix) {
        const int value = store.GetInt(Key(name, suffix), 0);
        // Asked straight after its own GetInt, before the next key is read; one missing key keeps
        // complete false for the rest of the load.
        complete = complete && !store.WasMissing();
        return held(value);
    };
    auto optional = [&](std::string_view suffix) {
        return held(store.GetInt(Key(name, suffix), 0));
    };
    WindowStateRecord loaded{.name = record->name};
    loaded.x = required(".x");
    loaded.y = required(".y");
    loaded.width = required(".wx");
    loaded.height = required(".wy");
    loaded.visible = required(".visible") != 0;
    loaded.visible_super_min = required(".VisibleSuperMin") != 0;
    loaded.size_before_rollup = required(".SizeYBeforeMin");
    loaded.glued = required(".Glued") != 0;
    loaded.glued_move = optional(".GluedStateMove") != 0;
    loaded.glued_resize_x = optional(".GluedStateResizeX") != 0;
    loaded.glued_resize_y = optional(".GluedStateResizeY") != 0;
    loaded.delta_x = optional(".DeltaX");
    loaded.delta_y = optional(".DeltaY");
    if (complete)
        *record = loaded;
}

void SaveWindowState(std::string_view name, SettingsStore& store) {
    const WindowStateRecord* record = FindWindowState(name);
    if (!record)
        return;
    store.SetInt(Key(name, ".x"), record->x);
    store.SetInt(Key(name, ".y"), record->y);
    store.SetInt(Key(name, ".wx"), record->width);
    store.SetInt(Key(name, ".wy"), record->height);
    // Flags are stored as 0 or 1; a load takes any value but 0 as true.
    store.SetInt(Key(name, ".visible"), record->visible);
    store.SetInt(Key(name, ".VisibleSuperMin"), record->visible_super_min);
    store.SetInt(Key(name, ".SizeYBeforeMin"), record->size_before_rollup);
    store.SetInt(Key(name, ".Glued"), record->glued);
    store.SetInt(Key(name, ".GluedStateMove"), record->glued_move);
    store.SetInt(Key(name, ".GluedStateResizeX"), record->glued_resize_x);
    store.SetInt(Key(name, ".GluedStateResizeY"), record->glued_resize_y);
    store.SetInt(Key(name, ".DeltaX"), record->delta_x);
    store.SetInt(Key(name, ".DeltaY"), record->delta_y);
}

void LoadWindowStates(SettingsStore& store) {
    for (const char* name : WINDOW_NAMES)
        LoadWindowState(name, store);
}

void SaveWindowStates(SettingsStore& store) {
    for (const char* name : WINDOW_NAMES)
        SaveWindowState(name, store);
}

} // namespace orvela
