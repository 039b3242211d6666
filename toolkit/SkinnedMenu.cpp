/*
 * Copies a menu model into items that this code measures and paints itself. ConvertToOwnerDraw
 * builds a tree of menus whose check marks live in one shared list, so a check added at any level
 * is seen by all of them. MeasureItem and DrawItem split the text at the first tab into a label
 * and a right-aligned shortcut and have to agree on the margins. The background and check box
 * pictures are shared by every menu and may be absent, in which case plain colours are used and no
 * check is drawn.
 */
#include "toolkit/SkinnedMenu.h"

#include "skin/DrawingStyle.h"
#include "skin/Surface.h"
#include "storage/InstallLayout.h"
#include "storage/SkinConfig.h"
#include "toolkit/MenuModel.h"

namespace orvela {

namespace {

// A static inside a function is created on first use, so the slot does not depend on the order in
// which files initialise their globals.
std::unique_ptr<ClpImage>& BackgroundSlot() {
    static std::unique_ptr<ClpImage> picture;
    return picture;
}

std::unique_ptr<ClpImage>& CheckBoxSlot() {
    static std::unique_ptr<ClpImage> picture;
    return picture;
}

// Frame 0 of the picture when selected, else frame 1, at its own offsets.
void DrawLook(Surface& target, const ClpImage& picture, bool selected) {
    if (const Surface* frame = picture.Frame(selected ? 0 : 1))
        target.Draw(*frame, frame->XOffset(), frame->YOffset());
}

} // namespace

void SetMenuBackgroundPicture(std::unique_ptr<ClpImage> picture) {
    // Frees the previous picture, so a pointer obtained earlier from MenuBackgroundPicture must
    // not be kept across this call.
    BackgroundSlot() = std::move(picture);
}

void SetMenuCheckBoxPicture(std::unique_ptr<ClpImage> picture) {
    CheckBoxSlot() = std::move(picture);
}

const ClpImage* MenuBackgroundPicture() {
    return BackgroundSlot().get();
}

const ClpImage* MenuCheckBoxPicture() {
    return CheckBoxSlot().get();
}

SkinnedMenu::SkinnedMenu(std::shared_ptr<MenuCheckList> check_list, std::string_view icon_node_path)
    : m_check_list(check_list ? std::move(check_list) : std::make_shared<MenuCheckList>()) {
    SkinFont("Menu/FontText", m_normal_font);
    SkinFont("Menu/FontSelect", m_selected_font);
    m_colour_background = SkinInt("Menu/Colors", "ColorBkground", 0);
    m_colour_text = SkinInt("Menu/Colors", "ColorText", 0);
    m_colour_background_selected = SkinInt("Menu/Colors", "ColorBkgroundSelected", 0);
    m_colour_text_selected = SkinInt("Menu/Colors", "ColorTextSelected", 0);
    if (!icon_node_path.empty())
        LoadIcons(icon_node_path);
}

SkinnedMenu::~SkinnedMenu() = default;

void SkinnedMenu::LoadIcons(std::string_view icon_node_path) {
    if (!ProgramConfig.IsLoaded())
        return;
    const XmlNode node = ProgramConfig.SelectNode(icon_node_path);
    if (node.IsNull())
        return;
    for (XmlNode child : ProgramConfig.ChildNodes(node)) {
        if (ProgramConfig.NodeName(child).empty())
            continue;
        // A missing or zero ID files the icon under its "ID_String" instead, matched against the
        // item's label when drawing. A later node with the same key replaces the earlier one.
        const int id = ProgramConfig.GetAttributeInt(child, "ID", 0);
        auto picture = std::make_unique<ClpImage>();
        // A picture that does not load stays empty and draws nothing.
        picture->Load(
            Installation().DataFile(ProgramConfig.GetAttribute(child, "ClpFileName", "")));
        if (id != 0)
            m_icons_by_id[id] = std::move(picture);
        else
            m_icons_by_name[ProgramConfig.GetAttribute(child, "ID_String", "")] =
                std::move(picture);
    }
}

void SkinnedMenu::ConvertToOwnerDraw(const MenuModel& model) {
    for (const MenuItem& source : model.Items()) {
        Item item{source.command, source.text, source.submenu != nullptr};
        if (source.submenu) {
            auto submenu = std::make_unique<SkinnedMenu>(m_check_list, "");
            // Copied before the recursion so that deeper levels inherit it too; a width set on
            // this menu after the conversion does not reach its submenus.
            submenu->m_fixed_item_width = m_fixed_item_width;
            submenu->ConvertToOwnerDraw(*source.submenu);
            // ItemCount is still the index this item is about to get, so the submenu must be
            // stored before the push_back below for Submenu(index) to find it.
            m_submenus[ItemCount()] = std::move(submenu);
        } else if (source.checked && !source.IsSeparator()) {
            AddCheckById(source.command);
        }
        m_items.push_back(std::move(item));
    }
}

void SkinnedMenu::AddCheckById(int command) {
    // The empty text keeps this entry from matching by label.
    m_check_list->push_back(MenuCheck{command, ""});
}

void SkinnedMenu::AddCheckByName(std::string text) {
    m_check_list->push_back(MenuCheck{-1, std::move(text)});
}

SkinnedMenu* SkinnedMenu::Submenu(int index) const {
    const auto found = m_submenus.find(index);
    return found == m_submenus.end() ? nullptr : found->second.get();
}

Size SkinnedMenu::MeasureItem(int index) const {
    const ClpImage* background = MenuBackgroundPicture();
    const int height = background ? background->Height() : DEFAULT_ITEM_HEIGHT;
    // A fixed width of 0 or more applies to every item, separators included; a negative one means
    // the width is measured.
    if (m_fixed_item_width >= 0)
        return {m_fixed_item_width, height};
    // A separator has no text to fit.
    if (index < 0 || index >= ItemCount() || ItemAt(index).IsSeparator())
        return {35, height};
    const std::string& text = ItemAt(index).text;
    const std::size_t tab = text.find('\t');
    int width = TEXT_X;
    Surface measure;
    // Takes the wider of the two fonts, so the item does not need more room when it becomes
    // selected.
    for (const FontSpec* font : {&m_normal_font, &m_selected_font}) {
        SetDrawingFont(*font);
        // Without a tab, find gives npos and substr returns the whole text.
        int text_width = TEXT_X + measure.MeasureText(text.substr(0, tab)).width;
        if (tab != std::string::npos)
            text_width += SHORTCUT_GAP + measure.MeasureText(text.substr(tab + 1)).width + TEXT_X;
        else
            text_width += RIGHT_MARGIN;
        width = std::max(width, text_width);
    }
    // Sets a lower bound of 7 pixels per byte plus 35: a text of 10 bytes is never narrower than
    // 105. The tab and the shortcut count towards the length.
    return {std::max(width, 7 * static_cast<int>(text.size()) + 35), height};
}

// A small triangle pointing right, centred on the item's height.
void SkinnedMenu::DrawSubmenuArrow(Surface& surface, int colour) {
    const int tip_x = surface.Width() - RIGHT_MARGIN / 2 + ARROW_SIZE / 2;
    const int middle = surface.Height() / 2;
    for (int column = 0; column < ARROW_SIZE; ++column) {
        // Each column is 2 * reach + 1 pixels high and shrinks by two towards the tip: an arrow
        // size of 4 would give 7, 5, 3 and 1.
        const int reach = ARROW_SIZE - 1 - column;
        surface.FillRect(Rect{tip_x - ARROW_SIZE + column, middle - reach,
                              tip_x - ARROW_SIZE + column + 1, middle + reach + 1},
                         colour);
    }
}

void SkinnedMenu::DrawItem(int index, Surface& device, const Rect& rect, bool selected) const {
    if (index < 0 || index >= ItemCount() || rect.IsEmpty())
        return;
    const Item& item = ItemAt(index);
    const FontSpec& font = selected ? m_selected_font : m_normal_font;
    // The font's background colour also serves as the transparent colour of the text layer below,
    // so the two must stay the same.
    const int back_colour = font.background_colour;
    const ClpImage* background = MenuBackgroundPicture();
    Surface surface;
    surface.Create(rect.Width(), rect.Height(), back_colour);
    if (item.IsSeparator()) {
        // Frame 2 of the background holds the separator; frames 0 and 1 are the selected and
        // normal rows.
        if (background)
            if (const Surface* frame = background->Frame(2))
                surface.Draw(*frame, 0, 0);
        device.Draw(surface, rect.left, rect.top);
        return;
    }
    if (background) {
        if (const Surface* frame = background->Frame(selected ? 0 : 1))
            surface.Draw(*frame, 0, 0);
    } else {
        surface.Clear();
    }
    const std::size_t tab = item.text.find('\t');
    const std::string left = item.text.substr(0, tab);
    Surface text;
    // The text gets its own layer filled with the key colour, so that drawing it onto the item
    // lets the background picture show through around the letters.
    text.Create(rect.Width(), rect.Height(), back_colour);
    SetDrawingFont(font);
    text.BeginText();
    text.DrawText(left, TEXT_X, TEXT_Y);
    if (tab != std::string::npos) {
        const std::string right = item.text.substr(tab + 1);
        // Right-aligned with the same margin that MeasureItem reserves after the shortcut.
        text.DrawText(right, rect.Width() - text.MeasureText(right).width - TEXT_X, TEXT_Y);
    }
    text.EndText();
    text.SetColorKey(back_colour);
    surface.Draw(text, 0, 0);
    if (item.is_submenu)
        DrawSubmenuArrow(surface, font.text_colour);
    // Commands are matched only for plain items; a submenu entry can get an icon through its label
    // in the lookup below.
    if (const auto icon = m_icons_by_id.find(item.command);
        icon != m_icons_by_id.end() && !item.is_submenu)
        DrawLook(surface, *icon->second, selected);
    if (const auto icon = m_icons_by_name.find(left); icon != m_icons_by_name.end())
        DrawLook(surface, *icon->second, selected);
    if (const ClpImage* check_box = MenuCheckBoxPicture()) {
        // A check matches by command on plain items, or by label on any item. Labels are compared
        // without the shortcut, so "Copy" matches an item "Copy\tCtrl+C".
        for (const MenuCheck& check : *m_check_list)
            if ((check.command == item.command && !item.is_submenu) ||
                (!check.text.empty() && check.text == left))
                DrawLook(surface, *check_box, selected);
    }
    // The item is composed off screen and copied in one step, so the device never shows it half
    // drawn.
    device.Draw(surface, rect.left, rect.top);
}

} // namespace orvela
