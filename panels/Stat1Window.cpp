/*
 * Turns text in an edit field into statistics, shown as two grids, calculator variables and a
 * graph. An edit reaches OnControlChanged, which has CalculateFromText parse the text into m_data;
 * Recalculate or, with no number found, ClearResults then refreshes the outputs and redraws the
 * graph. Text set by the code itself passes through SetFieldText or PadField, where m_setting_text
 * mutes OnControlChanged, so a caller that changes the data must start the calculation itself. The
 * text is kept in the settings on closing and read back when the elements are created.
 */
#include "panels/Stat1Window.h"

#include "engine/OMath.h"
#include "panels/StatText.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "skin/DrawingStyle.h"
#include "storage/SettingsStore.h"
#include "storage/SkinConfig.h"
#include "toolkit/MenuModel.h"
#include "toolkit/MenuTracker.h"
#include "toolkit/MultiLineTextField.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/SkinnedMenu.h"
#include "toolkit/ToolkitPlatform.h"

#include <cmath>

namespace orvela {

namespace {

// The order must match ButtonIndex, because CreateElements stores each button at the position of
// its path and OnControlClicked looks it up by the enum.
constexpr std::array<const char*, Stat1Window::BUTTON_COUNT> BUTTON_PATHS = {
    "Stat1Window/BT_CALC", "Stat1Window/BT_CLEAR", "Stat1Window/BT_NORMAL", "Stat1Window/BT_SORT"};
// Positions in both label arrays are grid rows. Recalculate writes its values to fixed row
// numbers, so a label moved here needs its row moved there too.
constexpr std::array<const char*, 4> SMALL_LABELS = {"num", "sum", "min", "max"};
constexpr std::array<const char*, 10> BIG_LABELS = {"range",  "mean",   "sigma", "dev.", "lquart",
                                                    "median", "uquart", "mode",  "skew", "excess"};
constexpr const char* GRAPH_NODE = "Stat1Window/Graph";
constexpr double SQRT_TWO_PI = 2.5066282746310007;
// The graph is drawn at twice its size and reduced, which smooths its edges.
constexpr int GRAPH_OVERSAMPLING = 2;
// Measured in pixels of the enlarged picture, so 2 here is 1 pixel in the finished graph.
constexpr int GRAPH_MARGIN = 2;
// The smallest size that leaves room between the margins: 3 becomes 6 enlarged pixels and 6 - 1 -
// 2 * 2 = 1, while 2 would give 4 - 1 - 4 = -1.
constexpr int MINIMUM_GRAPH_SIZE = 3;

// Halves away from zero.
int Rounded(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

Stat1Window::Stat1Window(PanelHost& host) : PanelWindow(host, "Stat1Window") {}

void Stat1Window::CreateElements() {
    m_small.Create(*this, 2, static_cast<int>(SMALL_LABELS.size()), "StatGridSmall");
    m_big.Create(*this, 2, static_cast<int>(BIG_LABELS.size()), "StatGridBig");
    for (std::size_t row = 0; row < SMALL_LABELS.size(); ++row)
        m_small.SetCell(0, static_cast<int>(row), SMALL_LABELS[row]);
    for (std::size_t row = 0; row < BIG_LABELS.size(); ++row)
        m_big.SetCell(0, static_cast<int>(row), BIG_LABELS[row]);
    m_small.Render();
    m_big.Render();
    for (std::size_t index = 0; index < BUTTON_PATHS.size(); ++index)
        m_buttons[index] = AddButton(*this, BUTTON_PATHS[index]);
    // The field must exist before the stored text is set, since SetFieldText returns at once
    // without one.
    CreateField();
    SetFieldText(NormalisedLineBreaks(ProcessSettings().GetString(DATA_KEY, "")));
    // Needed because SetFieldText raises no recalculation; it also gives the grids, variables and
    // graph their first state when the stored text is empty.
    CalculateFromText();
}

void Stat1Window::CreateField() {
    auto field = std::make_unique<MultiLineTextField>(*this, Native());
    FontSpec font;
    SkinFont("Stat1Window/FontColor", font);
    field->SetFont(font);
    const char* node = "Stat1Window/EditFieldPos";
    field->SetBounds(Rect::FromSize(SkinInt(node, "x", 0), SkinInt(node, "y", 0),
                                    SkinInt(node, "Width", 0), SkinInt(node, "Height", 0)));
    // The window takes over the field here; m_field is a plain pointer for later access and must
    // not be deleted.
    m_field = static_cast<MultiLineTextField*>(AddControl(std::move(field)));
}

// --- The field ----------------------------------------------------------------

void Stat1Window::SetFieldText(const std::string& text) {
    if (!m_field)
        return;
    // While the flag is set, OnControlChanged ignores the field, so replacing the text cannot
    // start a calculation or a second padding.
    m_setting_text = true;
    m_field->SetText(PaddedToLines(text), false);
    m_setting_text = false;
}

void Stat1Window::PadField() {
    if (!m_field)
        return;
    const std::string text = m_field->GetText();
    const std::string padded = PaddedToLines(text);
    // Text that already has its padding is left alone, which spares the field a reset of text and
    // selection on most edits.
    if (padded == text)
        return;
    // Read before SetText replaces the text, then restored as the same offsets, so that typing
    // goes on where it was.
    const auto [start, end] = m_field->GetSelection();
    m_setting_text = true;
    m_field->SetText(padded, false);
    m_field->SetSelection(start, end);
    m_setting_text = false;
}

void Stat1Window::OnControlChanged(StageControl* control) {
    // The null test matters before the field is created: m_field is null then, and a null control
    // would compare equal to it.
    if (control == nullptr || control != m_field || m_setting_text)
        return;
    CalculateFromText();
    PadField();
}

// Return makes a new line in the field; every other key goes to it as well,
// with no key filter of the window in between.
bool Stat1Window::PreTranslateKey(int key_code, int modifiers) {
    if (key_code == KeyCode::ENTER && m_field) {
        m_field->OnKey(key_code, modifiers);
        return true;
    }
    return false;
}

// --- Actions ----------------------------------------------------------------

void Stat1Window::OnControlClicked(StageControl* control) {
    // Buttons are null until CreateElements has run, so a null control would otherwise match
    // BT_CALC.
    if (control == nullptr)
        return;
    if (control == m_buttons[BT_CALC])
        CalculateFromText();
    else if (control == m_buttons[BT_CLEAR])
        ClearAll();
    else if (control == m_buttons[BT_NORMAL])
        FillWithNormalSample();
    else if (control == m_buttons[BT_SORT])
        SortText();
    else
        PanelWindow::OnControlClicked(control);
}

void Stat1Window::CalculateFromText() {
    if (!m_field)
        return;
    // Parsing replaces the previous values and skips what is not a number: "1 2 x 4" yields 1, 2
    // and 4. A result of 0 means nothing usable was found.
    if (m_data.ParseDataText(m_field->GetText()) > 0)
        Recalculate();
    else
        ClearResults();
}

void Stat1Window::ClearAll() {
    SetFieldText("");
    ClearResults();
}

void Stat1Window::FillWithNormalSample() {
    std::vector<double> values;
    values.reserve(SAMPLE_SIZE);
    // Six decimals read well in the field, and the text holds them exactly.
    for (int index = 0; index < SAMPLE_SIZE; ++index)
        values.push_back(std::round(OMath::RandomGauss() * 1e6) / 1e6);
    SetFieldText(ValuesAsText(values));
    CalculateFromText();
}

void Stat1Window::SortText() {
    // Parses the current text afresh; with no number in it the text stays untouched.
    if (!m_field || m_data.ParseDataText(m_field->GetText()) == 0)
        return;
    m_data.SortValues();
    // The text is rebuilt from the values, so anything in it that was not a number disappears. No
    // recalculation follows, as sorting changes just the order of the values.
    SetFieldText(ValuesAsText(m_data.Values()));
}

bool Stat1Window::ShowOwnContextMenu(Point screen_point) {
    MenuModel model;
    model.AddItem(CUT, "Cut\tCtrl+X");
    model.AddItem(COPY, "Copy\tCtrl+C");
    model.AddItem(PASTE, "Paste\tCtrl+V");
    model.AddItem(SELECT_ALL, "Select All\tCtrl+A");
    model.AddSeparator();
    model.AddItem(FILL_FROM_HISTORY, "Results of the History as Data");
    model.AddItem(COPY_STATISTICS, "Copy the Statistics");
    SkinnedMenu menu(nullptr, "");
    menu.ConvertToOwnerDraw(model);
    // A result that matches no command, such as 0, falls to the default case and does nothing.
    OnMenuCommand(MenuTracker::Track(menu, screen_point));
    return true;
}

// The field's own commands go to it as their keys do.
void Stat1Window::OnMenuCommand(int command) {
    switch (command) {
    case CUT:
    case COPY:
    case PASTE:
    case SELECT_ALL:
        if (m_field) {
            // In the order of the enum from CUT to SELECT_ALL: PASTE is 3, and 3 - CUT = 2 picks
            // 'V'. A new command inserted among these four needs its key here.
            constexpr char KEYS[] = {'X', 'C', 'V', 'A'};
            m_field->SetFocusState(true);
            m_field->OnKey(KEYS[command - CUT], MODIFIER_CONTROL);
        }
        break;
    case FILL_FROM_HISTORY:
        FillFromHistory();
        break;
    case COPY_STATISTICS:
        CopyStatistics();
        break;
    default:
        break;
    }
}

void Stat1Window::FillFromHistory() {
    std::vector<double> values;
    // A separate parser, so that reading the history leaves m_data alone until the new text is
    // calculated.
    StatData parsed;
    // Results in the decimal base only: "ff" of a hexadecimal entry is no number here.
    for (const HistoryEntry& entry : Host().History().Entries()) {
        const std::string expression = WithoutBlanks(entry.expression);
        if (!expression.empty() && (expression[0] == '#' || expression[0] == '@'))
            continue;
        // A result counts when it holds exactly one number; "2; 5" gives two and is skipped, as is
        // text without any.
        if (parsed.ParseDataText(entry.result) == 1)
            values.push_back(parsed.Values().front());
    }
    // The field is overwritten even if no entry qualified.
    SetFieldText(ValuesAsText(values));
    CalculateFromText();
}

void Stat1Window::CopyStatistics() {
    if (Platform* platform = ToolkitPlatform())
        platform->SetClipboardText(StatisticsAsTabText(m_data));
}

// --- Results ----------------------------------------------------------------

void Stat1Window::SetVariable(const char* name, double value) {
    Host().SetVariable(name, value);
}

// The value in column 1 (empty when undefined) and in each variable (0 then).
void Stat1Window::ShowRow(TextGrid& grid, int row, const std::optional<double>& value,
                          std::initializer_list<const char*> variables) {
    grid.SetCell(1, row, value ? FormatStatistic(*value) : std::string());
    for (const char* name : variables)
        SetVariable(name, value.value_or(0.0));
}

// Expects m_data to be parsed and not empty. For 2, 4 and 6 it shows sigma 2 and median 4, while
// the quartiles (from 5 values) and skew and excess (from 4) stay blank with their variables at 0.
void Stat1Window::Recalculate() {
    const int count = m_data.Count();
    m_small.SetCell(1, 0, FormatCount(count));
    SetVariable("num", count);
    ShowRow(m_small, 1, m_data.Sum(), {"sum"});
    ShowRow(m_small, 2, m_data.Min(), {"min"});
    ShowRow(m_small, 3, m_data.Max(), {"max"});
    ShowRow(m_big, 0, m_data.Range(), {"range"});
    ShowRow(m_big, 1, m_data.Mean(), {"mean"});
    // Stricter than StatData, which already gives a sigma and a median for two values; below
    // three, these rows are blanked.
    const bool enough = count >= 3;
    auto when_enough = [enough](const std::optional<double>& value) {
        return enough ? value : std::nullopt;
    };
    ShowRow(m_big, 2, when_enough(m_data.Sigma()), {"sigma"});
    ShowRow(m_big, 3, when_enough(m_data.Deviation()), {"deviation", "dev"});
    ShowRow(m_big, 4, when_enough(m_data.LowerQuartile()), {"lquart"});
    ShowRow(m_big, 5, when_enough(m_data.Median()), {"median"});
    ShowRow(m_big, 6, when_enough(m_data.UpperQuartile()), {"uquart"});
    ShowRow(m_big, 7, when_enough(m_data.Mode()), {"mode"});
    ShowRow(m_big, 8, when_enough(m_data.Skewness()), {"skewness", "skew"});
    ShowRow(m_big, 9, when_enough(m_data.Excess()), {"excess"});
    m_small.Render();
    m_big.Render();
    // Follows the last variable, so that this calculation does not mix new statistics with old
    // ones.
    Host().Calculate();
    DrawGraph();
}

// No numbers: empty cells, every variable 0 and an empty graph.
void Stat1Window::ClearResults() {
    // Comes first because DrawGraph reads m_data and draws a bare background when it holds no
    // histogram.
    m_data.Clear();
    for (int row = 0; row < static_cast<int>(SMALL_LABELS.size()); ++row)
        m_small.SetCell(1, row, "");
    for (int row = 0; row < static_cast<int>(BIG_LABELS.size()); ++row)
        m_big.SetCell(1, row, "");
    m_small.Render();
    m_big.Render();
    for (const char* name : StatData::VARIABLE_NAMES)
        SetVariable(name, 0.0);
    Host().Calculate();
    DrawGraph();
}

// The histogram's bars and the normal density of the data's mean and sigma
// over them, drawn at twice the size and reduced by area averaging.
void Stat1Window::DrawGraph() {
    // A size missing from the skin falls back to 0 or 1, both below the minimum, so no graph
    // appears.
    const int width = SkinInt(GRAPH_NODE, "Width", 0);
    const int height = SkinInt(GRAPH_NODE, "Hight", 1);
    if (m_graph)
        RemoveSprite(m_graph, true);
    // Reset before the size test, so that the early return leaves no pointer to the removed
    // sprite.
    m_graph = nullptr;
    if (width < MINIMUM_GRAPH_SIZE || height < MINIMUM_GRAPH_SIZE)
        return;
    const int big_width = width * GRAPH_OVERSAMPLING;
    const int big_height = height * GRAPH_OVERSAMPLING;
    Surface picture;
    picture.Create(big_width, big_height, SkinInt(GRAPH_NODE, "ColorBkground", 0));
    // A reference into the cache of m_data, which must not be changed while the graph is being
    // drawn.
    const std::optional<StatData::Histogram>& histogram = m_data.HistogramOf();
    const std::optional<double> sigma = m_data.Sigma();
    const std::optional<double> mean = m_data.Mean();
    // Two values give int(1.44 * ln 2 + 1) = 1 bin and thus no bars; three differing values give
    // 3. Equal values have no histogram, and a sigma of 0 would divide by zero below.
    if (histogram && histogram->bins >= 2 && sigma && mean && *sigma != 0.0) {
        // Starts at the peak of the normal curve, about 0.2 for a sigma of 2, and rises to the
        // tallest bar, so both fit the height.
        double top = 1.0 / (*sigma * SQRT_TWO_PI);
        for (double density : histogram->densities)
            top = std::max(top, density);
        // Maps low to column 2 and high to the last column inside the margin: a width of 100
        // becomes 200, the span is 195 and high lands on 197.
        const double x_scale =
            (big_width - 1 - 2 * GRAPH_MARGIN) / (histogram->high - histogram->low);
        const double y_scale = (big_height - 1 - 2 * GRAPH_MARGIN) / top;
        auto x_of = [&](double value) { return GRAPH_MARGIN + (value - histogram->low) * x_scale; };
        // Rows count downwards, so density 0 lies at the bottom margin and top at the upper one.
        auto y_of = [&](double density) {
            return big_height - 1 - GRAPH_MARGIN - density * y_scale;
        };
        // Extreme data can make the range overflow or vanish; rounding such coordinates to int
        // would give no usable result.
        if (std::isfinite(x_scale) && std::isfinite(y_scale) && x_scale > 0 && y_scale > 0) {
            const int bottom = big_height - 1 - GRAPH_MARGIN;
            for (int bin = 0; bin < histogram->bins; ++bin) {
                const int left = Rounded(x_of(histogram->low + bin * histogram->width));
                // One column short of the next bar's start, so neighbours touch without
                // overlapping: with 3 bins over 195 columns the first covers 2 to 66 and the
                // second starts at 67.
                const int right = Rounded(x_of(histogram->low + (bin + 1) * histogram->width)) - 1;
                const int bar_top =
                    Rounded(y_of(histogram->densities[static_cast<std::size_t>(bin)]));
                picture.FillRect(Rect{left, bar_top, right + 1, bottom + 1}, BAR_COLOUR);
            }
            SetDrawingPen(GRAPH_COLOUR, DrawingPen::SOLID, 1);
            // The first column just stores its height here; lines begin with the second.
            int previous_y = 0;
            for (int column = GRAPH_MARGIN; column <= big_width - 1 - GRAPH_MARGIN; ++column) {
                // The inverse of x_of, giving the data value that belongs to this column.
                const double value = histogram->low + (column - GRAPH_MARGIN) / x_scale;
                const double z = (value - *mean) / *sigma;
                const int y = Rounded(y_of(std::exp(-z * z / 2) / (*sigma * SQRT_TWO_PI)));
                // Two pixels thick at twice the size: one after the reduction.
                if (column > GRAPH_MARGIN) {
                    picture.DrawLine(column - 1, previous_y, column, y);
                    // At the curve's highest point y is 2, so this upper line runs at 1 and still
                    // lies inside the picture.
                    picture.DrawLine(column - 1, previous_y - 1, column, y - 1);
                }
                previous_y = y;
            }
        }
    }
    auto graph = std::make_unique<ClpImage>();
    graph->AddFrame(picture.Scaled(width, height));
    graph->SetPosition(SkinInt(GRAPH_NODE, "x", 0), SkinInt(GRAPH_NODE, "y", 0),
                       SkinInt(GRAPH_NODE, "z", 0));
    // The window owns the sprite from here on; m_graph is kept so that the next drawing can remove
    // it.
    m_graph = AddSprite(std::move(graph));
    SortByDepth();
}

// --- Closing ----------------------------------------------------------------

void Stat1Window::StoreData() {
    // Without a field, the setting keeps its previous text.
    if (m_field)
        ProcessSettings().SetString(DATA_KEY, ClipForSaving(m_field->GetText()));
}

void Stat1Window::Close() {
    // Has to precede the base class's Close, while the field can still be read.
    StoreData();
    PanelWindow::Close();
}

} // namespace orvela
