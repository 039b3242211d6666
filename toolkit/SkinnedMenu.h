#pragma once
// Measures and paints the items of one popup menu from the skin: a background
// strip per item (menu background picture: frame 0 selected, 1 normal,
// 2 separator), the text in the skin's menu fonts with a right-aligned part after
// a tab, an arrow on items that open a submenu, icons chosen by command number
// or by item text, and check marks. A
// menu converts a MenuModel; submenus get SkinnedMenus of their own that share
// the check list. Showing the menu and choosing an item is MenuTracker's job.

#include "platform/Geometry.h"
#include "skin/ClpImage.h"
#include "skin/FontSpec.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class MenuModel;
class Surface;

struct MenuCheck {
    int command = -1; // -1 when the entry marks items by text
    std::string text;
};
using MenuCheckList = std::vector<MenuCheck>;

// The process-wide menu pictures, loaded by the main window; null unsets one.
void SetMenuBackgroundPicture(std::unique_ptr<ClpImage> picture);
void SetMenuCheckBoxPicture(std::unique_ptr<ClpImage> picture);
const ClpImage* MenuBackgroundPicture();
const ClpImage* MenuCheckBoxPicture();

class SkinnedMenu {
public:
    static constexpr int TEXT_X = 30;
    static constexpr int TEXT_Y = 2;
    static constexpr int DEFAULT_ITEM_HEIGHT = 20;
    // Room right of an item's text: for the submenu arrow, or between the text
    // and its shortcut part.
    static constexpr int RIGHT_MARGIN = 26;
    static constexpr int SHORTCUT_GAP = 24;
    static constexpr int ARROW_SIZE = 4;

    struct Item {
        int command = 0;
        std::string text;
        bool is_submenu = false;
        bool IsSeparator() const { return text.empty() && !is_submenu; }
    };

    // Reads the fonts and colours of the skin; with an icon node path, loads the
    // icons listed under that node of the program configuration. Without a shared
    // check list the menu makes its own.
    SkinnedMenu(std::shared_ptr<MenuCheckList> check_list, std::string_view icon_node_path);
    ~SkinnedMenu();
    SkinnedMenu(const SkinnedMenu&) = delete;
    SkinnedMenu& operator=(const SkinnedMenu&) = delete;

    // Takes every item of the model (and, recursively, its submenus); checked
    // items join the check list by command number.
    void ConvertToOwnerDraw(const MenuModel& model);
    void AddCheckById(int command);
    void AddCheckByName(std::string text);

    // Width and height of an item: the text (and the part after a tab) in the
    // wider of the two menu fonts with the margins, at least 7 pixels a
    // character plus 35.
    Size MeasureItem(int index) const;
    // Paints the item into the device at the rectangle's top-left.
    void DrawItem(int index, Surface& device, const Rect& rect, bool selected) const;

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const Item& ItemAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    // The submenu of an item; null for other items.
    SkinnedMenu* Submenu(int index) const;
    void SetFixedItemWidth(int width) { m_fixed_item_width = width; }
    const MenuCheckList& CheckList() const { return *m_check_list; }
    const FontSpec& NormalFont() const { return m_normal_font; }
    const FontSpec& SelectedFont() const { return m_selected_font; }
    int IconCount() const {
        return static_cast<int>(m_icons_by_id.size() + m_icons_by_name.size());
    }

private:
    void LoadIcons(std::string_view icon_node_path);
    static void DrawSubmenuArrow(Surface& surface, int colour);

    std::vector<Item> m_items;
    std::map<int, std::unique_ptr<SkinnedMenu>> m_submenus;
    std::map<int, std::unique_ptr<ClpImage>> m_icons_by_id;
    std::map<std::string, std::unique_ptr<ClpImage>, std::less<>> m_icons_by_name;
    std::shared_ptr<MenuCheckList> m_check_list;
    int m_fixed_item_width = -1;
    FontSpec m_normal_font;
    FontSpec m_selected_font;
    int m_colour_background = 0;
    int m_colour_text = 0;
    int m_colour_background_selected = 0;
    int m_colour_text_selected = 0;
};

} // namespace orvela
