#pragma once
// What the main window remembers from one run to the next: its options, the
// bar's rectangle, the typed expression, the history, the variables, the recent
// function and constant names and the indicator font. It reads and writes the
// settings store only; the variables go through the evaluator as text, and
// writing "save.dat" is the caller's job.

#include "panels/HistoryList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class OCalc;
class SettingsStore;
class SkinConfig;

// Widths of the super-minimised bar, by the "Minimize Size" choice.
enum class MinimizeWidth : int { OnlyHeight = 0, Narrow = 1, Medium = 2, Wide = 3 };

// Which history a settings store holds under the history keys: the store's
// generation and the history's revision when they were put there (0 for none).
struct StoredHistory {
    std::uint64_t store_generation = 0;
    std::uint64_t history_revision = 0;
    bool operator==(const StoredHistory&) const = default;
};

struct CalculatorSession {
    int minimize_width = static_cast<int>(MinimizeWidth::Medium);
    bool super_min = false;
    bool always_top = false;
    bool hide_tooltips = false;
    // Left, top, width and height of the bar; -1 until it was laid out once.
    int bar_x = -1;
    int bar_y = -1;
    int bar_width = -1;
    int bar_height = -1;
    std::string editor_text;
    // Newest first.
    HistoryList history;
    std::string indicator_font_file = "number0.clp";
    std::string menu_font_name = "SIMPLE";
    std::vector<std::string> recent_functions;
    std::vector<std::string> recent_constants;
    // Not saved: lets SaveSession skip a long history the store holds already.
    StoredHistory stored_history;
};

// Reads every key of the session from the store. The variables are assigned
// in the evaluator by evaluating "name = value"; values it cannot read leave
// the variable as it was. Missing font names are taken from the skin's
// "Numbers1" node (both of them when either is missing).
void LoadSession(SettingsStore& store, OCalc& calc, const std::vector<std::string>& variable_names,
                 SkinConfig& skin, CalculatorSession& session);

// Writes every key of the session into the store, each variable as its value
// printed with 50 digits after the point. The history's keys are written only
// when the store does not hold this very history already (as loaded, or as
// saved before); the session records what the store then holds.
void SaveSession(SettingsStore& store, OCalc& calc, const std::vector<std::string>& variable_names,
                 CalculatorSession& session);

// The value of a variable as the session stores it ("%25.50f").
std::string PrintVariableValue(double value);

} // namespace orvela
