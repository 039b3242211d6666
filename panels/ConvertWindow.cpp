/*
 * Converts a number between two units of one category, in either direction. Each side keeps a
 * value beside its text field. Typing arrives in OnControlChanged, which reads the field into that
 * value and lets ConvertInto fill the other side without notifying, so the two fields do not keep
 * triggering each other. Choosing a category or unit and pasting a result end in ConvertInto as
 * well. Labels and arrows open menus whose command numbers OnMenuCommand turns back into a list
 * and an index. Without a toolkit platform there are no fields, but the sides still convert.
 */
#include "panels/ConvertWindow.h"

#include "skin/DrawingStyle.h"
#include "storage/InstallLayout.h"
#include "storage/SkinConfig.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/MenuTracker.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/SkinnedMenu.h"
#include "toolkit/ToolkitPlatform.h"

#include <algorithm>
#include <utility>

namespace orvela {

namespace {

// Indexed by Selector, like COMMAND_BASES below, so both must keep the order category, from, to.
constexpr std::array<const char*, ConvertWindow::SELECTOR_COUNT> ARROW_NODES = {
    "ConvertWindow/BT_ARROW_Contexst", "ConvertWindow/BT_ARROW_From", "ConvertWindow/BT_ARROW_To"};
constexpr std::array<int, ConvertWindow::SELECTOR_COUNT> COMMAND_BASES = {
    ConvertWindow::CATEGORY_COMMAND, ConvertWindow::FROM_UNIT_COMMAND,
    ConvertWindow::TO_UNIT_COMMAND};
constexpr const char* LABEL_FONT_NODE = "ConvertWindow/FontComboBox";
constexpr const char* FIELD_FONT_NODE = "ConvertWindow/FontSelect";
constexpr const char* SELECTION_FONT_NODE = "SyntaxAnalizer/FontSelect";
constexpr const char* MENU_BACKGROUND_NODE = "Menu/Backround";
constexpr const char* MENU_CHECK_BOX_NODE = "Calculator/MenuIcon/CheckBox";
constexpr int WHITE = 0xFFFFFF;
// Text margins inside a field, clear of a frame on its picture: left, top,
// right, bottom. The top margin centres a 9-point line in a field 22 high.
constexpr int FIELD_MARGIN_LEFT = 4;
constexpr int FIELD_MARGIN_TOP = 4;
constexpr int FIELD_MARGIN_RIGHT = 3;
constexpr int FIELD_MARGIN_BOTTOM = 2;

ConvertWindow::Side Other(ConvertWindow::Side side) {
    return side == ConvertWindow::FROM ? ConvertWindow::TO : ConvertWindow::FROM;
}

// The main window loads the menus' pictures at its first menu; a popup of this
// panel opened before that looks the same all the same.
void LoadMenuPicturesIfMissing() {
    // A picture that is already set is kept, so repeated popups do not load it again.
    if (MenuBackgroundPicture() == nullptr)
        SetMenuBackgroundPicture(SkinElement(MENU_BACKGROUND_NODE, nullptr, false));
    if (MenuCheckBoxPicture() == nullptr && ProgramConfig.IsLoaded()) {
        const std::string file = Installation().DataFile(
            ProgramConfig.GetString(MENU_CHECK_BOX_NODE, "ClpFileName", ""));
        // If the file is unnamed or does not load, nothing is set, and the next popup tries again.
        auto picture = std::make_unique<ClpImage>();
        if (!file.empty() && picture->Load(file))
            SetMenuCheckBoxPicture(std::move(picture));
    }
}

} // namespace

ConvertWindow::ConvertWindow(PanelHost& host) : PanelWindow(host, "ConvertWindow") {
    // The same second unit that SelectCategory gives this side.
    m_sides[TO].unit = 1;
}

// SelectCategory checks an index before storing it, so the lookup here needs no range test.
const UnitCategory& ConvertWindow::Category() const {
    return UnitCategories()[static_cast<std::size_t>(m_category)];
}

// --- Elements ---------------------------------------------------------------

void ConvertWindow::CreateElements() {
    for (std::size_t index = 0; index < ARROW_NODES.size(); ++index)
        m_arrows[index] = AddButton(*this, ARROW_NODES[index]);
    // Every label's left edge is its arrow's x minus the category label's width.
    const int size = SkinInt(ARROW_NODES[CATEGORY], "size", 0);
    CreateLabel(CATEGORY, size, size, CATEGORY_LABEL_HEIGHT);
    CreateLabel(FROM_UNIT, size, UNIT_LABEL_WIDTH, UNIT_LABEL_HEIGHT);
    CreateLabel(TO_UNIT, size, UNIT_LABEL_WIDTH, UNIT_LABEL_HEIGHT);
    CreateSide(FROM, "ConvertWindow/EnterFieldFrom", "ConvertWindow/BtArrowPasteFrom",
               "ConvertWindow/BtArrowCopyFrom", "ConvertWindow/BT_QUEST_From");
    CreateSide(TO, "ConvertWindow/EnterFieldTo", "ConvertWindow/BtArrowPasteTo",
               "ConvertWindow/BtArrowCopyTo", "ConvertWindow/BT_QUEST_To");
    // Both sides have to exist by now: this moves their buttons, and the first conversion below
    // writes into the TO field.
    HideQuestButtons();
    // The panel opens at 1 meter = 3.2808399 feet.
    SetFieldText(FROM, "1", true);
}

// A white picture of the label's size at its arrow's y and z, `size` left of the arrow.
void ConvertWindow::CreateLabel(Selector selector, int size, int width, int height) {
    const char* arrow = ARROW_NODES[selector];
    std::unique_ptr<ClpImage> label = PlainPicture(width, height, WHITE);
    label->SetPosition(SkinCoord(arrow, "x", this) - size, SkinCoord(arrow, "y", this),
                       SkinCoord(arrow, "z", nullptr));
    // The window takes over the picture and m_labels keeps a plain pointer to it. It is stored
    // before DrawLabel, which finds the label through that array.
    m_labels[selector] = AddSprite(std::move(label));
    DrawLabel(selector);
}

void ConvertWindow::DrawLabel(Selector selector) {
    ClpImage* label = m_labels[selector];
    Surface* surface = label ? label->Frame(0) : nullptr;
    if (surface == nullptr)
        return;
    FontSpec font;
    SkinFont(LABEL_FONT_NODE, font);
    // The old name is painted over first; otherwise its end would show behind a shorter new one.
    surface->FillRect(surface->Bounds(), WHITE);
    SetDrawingFont(font);
    surface->BeginText();
    surface->DrawText(LabelText(selector), LABEL_TEXT_X, LABEL_TEXT_Y);
    surface->EndText();
    // The pixels have changed but the position has not, so the redraw is asked for explicitly.
    label->Redraw().force_redraw = true;
}

// The field over its background picture, and the buttons that go with it.
void ConvertWindow::CreateSide(Side side, const char* field_node, const char* paste_node,
                               const char* copy_node, const char* quest_node) {
    FieldSide& entry = m_sides[side];
    entry.area = Rect::FromSize(SkinCoord(field_node, "x", this), SkinCoord(field_node, "y", this),
                                SkinInt(field_node, "width", 0), SkinInt(field_node, "height", 0));
    const int z = SkinInt(field_node, "z", 0);
    FontSpec font;
    FontSpec selection;
    SkinFont(FIELD_FONT_NODE, font);
    SkinFont(SELECTION_FONT_NODE, selection);
    // The skin may give the field a framed picture; else it is a plain white one.
    std::unique_ptr<ClpImage> background;
    if (!SkinString(field_node, "ClpFileName", "").empty())
        background = SkinElement(field_node, this, false);
    // Tested again instead of using an else, so that a named picture that gives no element also
    // ends up as the plain one. Only the plain picture is placed here, at the field's own corner
    // and z.
    if (!background) {
        background = PlainPicture(entry.area.Width(), entry.area.Height(), WHITE);
        background->SetPosition(entry.area.left, entry.area.top, z);
    }
    AddSprite(std::move(background));
    if (Platform* platform = ToolkitPlatform()) {
        auto field = std::make_unique<ExpressionEditor>(*platform, *this, Native());
        field->SetFonts(font, selection);
        field->SetMargins(FIELD_MARGIN_LEFT, FIELD_MARGIN_TOP, FIELD_MARGIN_RIGHT,
                          FIELD_MARGIN_BOTTOM);
        field->Attach(entry.area.left, entry.area.top, entry.area.Width(), entry.area.Height(), z);
        // AddControl takes ownership and hands back the control; the cast is valid because the
        // object passed in is an ExpressionEditor. Without a platform entry.field is left unset,
        // which the other methods test for.
        entry.field = static_cast<ExpressionEditor*>(AddControl(std::move(field)));
    }
    entry.paste = AddButton(*this, paste_node);
    entry.copy = AddButton(*this, copy_node);
    entry.quest = AddButton(*this, quest_node);
}

std::string ConvertWindow::LabelText(Selector selector) const {
    if (selector == CATEGORY)
        return std::string(Category().name);
    const int unit = m_sides[selector == FROM_UNIT ? FROM : TO].unit;
    // A category with a single unit has no unit 1 for the TO side; its label is then empty instead
    // of reading past the list.
    return Category().IsUnit(unit)
               ? std::string(Category().units[static_cast<std::size_t>(unit)].name)
               : std::string();
}

// The two buttons have no use and are kept out of view.
void ConvertWindow::HideQuestButtons() {
    // Only y changes. This runs after creation and again after each conversion, so the buttons
    // stay away even if something moved them in between.
    for (const FieldSide& entry : m_sides)
        if (entry.quest)
            entry.quest->SetPosition(entry.quest->X(), OUT_OF_VIEW_Y, entry.quest->Z());
}

// --- Conversion -------------------------------------------------------------

void ConvertWindow::ConvertFromToTo() {
    ConvertInto(FROM, TO);
}

void ConvertWindow::ConvertToToFrom() {
    ConvertInto(TO, FROM);
}

// Works on the value behind the source field, not on its shown text, so a
// rounded result is never converted again.
void ConvertWindow::ConvertInto(Side source, Side target) {
    const FieldSide& from = m_sides[source];
    FieldSide& to = m_sides[target];
    // With equal units the text is copied as it stands, so a typed "1.50" appears as "1.50" on the
    // other side and is not reformatted. Only without a field is the text made from the value.
    if (from.unit == to.unit) {
        to.value = from.value;
        SetFieldText(target,
                     from.field ? from.field->GetText() : FieldText(from.value, CONVERTED_WIDTH),
                     false);
    } else {
        // With a field on the target side, the full result stays in its value while the field
        // shows it cut to CONVERTED_WIDTH. A later conversion the other way starts from that
        // value.
        to.value = Convert(Category(), from.value, from.unit, to.unit);
        SetFieldText(target, FieldText(to.value, CONVERTED_WIDTH), false);
    }
    HideQuestButtons();
}

// With notify the panel hears of the change as of typing, which converts.
void ConvertWindow::SetFieldText(Side side, const std::string& text, bool notify) {
    FieldSide& entry = m_sides[side];
    if (entry.field) {
        // With notify the value is read back from the field in OnControlChanged. Without it the
        // caller has to set the value itself, as ConvertInto does before calling.
        entry.field->SetText(text, true, notify);
        return;
    }
    // Without a platform there is no field; the value still converts.
    entry.value = ReadFieldNumber(text);
    // Does by hand what OnControlChanged does when a field exists.
    if (notify)
        ConvertInto(side, Other(side));
}

void ConvertWindow::OnControlChanged(StageControl* control) {
    for (Side side : {FROM, TO}) {
        FieldSide& entry = m_sides[side];
        // The null test keeps a null control from matching a side that has no field.
        if (control != nullptr && control == entry.field) {
            entry.value = ReadFieldNumber(entry.field->GetText());
            ConvertInto(side, Other(side));
            return;
        }
    }
    PanelWindow::OnControlChanged(control);
}

// --- Selections -------------------------------------------------------------

void ConvertWindow::SelectCategory(int index) {
    // An index outside the list changes nothing, so the current category and its values stay.
    if (index < 0 || index >= static_cast<int>(UnitCategories().size()))
        return;
    m_category = index;
    // Units are indices into the category's list, so the old ones mean nothing in a new category.
    // They are reset before the labels are drawn and the "1" is converted, since both read them.
    m_sides[FROM].unit = 0;
    m_sides[TO].unit = 1;
    for (Selector selector : {CATEGORY, FROM_UNIT, TO_UNIT})
        DrawLabel(selector);
    SetFieldText(FROM, "1", true);
}

void ConvertWindow::SelectFromUnit(int index) {
    if (!Category().IsUnit(index))
        return;
    m_sides[FROM].unit = index;
    DrawLabel(FROM_UNIT);
    // The other side's value is held and the side whose unit changed is recomputed. With 1 meter =
    // 3.2808399 feet shown, choosing feet here makes the units equal, and FROM takes over the text
    // 3.2808399.
    ConvertToToFrom();
}

void ConvertWindow::SelectToUnit(int index) {
    if (!Category().IsUnit(index))
        return;
    m_sides[TO].unit = index;
    DrawLabel(TO_UNIT);
    // The mirror case: FROM is held and TO is recomputed in its new unit.
    ConvertFromToTo();
}

bool ConvertWindow::OnMenuCommand(int command) {
    // Each range starts at its base and is as long as its list, so FROM_UNIT_COMMAND + 2 selects
    // unit 2. The ranges must not overlap, because the first match wins. A command outside all
    // three returns false, telling the caller it was not handled.
    if (command >= TO_UNIT_COMMAND && command < TO_UNIT_COMMAND + Category().Count())
        SelectToUnit(command - TO_UNIT_COMMAND);
    else if (command >= FROM_UNIT_COMMAND && command < FROM_UNIT_COMMAND + Category().Count())
        SelectFromUnit(command - FROM_UNIT_COMMAND);
    else if (command >= CATEGORY_COMMAND &&
             command < CATEGORY_COMMAND + static_cast<int>(UnitCategories().size()))
        SelectCategory(command - CATEGORY_COMMAND);
    else
        return false;
    return true;
}

MenuModel ConvertWindow::BuildMenu(Selector selector) const {
    MenuModel model;
    // Base plus index is the number that OnMenuCommand takes apart again, so both must use the
    // same bases and list order.
    const int base = COMMAND_BASES[selector];
    if (selector == CATEGORY) {
        const auto categories = UnitCategories();
        for (std::size_t index = 0; index < categories.size(); ++index)
            model.AddItem(base + static_cast<int>(index), std::string(categories[index].name),
                          static_cast<int>(index) == m_category);
        return model;
    }
    // The last argument below is true for the unit now in use on that side.
    const int current = m_sides[selector == FROM_UNIT ? FROM : TO].unit;
    for (int index = 0; index < Category().Count(); ++index)
        model.AddItem(base + index,
                      std::string(Category().units[static_cast<std::size_t>(index)].name),
                      index == current);
    return model;
}

// The menu opens just below the label, as wide as the label and its arrow.
void ConvertWindow::PopUp(Selector selector) {
    const ClpImage* label = m_labels[selector];
    if (label == nullptr)
        return;
    LoadMenuPicturesIfMissing();
    SkinnedMenu menu(nullptr, "");
    const SkinButton* arrow = m_arrows[selector];
    // A missing arrow adds no width.
    menu.SetFixedItemWidth(label->Width() + (arrow ? arrow->Width() : 0));
    menu.ConvertToOwnerDraw(BuildMenu(selector));
    // The label's position counts from the window's corner, so the window's own position is added;
    // the label's height then puts the menu at its lower edge.
    const Point corner{WindowRect().left + static_cast<int>(label->X()),
                       WindowRect().top + static_cast<int>(label->Y()) + label->Height()};
    const int command = MenuTracker::Track(menu, corner);
    if (SkinButton* button = m_arrows[selector]) {
        // Done before the command runs and also when nothing was chosen, so the arrow does not
        // stay pressed after the menu has closed.
        button->SetPressed(false);
        button->SetFocusState(false);
    }
    // Zero means that nothing was chosen, so no menu item may have the command number 0.
    if (command != 0)
        OnMenuCommand(command);
}

// --- Input ------------------------------------------------------------------

void ConvertWindow::OnControlClicked(StageControl* control) {
    // A null control would otherwise equal the pointer of a button that was not created, and act
    // as a click on it.
    if (control == nullptr)
        return;
    for (Selector selector : {CATEGORY, FROM_UNIT, TO_UNIT}) {
        if (control == m_arrows[selector]) {
            PopUp(selector);
            return;
        }
    }
    for (Side side : {FROM, TO}) {
        const FieldSide& entry = m_sides[side];
        if (control == entry.paste) {
            PasteResult(side);
            return;
        }
        if (control == entry.copy) {
            // Without a field there is no text to hand over, but the click still counts as
            // handled.
            if (entry.field)
                Host().PutText(entry.field->GetText(), false);
            return;
        }
    }
    PanelWindow::OnControlClicked(control);
}

// The result as a field of 15 characters shows it, converted into the other field.
void ConvertWindow::PasteResult(Side side) {
    // Notifying makes the pasted side the source. Its value is read back from the shortened text,
    // so the conversion uses the digits shown and not the full result.
    SetFieldText(side, FieldText(Host().Result(), PASTED_WIDTH), true);
}

std::optional<ConvertWindow::Selector> ConvertWindow::LabelAt(int x, int y) const {
    // Fields and visible controls go before the labels: where one lies over a label, the point
    // belongs to it and no label is reported.
    for (const FieldSide& entry : m_sides)
        if (entry.area.Contains(x, y))
            return std::nullopt;
    for (const StageControl* control : Controls())
        if (control->IsVisible() && control->Contains(x, y))
            return std::nullopt;
    for (Selector selector : {CATEGORY, FROM_UNIT, TO_UNIT}) {
        const ClpImage* label = m_labels[selector];
        if (label && Rect::FromSize(static_cast<int>(label->X()), static_cast<int>(label->Y()),
                                    label->Width(), label->Height())
                         .Contains(x, y))
            return selector;
    }
    return std::nullopt;
}

// A click on a label opens its menu like a click on its arrow: pressed and
// released on the same label. Labels do not drag the window.
void ConvertWindow::OnLButtonDown(int x, int y) {
    m_pressed_label = LabelAt(x, y);
    // The base class does not hear of a press on a label, which keeps that press from starting a
    // drag.
    if (!m_pressed_label)
        PanelWindow::OnLButtonDown(x, y);
}

void ConvertWindow::OnLButtonUp(int x, int y) {
    // Cleared before anything else runs, so one press opens at most one menu and none is
    // remembered when the release happens elsewhere.
    const std::optional<Selector> pressed = std::exchange(m_pressed_label, std::nullopt);
    // The base class gets the release even when the press was kept from it.
    PanelWindow::OnLButtonUp(x, y);
    // Pressing on one label and releasing on another, or on a field, opens nothing.
    if (pressed && LabelAt(x, y) == pressed)
        PopUp(*pressed);
}

} // namespace orvela
