// The session keys of the main window: defaults, the font-name reset rule,
// a shrunken history, and variables printed with 50 decimals.

#include "calculator/SessionStore.h"
#include "engine/OCalc.h"
#include "storage/SettingsStore.h"
#include "storage/SkinConfig.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvela {
namespace {

// Passed to both saving and loading; each name ends a key such as Game.Options.CalcVariable_y. The
// place of "v" before "y" and "a" matters to the last test: if loading ran an expression for each
// variable and every run left its result in v, the later names would overwrite the value just
// restored.
const std::vector<std::string> VARIABLES = {"x", "v", "y", "a"};

// GoogleTest builds a new fixture for each test, so store and calculator start fresh. Within one
// test they are shared: Load() fills a new session but writes the stored variables into the same
// m_calc, which is why tests that must prove a value came from the store load into a separate
// OCalc.
class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_skin.LoadFromText(
            R"(<Calculator><Numbers1 MenuFontName="Segments" ClpFileName="digits7.clp"/></Calculator>)"));
    }
    CalculatorSession Load() {
        CalculatorSession session;
        LoadSession(m_store, m_calc, VARIABLES, m_skin, session);
        return session;
    }
    // Reads a variable by running its name as an expression. EXPECT is used because ASSERT needs a
    // function returning void.
    double Value(const std::string& name) {
        EXPECT_EQ(m_calc.Compile(name), 0);
        return m_calc.Run();
    }

    SettingsStore m_store;
    SkinConfig m_skin;
    OCalc m_calc;
};

TEST_F(SessionStoreTest, EmptyStoreGivesTheDefaults) {
    const CalculatorSession session = Load();
    EXPECT_EQ(session.minimize_width, 2);
    EXPECT_FALSE(session.super_min);
    EXPECT_FALSE(session.always_top);
    EXPECT_FALSE(session.hide_tooltips);
    EXPECT_EQ(session.bar_x, -1);
    EXPECT_EQ(session.bar_height, -1);
    EXPECT_EQ(session.editor_text, "");
    EXPECT_TRUE(session.history.Empty());
    // With nothing stored, the recent lists are not empty but start with one entry each.
    EXPECT_EQ(session.recent_functions, std::vector<std::string>{"sqrt"});
    EXPECT_EQ(session.recent_constants, std::vector<std::string>{"pi"});
    // Missing font names come from the skin's first indicator font.
    EXPECT_EQ(session.indicator_font_file, "digits7.clp");
    EXPECT_EQ(session.menu_font_name, "Segments");
}

// Each value set here differs from its default, so a key that was not saved or not loaded shows up
// as a mismatch.
TEST_F(SessionStoreTest, RoundTripsEveryKey) {
    CalculatorSession session;
    session.minimize_width = 3;
    session.super_min = true;
    session.always_top = true;
    session.hide_tooltips = true;
    session.bar_x = 10;
    session.bar_y = 20;
    session.bar_width = 240;
    session.bar_height = 32;
    session.editor_text = "sin(x) + \"q\"";
    session.history = HistoryList({{"2+3", "5"}, {"1+1", "2"}});
    session.indicator_font_file = "number1.clp";
    session.menu_font_name = "Dots";
    session.recent_functions = {"cos", "sin"};
    session.recent_constants = {"e"};
    ASSERT_EQ(m_calc.Compile("x = 2.5"), 0);
    m_calc.Run();
    SaveSession(m_store, m_calc, VARIABLES, session);
    EXPECT_EQ(m_store.GetInt("Game.Options.SuperMin.AlwaysTop", 0), 1);
    EXPECT_EQ(m_store.GetString("Game.Options.HistoryList_1", ""), "1+1");

    // m_calc already holds x = 2.5; a new calculator can only get it from the store.
    OCalc fresh;
    CalculatorSession loaded;
    LoadSession(m_store, fresh, VARIABLES, m_skin, loaded);
    EXPECT_EQ(loaded.minimize_width, 3);
    EXPECT_TRUE(loaded.super_min && loaded.always_top && loaded.hide_tooltips);
    EXPECT_EQ(loaded.bar_x, 10);
    EXPECT_EQ(loaded.bar_width, 240);
    EXPECT_EQ(loaded.editor_text, session.editor_text);
    EXPECT_EQ(loaded.history, session.history);
    EXPECT_EQ(loaded.indicator_font_file, "number1.clp");
    EXPECT_EQ(loaded.menu_font_name, "Dots");
    EXPECT_EQ(loaded.recent_functions, session.recent_functions);
    EXPECT_EQ(loaded.recent_constants, session.recent_constants);
    ASSERT_EQ(fresh.Compile("x"), 0);
    EXPECT_DOUBLE_EQ(fresh.Run(), 2.5);
}

TEST_F(SessionStoreTest, ShrunkenHistoryKeepsOnlyItsCount) {
    CalculatorSession session;
    // Add puts the newest entry in front, so counting down from 4 leaves entry "0" at index 0 and
    // "4" at index 4.
    for (int index = 4; index >= 0; --index)
        session.history.Add({std::to_string(index), std::to_string(index)});
    SaveSession(m_store, m_calc, VARIABLES, session);
    // Deleting from the back keeps the remaining indexes valid; "0" and "1" are left.
    session.history.Delete(4);
    session.history.Delete(3);
    session.history.Delete(2);
    SaveSession(m_store, m_calc, VARIABLES, session);
    // The surplus keys stay behind, and loading ignores them because the stored count is now 2.
    EXPECT_EQ(m_store.GetString("Game.Options.HistoryList_4", ""), "4");
    EXPECT_EQ(Load().history, HistoryList({{"0", "0"}, {"1", "1"}}));
}

// A saved session skips the history keys while the store holds that very
// history; any change to the history or to the store as a whole stores it again.
TEST_F(SessionStoreTest, HistoryIsStoredAgainWhenItOrTheStoreChanged) {
    struct Case {
        const char* change;
        std::function<void(CalculatorSession&, SettingsStore&)> apply;
    };
    // Three entries, so that the replacement list of three below catches a check that compares
    // only the counts.
    const HistoryList saved({{"3", "3"}, {"2", "2"}, {"1", "1"}});
    const std::vector<Case> cases = {
        {"an entry added",
         [](CalculatorSession& s, SettingsStore&) {
             s.history.Add({"4", "4"});
         }},
        {"an entry deleted", [](CalculatorSession& s, SettingsStore&) { s.history.Delete(0); }},
        {"the history cleared", [](CalculatorSession& s, SettingsStore&) { s.history.Clear(); }},
        {"another list of the same length",
         [](CalculatorSession& s, SettingsStore&) {
             s.history = HistoryList({{"7", "7"}, {"8", "8"}, {"9", "9"}});
         }},
        {"the list moved away",
         [](CalculatorSession& s, SettingsStore&) { HistoryList taken = std::move(s.history); }},
        {"the store cleared", [](CalculatorSession&, SettingsStore& store) { store.Clear(); }},
        {"the store read again",
         [](CalculatorSession&, SettingsStore& store) { store.LoadFromText("Game = {\n}\n"); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.change);
        m_store.Clear();
        CalculatorSession first;
        first.history = saved;
        SaveSession(m_store, m_calc, VARIABLES, first);
        // The session comes from loading, as after a restart, so the history was read from the
        // store rather than built by hand.
        CalculatorSession session = Load();
        ASSERT_EQ(session.history, saved);
        row.apply(session, m_store);
        // Taken after the change, so it holds for every row: a cleared store leaves the three
        // entries in the session and they must be written again, while a list that was moved from
        // must be stored as whatever it now contains.
        const HistoryList expected = session.history;
        SaveSession(m_store, m_calc, VARIABLES, session);
        EXPECT_EQ(Load().history, expected);
    }
    // Unchanged, the keys are left as they are: a long history costs nothing to save again.
    m_store.Clear();
    CalculatorSession first;
    first.history = saved;
    SaveSession(m_store, m_calc, VARIABLES, first);
    CalculatorSession session = Load();
    // A marker planted behind the session's back: a save that rewrote the history would put "3"
    // here again. Setting a single key does not count as changing the store as a whole.
    m_store.SetString("Game.Options.HistoryList_0", "untouched");
    SaveSession(m_store, m_calc, VARIABLES, session);
    EXPECT_EQ(m_store.GetString("Game.Options.HistoryList_0", ""), "untouched");
}

TEST_F(SessionStoreTest, DamagedHistoryCountStopsAtTheFirstMissingEntry) {
    // The number fits an int, so it is read as a valid count; loading must stop at index 1, where
    // no entry exists, instead of relying on it.
    m_store.SetInt("Game.Options.HistoryNumber", 2000000000);
    m_store.SetString("Game.Options.HistoryList_0", "1+1");
    m_store.SetString("Game.Options.HistoryVal_0", "2");
    CalculatorSession session = Load();
    EXPECT_EQ(session.history.Count(), 1);
    // The next save mends the count.
    SaveSession(m_store, m_calc, VARIABLES, session);
    // Although this history was just loaded, the store does not match it, so the save may not skip
    // the history keys.
    EXPECT_EQ(m_store.GetInt("Game.Options.HistoryNumber", 0), 1);
}

TEST_F(SessionStoreTest, MissingMenuFontNameResetsBothNames) {
    // Only one name of the pair is stored. It is dropped as well, so that both names come from the
    // skin together.
    m_store.SetString("Game.Options.IndicatorFontName", "number2.clp");
    const CalculatorSession session = Load();
    EXPECT_EQ(session.indicator_font_file, "digits7.clp");
    EXPECT_EQ(session.menu_font_name, "Segments");
}

TEST_F(SessionStoreTest, VariablesArePrintedWithFiftyDecimals) {
    // The value 7 in the second field means the stored text was refused and the variable kept what
    // it had before Load().
    struct Case {
        const char* stored;
        double restored;
    };
    // The first nonzero digit is the 60th decimal, so fifty decimals print only zeros and the
    // value is lost on saving.
    ASSERT_EQ(m_calc.Compile("y = 1e-60"), 0);
    m_calc.Run();
    CalculatorSession session;
    SaveSession(m_store, m_calc, VARIABLES, session);
    EXPECT_EQ(m_store.GetString("Game.Options.CalcVariable_y", ""), "0." + std::string(50, '0'));
    // Fifty decimals in all: the 5 and 49 zeros.
    EXPECT_EQ(PrintVariableValue(2.5), "2.5" + std::string(49, '0'));
    // Unreadable values leave the variable at its value before loading.
    for (const Case& row : {Case{"2.5", 2.5}, Case{"inf", 7.0}, Case{"", 7.0}, Case{"1+", 7.0}}) {
        SCOPED_TRACE(row.stored);
        // Set again for each row, because the row with "2.5" leaves that value behind. "1+" must
        // be refused whole, not read as 1.
        ASSERT_EQ(m_calc.Compile("a = 7"), 0);
        m_calc.Run();
        m_store.SetString("Game.Options.CalcVariable_a", row.stored);
        Load();
        EXPECT_DOUBLE_EQ(Value("a"), row.restored);
    }
}

TEST_F(SessionStoreTest, LastResultVariableSurvivesARestartAsItWas) {
    ASSERT_EQ(m_calc.Compile("x = 3"), 0);
    m_calc.Run();
    ASSERT_EQ(m_calc.Compile("a = 4"), 0);
    m_calc.Run();
    // Assigned last, so 42 is also the latest result when the session is saved.
    ASSERT_EQ(m_calc.Compile("v = 42"), 0);
    m_calc.Run();
    CalculatorSession session;
    SaveSession(m_store, m_calc, VARIABLES, session);
    // Looked up directly in the calculator's store, since Value() would run an expression and
    // could disturb what is being checked.
    EXPECT_DOUBLE_EQ(*m_calc.Store().FindVariable("v"), 42) << "saving reads without evaluating";

    OCalc fresh;
    CalculatorSession loaded;
    LoadSession(m_store, fresh, VARIABLES, m_skin, loaded);
    EXPECT_DOUBLE_EQ(*fresh.Store().FindVariable("v"), 42);
    EXPECT_DOUBLE_EQ(*fresh.Store().FindVariable("a"), 4);
    EXPECT_DOUBLE_EQ(*fresh.Store().FindVariable("x"), 3);
}

} // namespace
} // namespace orvela
