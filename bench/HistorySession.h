#pragma once
// A "save.dat" in the working folder with a history of a given number of
// entries (the newest first, each expression different, as typed ones are),
// a few variables and an expression left in the editor: the session the
// calculator restores at its start.

#include "storage/SettingsStore.h"

#include <string>

namespace orvela {

inline void WriteSessionWithHistory(int entries) {
    SettingsStore store;
    store.SetInt("Game.Options.HistoryNumber", entries);
    for (int i = 0; i < entries; ++i) {
        store.SetString("Game.Options.HistoryList_" + std::to_string(i),
                        std::to_string(i) + "*3+sin(" + std::to_string(i) + ")");
        store.SetString("Game.Options.HistoryVal_" + std::to_string(i),
                        std::to_string(i * 3) + ".5");
    }
    store.SetString("Game.Options.CalcVariable_a", "12.5");
    store.SetString("Game.Options.CalcVariable_v", "3");
    store.SetString("Game.Options.EnterFieldString", "sqrt(2)*pi+1");
    SaveSettingsFile(store);
}

} // namespace orvela
