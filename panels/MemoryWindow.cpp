/*
 * Builds one row of controls for each name in MEMORY_VARIABLES and keeps the fields in step with
 * the host's variables. RefreshFields carries values from the host to the fields; OnControlChanged
 * carries an edited field back through StoreField. m_refreshing separates the two directions, so
 * that filling a field does not count as an edit. A row has the same index in m_rows as its
 * variable has in MEMORY_VARIABLES, and its pointers may be null.
 */
#include "panels/MemoryWindow.h"

#include "engine/NumberFormat.h"
#include "skin/DrawingStyle.h"
#include "storage/SkinConfig.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/ToolkitPlatform.h"

namespace orvela {

namespace {

constexpr const char* LABEL_NODE = "MemoryWindow/VariableColors";
constexpr const char* FIELD_FONT_NODE = "SyntaxAnalizer/FontFunctions";
constexpr const char* SELECTION_FONT_NODE = "SyntaxAnalizer/FontSelect";
// Text margins inside a field: left, top, right, bottom.
constexpr int FIELD_MARGIN_LEFT = 3;
constexpr int FIELD_MARGIN_TOP = 2;
// A label is this much larger than its text, and stands this far from the store button.
constexpr int LABEL_PADDING_WIDTH = 5;
constexpr int LABEL_PADDING_HEIGHT = 2;
constexpr int LABEL_GAP = 2;

std::string FieldNode(std::string_view name) {
    // The result is a lookup key and must match the skin's spelling exactly; "a" gives
    // "MemoryWindow/EnretField_a".
    return "MemoryWindow/EnretField_" + std::string(name);
}

} // namespace

MemoryWindow::MemoryWindow(PanelHost& host) : PanelWindow(host, "MemoryWindow") {}

void MemoryWindow::CreateElements() {
    const int width = SkinInt("MemoryWindow/FieldConfig", "Width", 0);
    const int height = SkinInt("MemoryWindow/FieldConfig", "Height", 0);
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        CreateRow(index, width, height);
    // The new fields all hold "0" until this call brings in the real values.
    RefreshFields();
}

// Label, field, store button on the field's left and insert button on its right.
void MemoryWindow::CreateRow(std::size_t index, int field_width, int field_height) {
    const std::string_view name = MEMORY_VARIABLES[index];
    const std::string node = FieldNode(name);
    const int x = SkinInt(node, "x", 0);
    const int y = SkinInt(node, "y", 0);
    FontSpec font;
    FontSpec selection;
    SkinFont(FIELD_FONT_NODE, font);
    SkinFont(SELECTION_FONT_NODE, selection);
    std::unique_ptr<ClpImage> background =
        PlainPicture(field_width, field_height, font.background_colour);
    background->SetPosition(x, y, FIELD_Z);
    AddSprite(std::move(background));

    // Without a platform the row ends at its background picture and its pointers stay null, which
    // is why the other methods test them.
    Platform* platform = ToolkitPlatform();
    if (platform == nullptr)
        return;
    auto field = std::make_unique<ExpressionEditor>(*platform, *this, Native());
    field->SetFonts(font, selection);
    field->SetMargins(FIELD_MARGIN_LEFT, FIELD_MARGIN_TOP, 0, 0);
    field->Attach(x, y, field_width, field_height, FIELD_Z);
    // The field is not yet in m_rows, so a change reported from here would match no row and could
    // not overwrite the variable with 0.
    field->SetText("0", true, false);
    Row& row = m_rows[index];
    row.field = static_cast<ExpressionEditor*>(AddControl(std::move(field)));

    // The node names run opposite to the places: BT_Right serves the store button on the left of
    // the field, BT_Left the insert button on the right.
    row.store = AddButton(*this, "MemoryWindow/BT_Right");
    row.insert = AddButton(*this, "MemoryWindow/BT_Left");
    if (row.store)
        row.store->SetPosition(x - row.store->Width(), y, FIELD_Z - 1);
    if (row.insert)
        row.insert->SetPosition(x + field_width, y, FIELD_Z - 1);
    // The label ends LABEL_GAP before the store button, or before the field when there is no
    // button. With x = 50 and a button 12 wide its right edge is at 36.
    AddLabel(name, row.store ? x - row.store->Width() - LABEL_GAP : x - LABEL_GAP, y);
}

// "a=" in the label font, right-aligned against the given edge.
void MemoryWindow::AddLabel(std::string_view name, int right, int y) {
    FontSpec font;
    SkinFont(LABEL_NODE, font);
    const std::string text = std::string(name) + "=";
    Surface surface;
    // This tiny surface only serves to measure the text; the second Create gives the label its
    // real size.
    surface.Create(1, 1, font.background_colour);
    SetDrawingFont(font);
    const Size size = surface.MeasureText(text);
    surface.Create(size.width + LABEL_PADDING_WIDTH, size.height + LABEL_PADDING_HEIGHT,
                   font.background_colour);
    // The colour key is the fill colour, so only the letters of the label show over the panel.
    surface.SetColorKey(font.background_colour);
    surface.BeginText();
    // The whole extra width lies on the left: a text 14 wide gets a label of 19 and starts at 5,
    // so it ends at the label's right edge.
    surface.DrawText(text, LABEL_PADDING_WIDTH, 0);
    surface.EndText();
    auto label = std::make_unique<ClpImage>();
    label->AddFrame(surface);
    label->SetPosition(right - surface.Width(), y, FIELD_Z);
    AddSprite(std::move(label));
}

void MemoryWindow::RefreshFields() {
    // Without the flag, a change reported by SetText would store the displayed text back, and that
    // may carry fewer digits than the variable.
    m_refreshing = true;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        ExpressionEditor* field = m_rows[index].field;
        const std::optional<double> value = Host().VariableValue(MEMORY_VARIABLES[index]);
        // A variable unknown to the host leaves its field as it is.
        if (field == nullptr || !value)
            continue;
        const std::string text = FormatFieldNumber(*value, FIELD_WIDTH_CHARACTERS, 10);
        // A field being typed in keeps its text while it still means its value.
        if (field->GetText() != text)
            field->SetText(text, true, false);
    }
    m_refreshing = false;
}

void MemoryWindow::StoreField(int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size()) || !m_rows[index].field)
        return;
    std::string text = m_rows[index].field->GetText();
    if (text.empty())
        text = "0";
    // The host may refuse the text, for instance while it is half typed; the variable then keeps
    // its old value.
    Host().AssignVariable(MEMORY_VARIABLES[index], text);
    // The main expression may use this variable. Calculate does not tell the panels of changes, so
    // it does not rewrite the field being typed in.
    Host().Calculate();
}

void MemoryWindow::OnControlChanged(StageControl* control) {
    if (m_refreshing || control == nullptr)
        return;
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        if (control == m_rows[index].field)
            StoreField(static_cast<int>(index));
}

void MemoryWindow::OnControlClicked(StageControl* control) {
    // A null control would equal the null store pointer of an unfinished row and overwrite that
    // variable.
    if (control == nullptr)
        return;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const Row& row = m_rows[index];
        if (control == row.store) {
            // The field is not written here; the host tells the panels, and OnVariablesChanged
            // refreshes it.
            Host().StoreResultIn(MEMORY_VARIABLES[index]);
            Host().FocusEditor();
            return;
        }
        if (control == row.insert) {
            // The name goes in, not the value, so the expression follows later changes of the
            // variable.
            Host().PutText(MEMORY_VARIABLES[index], false);
            Host().FocusEditor();
            return;
        }
    }
    PanelWindow::OnControlClicked(control);
}

} // namespace orvela
