/*
 * Lays out a fixed grid of strings and paints it into one sprite on the owner's stage. Create
 * reads the layout from the skin and draws a first, blank picture. SetCell then changes only the
 * stored strings, so new text appears at the next Render, which discards the old sprite and builds
 * another.
 */
#include "toolkit/TextGrid.h"

#include "skin/ClpImage.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "storage/SkinConfig.h"

#include <memory>

namespace orvela {

bool TextGrid::Create(SpriteStage& owner, int columns, int rows, std::string skin_path) {
    // The old picture must go before m_owner changes, because RemoveElement takes it off the stage
    // that m_owner names.
    RemoveElement();
    m_owner = &owner;
    m_cells.clear();
    // Zero counts make a failed Create harmless later: cell indexes are out of range, and Render
    // computes a height of 0 and stops.
    m_columns = m_rows = 0;
    if (columns < 1 || rows < 1)
        return false;
    m_columns = columns;
    m_rows = rows;
    m_path = std::move(skin_path);
    m_cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), "");
    SkinFont(m_path + "/FontTextLeftCol", m_left_font);
    SkinFont(m_path + "/FontTextRightCol", m_right_font);
    const std::string position = m_path + "/Pos";
    m_x = SkinInt(position, "x", 0);
    m_y = SkinInt(position, "y", 0);
    m_z = SkinInt(position, "z", 0);
    const std::string size = m_path + "/Size";
    m_first_width = SkinInt(size, "ColWidth_1", 0);
    m_second_width = SkinInt(size, "ColWidth_2", 0);
    m_step_y = SkinInt(size, "StepY", 0);
    Render();
    return true;
}

void TextGrid::SetCell(int column, int row, std::string text) {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    // Cells lie row by row: with 2 columns, column 1 of row 2 is at index 2 * 2 + 1 = 5.
    m_cells[static_cast<std::size_t>(row * m_columns + column)] = std::move(text);
}

const std::string& TextGrid::Cell(int column, int row) const {
    static const std::string empty;
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return empty;
    return m_cells[static_cast<std::size_t>(row * m_columns + column)];
}

void TextGrid::RemoveElement() {
    if (m_owner && m_element)
        m_owner->RemoveSprite(m_element, true);
    // Cleared even when nothing was removed, so Element() gives null if Render then stops for lack
    // of size.
    m_element = nullptr;
}

void TextGrid::Render() {
    if (!m_owner)
        return;
    RemoveElement();
    const int width = m_first_width + m_second_width;
    const int height = m_step_y * m_rows;
    if (width <= 0 || height <= 0)
        return;
    Surface picture;
    picture.Create(width, height, m_right_font.background_colour);
    picture.SetColorKey(m_right_font.background_colour);
    picture.BeginText();
    int x = 0;
    for (int column = 0; column < m_columns; ++column) {
        SetDrawingFont(column == 0 ? m_left_font : m_right_font);
        // The skins place rows for text drawn at y = row * StepY, which puts the
        // top of each glyph cell one row above the row's first pixel row.
        for (int row = 0; row < m_rows; ++row)
            picture.DrawText(Cell(column, row), x, row * m_step_y);
        x += m_first_width;
    }
    picture.EndText();
    auto element = std::make_unique<ClpImage>();
    element->AddFrame(picture);
    element->SetPosition(m_x, m_y, m_z);
    m_element = m_owner->AddSprite(std::move(element));
    m_owner->SortByDepth();
}

} // namespace orvela
