// The memory panel on a stand-in main window: fields show the eight
// variables, typing stores what compiles, refreshing never stores back, and
// the buttons store the result or insert the name.

#include "panels/MemoryWindow.h"
#include "engine/NumberFormat.h"
#include "storage/SkinConfig.h"
#include "tests/panels/PanelFixture.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/SkinButton.h"

namespace orvela {
namespace {

class MemoryWindowTest : public testing::PanelFixture<MemoryWindow> {
protected:
    // Reads the evaluator's store directly, past the panel; the name must exist there, as the
    // pointer is not checked.
    double Variable(std::string_view name) { return *m_host.calc.Store().FindVariable(name); }
    // Clicks into the field of the row and types.
    void TypeInto(int row, std::string_view text) {
        // The click lands in the middle of the field, behind a short text, so typing appends: "3"
        // after "2*" gives "2*3".
        ClickOn(m_panel->Field(row));
        m_platform.TypeText(text);
    }
    // Selects from the end back to the start, so one DELETE empties the field in a single edit.
    void ClearField(int row) {
        ClickOn(m_panel->Field(row));
        m_platform.KeyPress(KeyCode::END);
        m_platform.KeyPress(KeyCode::HOME, MODIFIER_SHIFT);
        m_platform.KeyPress(KeyCode::DELETE);
    }
};

TEST_F(MemoryWindowTest, FieldsShowTheEightVariablesInTheirOrder) {
    *m_host.calc.Store().FindVariable("x") = 123456789012345.0;
    *m_host.calc.Store().FindVariable("t") = -0.25;
    // Opened after the variables are set, so the fields must read them on opening, without a call
    // of OnVariablesChanged.
    MemoryWindow& panel = Open();
    for (std::size_t row = 0; row < MEMORY_VARIABLES.size(); ++row) {
        SCOPED_TRACE(MEMORY_VARIABLES[row]);
        ASSERT_NE(panel.Field(static_cast<int>(row)), nullptr);
        EXPECT_EQ(panel.Field(static_cast<int>(row))->GetText(),
                  FormatFieldNumber(Variable(MEMORY_VARIABLES[row]), 13, 10));
        // Store button on the field's left edge, insert button on its right edge.
        const ExpressionEditor* field = panel.Field(static_cast<int>(row));
        EXPECT_EQ(panel.StoreButton(static_cast<int>(row))->X() +
                      panel.StoreButton(static_cast<int>(row))->Width(),
                  field->X());
        EXPECT_EQ(panel.InsertButton(static_cast<int>(row))->X(),
                  field->X() + SkinInt("MemoryWindow/FieldConfig", "Width", 0));
    }
    // Fixed texts pin the format itself, which the loop compares only with FormatFieldNumber's own
    // output.
    EXPECT_EQ(panel.Field(1)->GetText(), "1.2345679e+14");
    EXPECT_EQ(panel.Field(7)->GetText(), "-0.25");
}

TEST_F(MemoryWindowTest, TypingStoresWhatCompilesAndAnEmptyFieldStoresZero) {
    MemoryWindow& panel = Open();
    *m_host.calc.Store().FindVariable("b") = 5;
    ClearField(2);
    EXPECT_EQ(Variable("b"), 0.0);
    // "2" compiles and stores 2; with "*" added AssignVariable returns before it runs anything, so
    // 2 stays until "2*3" gives 6.
    TypeInto(2, "2*");
    EXPECT_EQ(Variable("b"), 2.0) << "'2*' does not compile and keeps the value of '2'";
    TypeInto(2, "3");
    EXPECT_EQ(Variable("b"), 6.0);
    EXPECT_EQ(panel.Field(2)->GetText(), "2*3") << "the typed text stays while typing";
    EXPECT_GT(m_host.calculations, 0) << "the main window evaluates again";

    // A field text that is an assignment changes nothing.
    *m_host.calc.Store().FindVariable("x") = 1;
    ClearField(0);
    // Typed key by key: "x" alone gives a the value 1, while the full "x=9" compiles to an
    // assignment, which AssignVariable turns down.
    TypeInto(0, "x=9");
    EXPECT_EQ(Variable("x"), 1.0);
    EXPECT_EQ(Variable("a"), 1.0) << "the value of 'x', typed before '='";
}

TEST_F(MemoryWindowTest, RefreshingShowsRoundedValuesWithoutStoringThem) {
    MemoryWindow& panel = Open();
    *m_host.calc.Store().FindVariable("c") = 1.0 / 3.0;
    // The store was changed behind the panel's back. Rewriting the field must not count as typing,
    // or c would become the rounded decimal; hence the exact comparison below.
    panel.OnVariablesChanged();
    EXPECT_EQ(panel.Field(4)->GetText(), FormatFieldNumber(1.0 / 3.0, 13, 10));
    EXPECT_EQ(Variable("c"), 1.0 / 3.0) << "the rounded text never goes back";
}

TEST_F(MemoryWindowTest, ButtonsStoreTheResultAndInsertTheName) {
    MemoryWindow& panel = Open();
    m_host.result = 42;
    ClickOn(panel.StoreButton(6));
    EXPECT_EQ(Variable("d"), 42.0);
    ClickOn(panel.InsertButton(3));
    EXPECT_EQ(m_host.editor_text, "y");
    // Only the store is recorded: inserting the name goes through the editor text, which adds
    // nothing to calls.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"store d"}));
    m_platform.KeyPress(KeyCode::ENTER);
    EXPECT_TRUE(panel.IsVisibleFlag()) << "Enter does not close the panel";
}

} // namespace
} // namespace orvela
