#pragma once
// A small read-only table of text cells shown as one picture on a window's
// stage: the first column in one font, the others in a second, with position,
// column widths and row height from the skin. Callers set a batch of cells and
// then render once. The picture belongs to the stage; the grid only replaces it.

#include "skin/FontSpec.h"

#include <string>
#include <vector>

namespace orvela {

class ClpImage;
class SpriteStage;

class TextGrid {
public:
    // Reads below "Calculator/" + skin_path: the fonts "/FontTextLeftCol" and
    // "/FontTextRightCol", "x", "y", "z" of "/Pos", and "ColWidth_1", "ColWidth_2"
    // and "StepY" of "/Size" (missing integers are 0). Fills every cell with ""
    // and renders once. False, with an empty grid and nothing shown, when a
    // count is below 1.
    bool Create(SpriteStage& owner, int columns, int rows, std::string skin_path);

    // Stores the text; an index below 0 or past the end changes nothing. Does
    // not render.
    void SetCell(int column, int row, std::string text);
    // The cell's text; "" out of range.
    const std::string& Cell(int column, int row) const;

    // Replaces the shown picture by a fresh one: ColWidth_1 + ColWidth_2 wide,
    // StepY per row high, in the right-column font's background colour, which
    // is also the transparent colour. Every column starts ColWidth_1 after the
    // previous one. A skin that gives no width or height shows nothing.
    void Render();

    // The picture on the stage now; null when nothing is shown.
    const ClpImage* Element() const { return m_element; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

private:
    void RemoveElement();

    SpriteStage* m_owner = nullptr;
    int m_columns = 0;
    int m_rows = 0;
    std::string m_path;
    std::vector<std::string> m_cells;
    FontSpec m_left_font;
    FontSpec m_right_font;
    int m_x = 0;
    int m_y = 0;
    int m_z = 0;
    int m_first_width = 0;
    int m_second_width = 0;
    int m_step_y = 0;
    ClpImage* m_element = nullptr;
};

} // namespace orvela
