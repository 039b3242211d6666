/*
 * Moves the session between memory and the settings store, group by group, under fixed key names.
 * Loading fills the session and runs assignments in the evaluator; saving reads the variables back
 * from the evaluator's store. The history is the costly part, so a pair of store generation and
 * history revision records when the store already holds it, and saving then leaves its keys alone.
 * WasMissing speaks of the latest read, so it has to be asked before the next key is fetched.
 */
#include "calculator/SessionStore.h"

#include "engine/OCalc.h"
#include "storage/SettingsStore.h"
#include "storage/SkinConfig.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace orvela {

namespace {

constexpr std::string_view KEY_MINIMIZE_WIDTH = "Game.Options.MinimizeWidth";
// A prefix for several keys: with ".x" it gives "Game.Options.SuperMin.x", and the flag itself is
// under "Game.Options.SuperMin.SuperMin".
constexpr std::string_view KEY_SUPER_MIN = "Game.Options.SuperMin";
constexpr std::string_view KEY_EDITOR_TEXT = "Game.Options.EnterFieldString";
constexpr std::string_view KEY_HISTORY_NUMBER = "Game.Options.HistoryNumber";
// The entry's index is appended to this and to the result prefix, counting from 0: the first entry
// is "HistoryList_0" with "HistoryVal_0".
constexpr std::string_view KEY_HISTORY_EXPRESSION = "Game.Options.HistoryList_";
constexpr std::string_view KEY_HISTORY_RESULT = "Game.Options.HistoryVal_";
constexpr std::string_view KEY_VARIABLE = "Game.Options.CalcVariable_";
constexpr std::string_view KEY_INDICATOR_FONT = "Game.Options.IndicatorFontName";
constexpr std::string_view KEY_MENU_FONT = "Game.Options.MenuFontName";
constexpr std::string_view KEY_RECENT_FUNCTIONS = "Game.Options.First10Functions";
constexpr std::string_view KEY_RECENT_CONSTANTS = "Game.Options.First10Const";
// The variable in which every good result is kept.
constexpr std::string_view LAST_RESULT_VARIABLE = "v";

std::string Key(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

std::string SuperMinKey(std::string_view suffix) {
    return Key(KEY_SUPER_MIN, suffix);
}

// The defaults repeat the initial values in CalculatorSession, so an empty store gives the same
// options as a fresh session. Any number other than 0 reads as true.
void LoadOptions(SettingsStore& store, CalculatorSession& session) {
    session.minimize_width = store.GetInt(KEY_MINIMIZE_WIDTH, 2);
    session.super_min = store.GetInt(SuperMinKey(".SuperMin"), 0) != 0;
    session.always_top = store.GetInt(SuperMinKey(".AlwaysTop"), 0) != 0;
    session.hide_tooltips = store.GetInt(SuperMinKey(".bHideToolTips"), 0) != 0;
    session.bar_x = store.GetInt(SuperMinKey(".x"), -1);
    session.bar_y = store.GetInt(SuperMinKey(".y"), -1);
    session.bar_width = store.GetInt(SuperMinKey(".wx"), -1);
    session.bar_height = store.GetInt(SuperMinKey(".wy"), -1);
}

// Reads entries until the count is reached or both keys of an entry are missing. With a count of 5
// and only entries 0 to 2 stored, index 3 ends the loop: three rows are kept and the history is
// marked incomplete.
void LoadHistory(SettingsStore& store, CalculatorSession& session) {
    std::vector<HistoryEntry> entries;
    const int count = store.GetInt(KEY_HISTORY_NUMBER, 0);
    // Without a stored count the history is empty and also incomplete, so the next save writes the
    // count.
    bool complete = !store.WasMissing();
    for (int index = 0; index < count; ++index) {
        const std::string number = std::to_string(index);
        // A damaged count larger than the stored entries ends at the first gap
        // instead of filling memory with empty rows.
        const std::string expression = store.GetString(Key(KEY_HISTORY_EXPRESSION, number), "");
        // Kept in a variable because the read of the result below replaces the answer of
        // WasMissing.
        const bool missing = store.WasMissing();
        const std::string result = store.GetString(Key(KEY_HISTORY_RESULT, number), "");
        // One missing key of the two is enough to make the history incomplete, yet the entry is
        // kept, with an empty text in place of the missing one.
        complete = complete && !missing && !store.WasMissing();
        if (missing && store.WasMissing())
            break;
        entries.push_back({expression, result});
    }
    // Has to come before the revision is read below, which must be that of the list just
    // installed.
    session.history = HistoryList(std::move(entries));
    // Only a history read back whole is one the store holds as SaveSession
    // would write it; any gap has the next save write every key.
    session.stored_history =
        complete ? StoredHistory{store.Generation(), session.history.Revision()} : StoredHistory{};
}

// Writes the count and every entry, unless generation and revision both match what was last
// recorded. Either one differing brings a full write.
void SaveHistory(SettingsStore& store, CalculatorSession& session) {
    const StoredHistory now{store.Generation(), session.history.Revision()};
    if (session.stored_history == now)
        return;
    const std::vector<HistoryEntry>& entries = session.history.Entries();
    // Keys beyond the count are not removed. When a history shrinks from 5 entries to 3, those of
    // entries 3 and 4 may stay in the store, but loading stops at the count.
    store.SetInt(KEY_HISTORY_NUMBER, static_cast<int>(entries.size()));
    // Two keys per entry, built in place: a long history costs no allocation per key.
    std::string expression_key(KEY_HISTORY_EXPRESSION);
    std::string result_key(KEY_HISTORY_RESULT);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string number = std::to_string(index);
        // Cuts the key back to its prefix, dropping the previous number; otherwise 10 after 9
        // would give "HistoryList_910".
        expression_key.resize(KEY_HISTORY_EXPRESSION.size());
        store.SetString(expression_key.append(number), entries[index].expression);
        result_key.resize(KEY_HISTORY_RESULT.size());
        store.SetString(result_key.append(number), entries[index].result);
    }
    // Recorded only after the last key is set, so that the next save can skip an unchanged
    // history.
    session.stored_history = now;
}

void LoadFontNames(SettingsStore& store, SkinConfig& skin, CalculatorSession& session) {
    session.indicator_font_file = store.GetString(KEY_INDICATOR_FONT, "number0.clp");
    bool missing = store.WasMissing();
    session.menu_font_name = store.GetString(KEY_MENU_FONT, "SIMPLE");
    missing = missing || store.WasMissing();
    // One missing name sends both to the skin. The names read so far serve as the fallbacks, so a
    // stored one survives only where the skin has none to offer.
    if (missing) {
        session.indicator_font_file =
            skin.GetString("Calculator/Numbers1", "ClpFileName", session.indicator_font_file);
        session.menu_font_name =
            skin.GetString("Calculator/Numbers1", "MenuFontName", session.menu_font_name);
    }
}

// Every assignment that runs also stores its value in v, so v itself is
// assigned last and comes back as it was saved.
void LoadVariables(SettingsStore& store, OCalc& calc, const std::vector<std::string>& names) {
    // The names a, v, b are assigned as a, b, v. In the given order, v would end up with the value
    // of b.
    std::vector<std::string> ordered;
    for (const std::string& name : names)
        if (name != LAST_RESULT_VARIABLE)
            ordered.push_back(name);
    // Added only when the caller listed it; otherwise v keeps the value of the last assignment
    // that ran.
    if (std::find(names.begin(), names.end(), LAST_RESULT_VARIABLE) != names.end())
        ordered.emplace_back(LAST_RESULT_VARIABLE);
    for (const std::string& name : ordered) {
        const std::string value = store.GetString(Key(KEY_VARIABLE, name), "");
        // The evaluator's own assignment stores the value; a text it cannot
        // read leaves the variable alone.
        if (calc.Compile(name + " = " + value + " ") == 0)
            calc.Run();
    }
}

// Makes sure that a list of recent names has at least one entry after loading; a list that is not
// empty comes back unchanged.
std::vector<std::string> ListOrDefault(std::vector<std::string> list, const char* first) {
    if (list.empty())
        list.emplace_back(first);
    return list;
}

} // namespace

// Prints in fixed notation, which LoadVariables later puts behind "name = ". The longest text has
// a sign, 309 digits, the point and 50 decimals, 361 characters in all, so it fits the buffer with
// its terminator. A finite value takes at least 52 characters, so the width of 25 pads only
// infinities and NaN.
std::string PrintVariableValue(double value) {
    // 25 wide, 50 decimals: the largest double needs 309 digits before the point.
    char text[400];
    std::snprintf(text, sizeof text, "%25.50f", value);
    return text;
}

// Replaces the session's saved fields and, through LoadVariables, also changes the evaluator,
// whose variables are not part of the session.
void LoadSession(SettingsStore& store, OCalc& calc, const std::vector<std::string>& variable_names,
                 SkinConfig& skin, CalculatorSession& session) {
    LoadOptions(store, session);
    session.editor_text = store.GetString(KEY_EDITOR_TEXT, "");
    LoadHistory(store, session);
    LoadFontNames(store, skin, session);
    LoadVariables(store, calc, variable_names);
    session.recent_functions = ListOrDefault(store.LoadStringList(KEY_RECENT_FUNCTIONS), "sqrt");
    session.recent_constants = ListOrDefault(store.LoadStringList(KEY_RECENT_CONSTANTS), "pi");
}

// Leaves the session as it is, apart from the record of the stored history. The option keys must
// match those in LoadOptions, or a setting comes back as its default.
void SaveSession(SettingsStore& store, OCalc& calc, const std::vector<std::string>& variable_names,
                 CalculatorSession& session) {
    store.SetInt(KEY_MINIMIZE_WIDTH, session.minimize_width);
    store.SetInt(SuperMinKey(".AlwaysTop"), session.always_top ? 1 : 0);
    store.SetInt(SuperMinKey(".bHideToolTips"), session.hide_tooltips ? 1 : 0);
    store.SetInt(SuperMinKey(".SuperMin"), session.super_min ? 1 : 0);
    store.SetInt(SuperMinKey(".x"), session.bar_x);
    store.SetInt(SuperMinKey(".y"), session.bar_y);
    store.SetInt(SuperMinKey(".wx"), session.bar_width);
    store.SetInt(SuperMinKey(".wy"), session.bar_height);
    store.SetString(KEY_EDITOR_TEXT, session.editor_text);
    SaveHistory(store, session);
    // Read from the store directly: evaluating a name would overwrite v.
    for (const std::string& name : variable_names) {
        // A listed name that the evaluator does not know is saved as zero, so every listed
        // variable has a key to load from.
        const double* value = calc.Store().FindVariable(name);
        store.SetString(Key(KEY_VARIABLE, name), PrintVariableValue(value ? *value : 0.0));
    }
    store.SetString(KEY_INDICATOR_FONT, session.indicator_font_file);
    store.SetString(KEY_MENU_FONT, session.menu_font_name);
    store.SaveStringList(KEY_RECENT_FUNCTIONS, session.recent_functions);
    store.SaveStringList(KEY_RECENT_CONSTANTS, session.recent_constants);
}

} // namespace orvela
