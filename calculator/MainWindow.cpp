/*
 * Runs the calculator's main window: it evaluates the editor's text, shows the outcome, and
 * switches between the normal window and a flat bar. A change of text goes through the analyser to
 * Calculate, which compiles and runs it and sets lamp, tooltips and indicator; EnterExpression
 * does the same and also records history. m_session holds what outlives a run, and its super_min
 * flag together with m_peek_countdown decides the layout, so both are set before Resize is called.
 * OnTimerTick drives the timed work: ending a peek, the idle clock, background saving and closing
 * when no window is active.
 */
#include "calculator/MainWindow.h"

#include "engine/MathErrorState.h"
#include "platform/Platform.h"
#include "skin/DrawingStyle.h"
#include "skin/WindowIcon.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/MenuTracker.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/ToolTip.h"
#include "toolkit/WindowGlue.h"
#include "toolkit/WindowState.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <utility>

namespace orvela {

namespace {

// Parking coordinate for a button that the current mode does not offer. PlaceButtons moves such a
// button there instead of hiding it.
constexpr int OFF_WINDOW = 1000;
// The lamp values are sequence numbers that SetLamp passes to the lamp picture.
constexpr int LAMP_VALID = 0;
constexpr int LAMP_MATH_ERROR = 1;
constexpr int LAMP_SYNTAX_ERROR = 2;
// The platform delivers Ctrl+A as a control character: 'A' - '@' = 1.
constexpr int CONTROL_A = 1;
constexpr std::string_view OK_TEXT = "OK";

// Looks at the first character only, so a caller must strip leading blanks first. '@' marks binary
// and '#' hexadecimal.
bool HasBasePrefix(std::string_view text) {
    return !text.empty() && (text.front() == '@' || text.front() == '#');
}

int RadixOf(NumberBase base) {
    switch (base) {
    case NumberBase::Binary:
        return 2;
    case NumberBase::Hexadecimal:
        return 16;
    case NumberBase::Decimal:
        break;
    }
    return 10;
}

// Keeps the picture's depth, so a move alone needs no SortByDepth. A null picture is ignored,
// which lets callers pass elements that the skin may lack.
void MoveTo(ClpImage* picture, int x, int y) {
    if (picture)
        picture->SetPosition(x, y, picture->Z());
}

void PlaceAtSkinPosition(ClpImage* picture, std::string_view path, const SpriteStage* window) {
    MoveTo(picture, SkinCoord(path, "x", window), SkinCoord(path, "y", window));
}

// The width left in the window between a skin's left offset and right margin.
// Absurd skin numbers must neither overflow nor ask for a picture wider than
// any window.
int WidthBetween(int window_width, int left, int right_margin) {
    // For a window of 320, a left offset of 10 and a right margin of 20 this gives 290. Offsets
    // that use up the whole window give 1, not zero or a negative width.
    const long long width = static_cast<long long>(window_width) - left - right_margin;
    return static_cast<int>(std::clamp<long long>(width, 1, SkinnedWindow::MAX_WINDOW_SIZE));
}

// strftime returns 0 when the text does not fit and leaves the buffer unspecified; building the
// string from the returned length then gives an empty string.
std::string FormatLocalTime(const std::tm& time, const char* format) {
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &time);
    return std::string(text, length);
}

} // namespace

// --- Life and initialisation ------------------------------------------------

MainWindow::MainWindow(Platform& platform) : m_platform(platform) {
    m_history_digits = SkinInt("HistoryWindow/ListBoxOffset", "NumberDigits", 0);
}

MainWindow::~MainWindow() {
    if (IsMainWindow())
        SetMainWindow(nullptr);
}

// Later steps build on earlier ones: the settings file feeds the window states and the session,
// the session and skin values feed the layout, and the native calls for icon, title and topmost
// follow Initialise. m_initialised is set last, because until then OnTimerTick must not close the
// calculator for having no active window.
bool MainWindow::OnInitDialog() {
    SkinFont("SyntaxAnalizer/FontSelect", m_select_font);
    SkinFont("SyntaxAnalizer/FontFunctions", m_functions_font);
    SkinFont("MainWindow/DateColor", m_date_font);
    m_analizer.Init(m_calc, ProgramConfig);
    // The first save would replace a file that could not be read; whatever may
    // still be recovered from it is kept aside instead. The text read tells the
    // saver what the file holds.
    const std::string settings_file = Installation().ConfigFile(SETTINGS_FILE_NAME);
    std::string settings_text;
    if (!LoadSettingsFile(ProcessSettings(), settings_file, &settings_text))
        KeepUnreadableSettingsFile(settings_file);
    else if (!settings_text.empty())
        m_saver.KnowFileText(std::move(settings_text));
    LoadWindowStates(ProcessSettings());
    LoadSession(ProcessSettings(), m_calc, m_analizer.VariableNames(), CurrentSkin, m_session);
    SetToolTipsEnabled(!m_session.hide_tooltips);
    ReadSkinValues();
    CheckMenuPictures();
    SetMainWindow(this);
    // Resizable while the base makes its resize corner, also for a start in the
    // bar: PlaceAtStart switches it off there, and leaving the bar needs it.
    SetResizable(true);
    if (!Initialise())
        return false;
    SetWindowIcon();
    // CreateElements comes first because it loads the background templates: CreateEditor needs the
    // edit field's template to attach to, and CreateIndicator takes its height from the
    // indicator's.
    CreateElements();
    CreateEditor();
    CreateIndicator();
    PlaceAtStart();
    Native()->SetTitle(WINDOW_TITLE);
    if (m_session.always_top)
        Native()->SetTopmost(true);
    if (m_editor) {
        m_editor->SetText(m_session.editor_text, true, true);
        m_editor->SetFocus(true);
    }
    m_initialised = true;
    return true;
}

// The desktop shows it in the task list; a missing file leaves the default.
void MainWindow::SetWindowIcon() {
    ClpImage icon;
    if (!icon.Load(Installation().DataFile(WINDOW_ICON_FILE)) || icon.Frame(0) == nullptr)
        return;
    const IconPicture picture = WindowIconFrom(*icon.Frame(0));
    if (picture.IsValid())
        Native()->SetIcon(picture);
}

// Caches numbers that are used again and again. LayOutEditField takes the margins,
// BuildDatePicture the date offsets and CreateIndicator the delta, so this has to run before any
// of them.
void MainWindow::ReadSkinValues() {
    m_margin_left = SkinInt("MainWindow/RightEditOffset", "DeltaX_Left", 0);
    m_margin_right = SkinInt("MainWindow/RightEditOffset", "DeltaX_Right", 0);
    m_margin_top = SkinInt("MainWindow/RightEditOffset", "DeltaY_Top", 0);
    m_margin_bottom = SkinInt("MainWindow/RightEditOffset", "DeltaY_Bottom", 0);
    m_date_x = SkinInt("MainWindow/DatePos", "DeltaXDate", 0);
    m_date_y = SkinInt("MainWindow/DatePos", "DeltaYDate", 0);
    m_date_step = SkinInt("MainWindow/DatePos", "StepDate", 0);
    m_right_numbers_delta = SkinInt("MainWindow/Indicator", "right_numbers_delta", 0);
}

void MainWindow::CreateElements() {
    m_bt_super_max = AddButton(*this, "MainWindow/Bt_SuperMax");
    m_bt_super_min = AddButton(*this, "MainWindow/Bt_SuperMin");
    m_bt_menu = AddButton(*this, "MainWindow/Bt_Menu");
    m_bt_down = AddButton(*this, "MainWindow/Bt_Down");
    // The two backgrounds are only templates: Resize stretches them to the width.
    m_indicator_part.parts = SkinElement(m_indicator_part.path, this, true);
    m_edit_part.parts = SkinElement(m_edit_part.path, this, true);
    m_lamp = AddSprite(SkinElement("MainWindow/LampClp", this, true));
    SetLamp(LAMP_VALID);
    // Stays hidden until FormatResult shows it for a binary or hexadecimal result.
    m_hex_bin = AddSprite(SkinElement("MainWindow/HexBin", this, true));
    if (m_hex_bin)
        m_hex_bin->SetVisible(false);
    SortByDepth();
}

// The stored window record is changed before ShowPanel so that the window opens with it; the
// Resize afterwards enforces the size and lays out the parts. A start in the bar reopens no side
// panels, since LeaveBar does that.
void MainWindow::PlaceAtStart() {
    WindowStateRecord* record = FindWindowState(GetSkinName());
    if (m_session.super_min) {
        SetResizable(false);
        if (CornerPicture())
            CornerPicture()->SetVisible(false);
        int width = m_session.bar_width > 0 ? m_session.bar_width : InitialWidth();
        // A bar wider than the screen comes only from a damaged file.
        const int screen_width = m_platform.ScreenSize().width;
        // A screen width of 0 is not used as a limit, because it would shrink the bar to nothing.
        if (screen_width > 0)
            width = std::min(width, screen_width);
        if (record) {
            // Only -1 in both coordinates means that no bar position is stored. A bar at x = -1, y
            // = 40 is still put back where it was.
            if (m_session.bar_x != -1 || m_session.bar_y != -1) {
                record->x = m_session.bar_x;
                record->y = m_session.bar_y;
            }
            record->width = width;
            record->height = BAR_HEIGHT;
        }
        ShowPanel();
        Resize(WindowRect().left, WindowRect().top, width, BAR_HEIGHT, true);
        return;
    }
    // The main window's size lasts only for the run; every start is 320 x 52.
    if (record) {
        record->width = NORMAL_WIDTH;
        record->height = NORMAL_HEIGHT;
    }
    ShowPanel();
    // A window never placed before opens at the toolkit's initial size.
    if (WindowRect().Width() != NORMAL_WIDTH || WindowRect().Height() != NORMAL_HEIGHT)
        Resize(WindowRect().left, WindowRect().top, NORMAL_WIDTH, NORMAL_HEIGHT, true);
    ReopenVisiblePanels();
}

void MainWindow::CreateEditor() {
    auto editor = std::make_unique<ExpressionEditor>(m_platform, *this, Native());
    // The stage takes over ownership in AddControl, and m_editor only observes. If the stage
    // refuses the control, the editor is gone when this method ends, so the pointer is reset.
    m_editor = editor.get();
    m_editor->SetFonts(m_functions_font, m_select_font);
    // The stage takes only a control that has its picture: attach it first.
    LayOutEditField(Width());
    if (AddControl(std::move(editor)) == nullptr)
        m_editor = nullptr;
    SortByDepth();
}

void MainWindow::CreateIndicator() {
    const std::string digits_path = SkinFolderPath(m_session.indicator_font_file);
    if (!m_digits.Load(digits_path))
        FailOnMissingFile(digits_path);
    const int left = SkinInt("MainWindow/Indicator", "x", 0);
    const int top = SkinInt("MainWindow/Indicator", "y", 0);
    const int height = m_indicator_part.parts ? m_indicator_part.parts->Height() : 0;
    m_indicator.Create(*this, m_digits, left, top, left + m_indicator_width, top + height,
                       m_right_numbers_delta);
    // Resize, FormatResult and ShowClock leave the indicator alone until this flag is set.
    m_indicator_created = true;
}

// --- Evaluation and history -------------------------------------------------

void MainWindow::OnControlChanged(StageControl* control) {
    if (m_editor && control == m_editor)
        OnTextChanged();
}

// The analyser runs at every notification, so m_syntax_ok is current even when the text is the
// same. The comparison with the last text then saves a needless evaluation.
void MainWindow::OnTextChanged() {
    m_syntax_ok = m_analizer.Analyse(*m_editor);
    const std::string text = m_editor->GetText();
    if (text == m_last_seen_text)
        return;
    m_last_seen_text = text;
    Calculate(false);
    // A key stroke has already opened the bar in PreFilterEvent; this covers text that changes in
    // another way. A peek that is already running keeps its remaining time.
    if (m_session.super_min && m_peek_countdown == 0)
        Peek();
}

// Returns false only for an empty expression, and true even after an error, so callers must look
// at the error counters as well. With from_panel set the variables' listeners are not told here;
// EnterExpression does that itself.
bool MainWindow::Calculate(bool from_panel) {
    const std::string text = WithoutBlanks(m_editor ? m_editor->GetText() : std::string());
    // A typed mark overrides the default base for as long as it stands. With hexadecimal as
    // default, typing "@101" stores hexadecimal and switches to decimal; removing the "@" switches
    // back. The switch calls Calculate again through SetDefaultBase and EnterExpression, so
    // m_base_override is cleared before switching back, or the inner call would switch again
    // without end.
    if (HasBasePrefix(text) && m_default_base != NumberBase::Decimal) {
        m_overridden_base = m_default_base;
        m_base_override = true;
        SwitchBaseKeepingSelection(NumberBase::Decimal);
    } else if (!HasBasePrefix(text) && m_base_override) {
        m_base_override = false;
        SwitchBaseKeepingSelection(m_overridden_base);
    }
    // A lone mark is the beginning of an expression, not an error, so it is treated like an empty
    // field.
    if (text.empty() || text == "@" || text == "#") {
        if (m_hex_bin)
            m_hex_bin->SetVisible(false);
        if (m_indicator_created)
            m_indicator.Clear();
        SetLamp(LAMP_VALID);
        m_bt_down->SetToolTip(std::string(OK_TEXT));
        ShowStatus("");
        m_result = 0.0;
        // An expression that always compiles resets the compile error count;
        // no run follows, so no math error of an earlier run may stay.
        m_calc.Compile("0");
        MathErrorState::Clear();
        RedrawWindow();
        return false;
    }
    // With a hexadecimal default, "FF" is compiled as "# FF". After a failed compile nothing runs,
    // so the math error of an earlier run is cleared; EnterExpression checks math errors first and
    // would report the old one. The indicator and m_result keep the last good value here, and only
    // EnterExpression replaces them.
    if (m_calc.Compile(HistoryPrefix(text) + text) != 0) {
        MathErrorState::Clear();
        // The window's tooltip tells the error too, not only the button's.
        ShowStatus(std::string(m_calc.CompileErrorText()));
        m_bt_down->SetToolTip(m_status_text);
        SetLamp(LAMP_SYNTAX_ERROR);
        return true;
    }
    const double value = m_calc.Run();
    if (OCalc::MathErrorCount() != 0) {
        SetLamp(LAMP_MATH_ERROR);
        ShowStatus(std::string(OCalc::MathErrorText()));
        m_bt_down->SetToolTip(m_status_text);
    } else if (!m_syntax_ok) {
        // The expression compiled and ran, but the analyser rejected the editor's text at its last
        // change. The lamp follows the analyser, and the value is not taken as the result.
        ShowStatus(std::string(m_calc.CompileErrorText()));
        m_bt_down->SetToolTip(m_status_text);
        SetLamp(LAMP_SYNTAX_ERROR);
    } else {
        m_result = value;
        // The text's own mark wins over the default base. This must be settled before the next
        // call, because both ResultDigits and FormatResult read m_display_base.
        m_display_base = text.front() == '@'   ? NumberBase::Binary
                         : text.front() == '#' ? NumberBase::Hexadecimal
                                               : m_default_base;
        FormatResult(m_result, ResultDigits());
        m_bt_down->SetToolTip(std::string(OK_TEXT));
        ShowStatus("");
        RedrawWindow();
        SetLamp(LAMP_VALID);
    }
    if (!from_panel)
        NotifyVariablesChanged();
    return true;
}

// The prefix that puts a text without its own base mark into the default base.
std::string MainWindow::HistoryPrefix(std::string_view text) const {
    // Blanks are ignored in the search for a mark, so "  #A" counts as marked and gets no second
    // prefix. In a hexadecimal default "FF" gets "# ", while "@1" gets nothing.
    if (HasBasePrefix(WithoutBlanks(text)))
        return "";
    if (m_default_base == NumberBase::Hexadecimal)
        return "# ";
    if (m_default_base == NumberBase::Binary)
        return "@ ";
    return "";
}

void MainWindow::EnterExpression() {
    if (!m_editor)
        return;
    // Passing true avoids a double notification, as the variables' listeners are told once below,
    // also after an error or for an empty field.
    const bool ok = Calculate(true);
    // The return value does not tell an error from a success, so the counters decide, math errors
    // before compile errors. On an error the message takes the indicator and the result becomes 0.
    if (OCalc::MathErrorCount() != 0) {
        m_result = 0.0;
        m_indicator.SetMessage(OCalc::MathErrorText());
        ShowStatus(std::string(OCalc::MathErrorText()));
    } else if (m_calc.CompileErrorCount() != 0) {
        m_result = 0.0;
        m_indicator.SetMessage(m_calc.CompileErrorText());
        ShowStatus(std::string(m_calc.CompileErrorText()));
    } else {
        ShowStatus("");
        if (ok) {
            // The entry is stored with its base mark, so that "FF" entered in a hexadecimal
            // default stays "# FF" and keeps its meaning after the default base changes.
            const std::string typed = m_editor->GetText();
            const std::string expression = HistoryPrefix(typed) + typed;
            const std::string result =
                FormatFieldNumber(m_result, m_history_digits, RadixOf(m_display_base));
            // Panels hear of the entry only when the history has accepted it, which keeps their
            // lists in step with it.
            if (m_session.history.Add({expression, result}))
                for (const std::unique_ptr<SideWindow>& panel : m_panels)
                    if (panel)
                        panel->OnHistoryEntryAdded(expression, result);
        }
    }
    NotifyVariablesChanged();
    m_saver.NoteChange();
    const int length = static_cast<int>(m_editor->GetText().size());
    // The whole text is selected, so the next character typed replaces the finished expression.
    m_editor->SelectRange(0, length, true, true);
    m_editor->SetFocus(true);
    RedrawWindow();
}

// With text_only set the number is only converted, and neither the indicator nor the base picture
// changes. The text is always in m_display_base.
std::string MainWindow::FormatResult(double value, int digits, bool text_only) {
    if (!text_only && m_hex_bin) {
        m_hex_bin->SetVisible(m_display_base != NumberBase::Decimal);
        if (m_display_base == NumberBase::Hexadecimal)
            m_hex_bin->SetFrame(0, 1);
        else if (m_display_base == NumberBase::Binary)
            m_hex_bin->SetFrame(0, 0);
    }
    char text[MAX_FORMAT_WIDTH + 1] = {};
    // The clamp keeps the number within the buffer, which has one more place for the terminator.
    // It also lifts the 0 that ResultDigits returns for a very narrow indicator to 1.
    FormatNumber(value, text, std::clamp(digits, 1, MAX_FORMAT_WIDTH), RadixOf(m_display_base),
                 FormatStyle::Auto);
    if (!text_only && m_indicator_created)
        m_indicator.SetNumber(text, true);
    return text;
}

int MainWindow::ResultDigits() const {
    const int glyph_width = m_indicator_created ? m_indicator.GlyphWidth() : 0;
    // A digits picture without width would divide by zero.
    if (glyph_width <= 0)
        return 10;
    // Ten pixels stay free, and a base other than decimal gives up one more place. An indicator
    // 130 wide with glyphs of 12 holds (130 - 10) / 12 = 10 decimal digits, or 9 in hexadecimal.
    int digits = (m_indicator_width - 10) / glyph_width;
    if (m_display_base != NumberBase::Decimal && digits != 0)
        --digits;
    return digits;
}

// Asks the indicator and not m_result. A key stroke passes NoteActivity first, which has by then
// put the result back in place of the clock.
void MainWindow::CopyResult() {
    if (m_indicator_created)
        m_platform.SetClipboardText(m_indicator.CopyText());
}

// Besides placing the mark, the Resize gives the editor its new left margin, since LayOutEditField
// reserves BASE_MARK_ROOM for any base but decimal. EnterExpression then evaluates the text in the
// new base and leaves it all selected.
void MainWindow::SetDefaultBase(NumberBase base) {
    m_default_base = base;
    ShowBaseMark();
    Resize(WindowRect().left, WindowRect().top, WindowRect().Width(), WindowRect().Height(), true);
    EnterExpression();
}

// "@" or "#" in the editor's font in front of the text while the default base
// is binary or hexadecimal.
void MainWindow::ShowBaseMark() {
    if (m_base_mark)
        RemoveSprite(m_base_mark, true);
    m_base_mark = nullptr;
    if (m_default_base == NumberBase::Decimal)
        return;
    // As wide as the room the text leaves it and as high as the text area, so
    // it covers no character and stays inside the field.
    const int field_height = m_edit_background ? m_edit_background->Height() : BASE_MARK_SIZE;
    const int height = std::clamp(field_height - m_margin_top - m_margin_bottom, 1, BASE_MARK_SIZE);
    Surface surface;
    surface.Create(BASE_MARK_ROOM, height, m_functions_font.background_colour);
    SetDrawingFont(m_functions_font);
    surface.BeginText();
    surface.DrawText(m_default_base == NumberBase::Binary ? "@" : "#", 0, 0);
    surface.EndText();
    auto picture = std::make_unique<ClpImage>();
    picture->AddFrame(surface);
    m_base_mark = AddSprite(std::move(picture));
    PlaceBaseMark();
    SortByDepth();
}

void MainWindow::PlaceBaseMark() {
    if (m_base_mark && m_edit_background)
        m_base_mark->SetPosition(m_edit_background->X() + m_margin_left,
                                 m_edit_background->Y() + m_margin_top, BASE_MARK_Z);
}

// The base command's Enter selects the whole text; the user typing the mark
// goes on typing after it, so the selection comes back.
void MainWindow::SwitchBaseKeepingSelection(NumberBase base) {
    const auto [start, end] = m_editor->GetSelection();
    SetDefaultBase(base);
    m_editor->SelectRange(start, end, true, false);
}

// Keeps the text in m_status_text, which Calculate reads right afterwards for the button's
// tooltip; ShowStatus therefore has to come first there.
void MainWindow::ShowStatus(std::string text) {
    m_status_text = std::move(text);
    SetWindowToolTipText(m_status_text);
}

void MainWindow::SetLamp(int sequence) {
    if (m_lamp)
        m_lamp->SetFrame(0, sequence);
}

void MainWindow::RedrawWindow() {
    if (Native() && Native()->IsVisible())
        SpriteStage::Redraw(Native());
}

// --- Layout -----------------------------------------------------------------

void MainWindow::Resize(int x, int y, int width, int height, bool repaint) {
    // The base class resizes without painting, so the window is drawn once, after all parts are in
    // place. Width() is read only after this call, so the parts follow the size that the window
    // now has.
    SkinnedWindow::Resize(x, y, width, height, false);
    const int indicator_x = SkinInt("MainWindow/Indicator", "x", 0);
    const int indicator_width =
        WidthBetween(Width(), indicator_x, SkinInt("MainWindow/Indicator", "x_right", 0));
    m_indicator_background =
        BuildStretched(m_indicator_part, SkinInt("MainWindow/Indicator", "y", 0), indicator_width);
    m_indicator_width = std::max(1, indicator_width);
    LayOutEditField(Width());
    if (m_indicator_created && m_indicator_background) {
        const Rect area = CurrentRect(*m_indicator_background);
        m_indicator.SetRectangle(area.left, area.top, area.right, area.bottom);
        // A new width changes how many digits fit, so the number is formatted again. An error
        // message or the clock must not be overwritten by it.
        if (!m_indicator.HasMessage() && !m_clock_mode)
            FormatResult(m_result, ResultDigits());
    }
    PlaceAtSkinPosition(m_lamp, "MainWindow/LampClp", this);
    PlaceAtSkinPosition(m_hex_bin, "MainWindow/HexBin", this);
    PlaceButtons();
    // While in the bar every Resize records the geometry for the next start. Code that leaves or
    // enters the bar must set super_min before resizing, or the wrong size lands here.
    if (m_session.super_min) {
        m_session.bar_x = WindowRect().left;
        m_session.bar_y = WindowRect().top;
        m_session.bar_width = WindowRect().Width();
        m_session.bar_height = WindowRect().Height();
    }
    SortByDepth();
    if (repaint)
        RedrawWindow();
}

// Frame 0 at the left, frame 1 repeated, frame 2 at the right, on the key colour.
ClpImage* MainWindow::BuildStretched(StretchedPart& part, int y, int width) {
    // The new picture replaces the one shown before, which is removed from the stage. Pointers
    // from an earlier call are then stale, so callers store the returned one, and Resize sorts by
    // depth again.
    if (!part.parts)
        return part.shown;
    width = std::max(1, width);
    const ClpImage& parts = *part.parts;
    const Surface* left = parts.Frame(0);
    const Surface* middle = parts.Frame(1);
    const Surface* right = parts.Frame(2);
    const int left_width = left ? left->Width() : 0;
    // At least 1, because the loop below advances by this width and would not end with 0.
    const int middle_width = std::max(1, middle ? middle->Width() : 0);
    const int right_width = right ? right->Width() : 0;
    Surface surface;
    surface.Create(width, std::max(1, parts.Height()), BACKGROUND_KEY_COLOUR);
    surface.SetColorKey(BACKGROUND_KEY_COLOUR);
    if (left)
        surface.Draw(*left, 0, 0);
    // The tiles may run under the right part, which is drawn last and covers them. For a width of
    // 100 with parts of 10, 20 and 15, tiles start at 10, 30, 50 and 70; the last reaches 90 and
    // the right part covers it from 85.
    if (middle)
        for (int x = left_width; x <= width - right_width; x += middle_width)
            surface.Draw(*middle, x, 0);
    if (right)
        surface.Draw(*right, width - right_width, 0);
    auto picture = std::make_unique<ClpImage>();
    picture->AddFrame(surface);
    picture->SetPosition(SkinInt(part.path, "x", 0), y, SkinInt(part.path, "z", 0));
    if (part.shown)
        RemoveSprite(part.shown, true);
    part.shown = AddSprite(std::move(picture));
    return part.shown;
}

void MainWindow::LayOutEditField(int window_width) {
    int y = SkinInt("MainWindow/EditField", "y", 0);
    // In the closed bar the field sits lower by this drop. A peek sets m_peek_countdown before its
    // Resize, which brings the field back to the skin's position.
    if (m_session.super_min && m_peek_countdown == 0)
        y += BAR_EDIT_FIELD_DROP;
    const int width = WidthBetween(window_width, SkinInt("MainWindow/EditField", "x", 0),
                                   SkinInt("MainWindow/EditField", "x_right", 0));
    m_edit_background = BuildStretched(m_edit_part, y, width);
    if (!m_editor || !m_edit_background)
        return;
    // The margins first: Attach lays the text out with them.
    const int base_room = m_default_base != NumberBase::Decimal ? BASE_MARK_ROOM : 0;
    m_editor->SetMargins(m_margin_left + base_room, m_margin_top, m_margin_right, m_margin_bottom);
    m_editor->Attach(static_cast<int>(m_edit_background->X()),
                     static_cast<int>(m_edit_background->Y()), m_edit_background->Width(),
                     m_edit_background->Height(), m_edit_background->Z());
    PlaceBaseMark();
}

// The two size buttons take turns: one is at its place while the other is parked. In the bar the
// restore button uses its own x but the minimise button's y, and the down button is available only
// during a peek.
void MainWindow::PlaceButtons() {
    PlaceAtSkinPosition(m_bt_menu, "MainWindow/Bt_Menu", this);
    PlaceAtSkinPosition(m_bt_down, "MainWindow/Bt_Down", this);
    if (m_session.super_min) {
        MoveTo(m_bt_super_max, SkinCoord("MainWindow/Bt_SuperMax", "x", this),
               SkinCoord("MainWindow/Bt_SuperMin", "y", this));
        MoveTo(m_bt_super_min, OFF_WINDOW, OFF_WINDOW);
        if (m_peek_countdown == 0)
            MoveTo(m_bt_down, OFF_WINDOW, OFF_WINDOW);
    } else {
        PlaceAtSkinPosition(m_bt_super_min, "MainWindow/Bt_SuperMin", this);
        MoveTo(m_bt_super_max, OFF_WINDOW, OFF_WINDOW);
    }
}

// --- Bar, peek and clock ----------------------------------------------------

void MainWindow::ToggleSuperMin() {
    if (m_session.super_min)
        LeaveBar();
    else
        EnterBar();
    if (m_editor)
        m_editor->SetFocus(true);
}

void MainWindow::EnterBar() {
    // Loops over a copy, because hiding a window can change the list of shown windows.
    for (SkinnedWindow* window : std::vector<SkinnedWindow*>(ShownWindows()))
        if (window != this)
            window->HidePanel(true);
    // The normal state and size are kept before super_min is set and the window shrinks; LeaveBar
    // returns to m_normal_size.
    StoreWindowState();
    m_normal_size = {WindowRect().Width(), WindowRect().Height()};
    m_session.super_min = true;
    // The current width is the starting value, so OnlyHeight and a stored number that matches no
    // case both leave the width as it is.
    int width = WindowRect().Width();
    switch (static_cast<MinimizeWidth>(m_session.minimize_width)) {
    case MinimizeWidth::Narrow:
        width = 120;
        break;
    case MinimizeWidth::Medium:
        width = 180;
        break;
    case MinimizeWidth::Wide:
        width = 240;
        break;
    case MinimizeWidth::OnlyHeight:
        break;
    }
    SetResizable(false);
    if (CornerPicture())
        CornerPicture()->SetVisible(false);
    Resize(WindowRect().left, WindowRect().top, width, BAR_HEIGHT, true);
}

void MainWindow::LeaveBar() {
    // Cleared before the Resize below, so that the layout is the normal one and the bar's geometry
    // in the session is not overwritten by the full window's.
    m_session.super_min = false;
    m_peek_countdown = 0;
    NoteActivity();
    // The window's stored position follows the bar, which the user may have moved.
    if (WindowStateRecord* record = FindWindowState(GetSkinName())) {
        record->x = WindowRect().left;
        record->y = WindowRect().top;
    }
    SetResizable(true);
    if (CornerPicture())
        CornerPicture()->SetVisible(true);
    Resize(WindowRect().left, WindowRect().top, m_normal_size.width, m_normal_size.height, true);
    ReopenVisiblePanels();
}

void MainWindow::Peek() {
    if (!m_session.super_min)
        return;
    // Counts elapsed milliseconds upwards; 0 means no peek, so it starts at 1. A further call
    // during a peek starts its time again.
    m_peek_countdown = 1;
    Resize(WindowRect().left, WindowRect().top, WindowRect().Width(), PEEK_HEIGHT, true);
    if (m_editor)
        m_editor->SetVisible(true);
}

void MainWindow::EndPeek() {
    m_peek_countdown = 0;
    Resize(WindowRect().left, WindowRect().top, WindowRect().Width(), BAR_HEIGHT, true);
    // The down button can open the history during a peek, so the panel goes away with it.
    if (SideWindow* history = Panel(PanelKind::History); history && history->IsVisibleFlag())
        history->HidePanel(false);
}

void MainWindow::NoteActivity() {
    RemoveDatePicture();
    m_idle_ms = 0;
    if (m_clock_mode) {
        m_clock_mode = false;
        // No real minute is -1, so the next ShowClock draws even within the same minute.
        m_clock_minute = -1;
        // The number is restored here because Calculate leaves the indicator as it is when the
        // expression has an error.
        FormatResult(m_result, ResultDigits());
        // The lamp tells again what the expression is.
        Calculate(true);
        RedrawWindow();
    }
}

void MainWindow::ShowClock() {
    const std::time_t now = std::time(nullptr);
    // 120 is the width that EnterBar gives the narrow bar, which shows the time without the date.
    const bool with_date = WindowRect().Width() != 120;
    // The clock changes once a minute; a tick within the drawn minute draws nothing.
    if (now / 60 == m_clock_minute && WindowRect().Width() == m_clock_width &&
        (m_date_picture != nullptr || !with_date))
        return;
    m_clock_minute = now / 60;
    m_clock_width = WindowRect().Width();
    std::tm local{};
    localtime_r(&now, &local);
    std::string time_text = FormatLocalTime(local, "%H:%M");
    // The narrowest bar has room for four glyphs: the time goes without its colon.
    if (m_indicator_created && static_cast<int>(time_text.size()) > m_indicator.Capacity())
        time_text = FormatLocalTime(local, "%H%M");
    const std::string date = FormatLocalTime(local, "%b %d");
    const std::string weekday = FormatLocalTime(local, " %a");
    if (m_indicator_created)
        m_indicator.SetNumber(time_text, true);
    if (with_date)
        BuildDatePicture(date, weekday);
    RedrawWindow();
}

void MainWindow::BuildDatePicture(const std::string& date, const std::string& weekday) {
    Surface surface;
    surface.Create(DATE_PICTURE_WIDTH, DATE_PICTURE_HEIGHT, m_date_font.background_colour);
    // The font's background is also the transparent colour, so only the letters cover the
    // indicator.
    surface.SetColorKey(m_date_font.background_colour);
    SetDrawingFont(m_date_font);
    surface.BeginText();
    surface.DrawText(date, m_date_x, m_date_y);
    surface.DrawText(weekday, m_date_x, m_date_y + m_date_step);
    surface.EndText();
    auto picture = std::make_unique<ClpImage>();
    picture->AddFrame(surface);
    const ClpImage* below = m_indicator_background;
    picture->SetPosition(below ? below->X() : 0, below ? below->Y() : 0,
                         below ? below->Z() - 1 : 0);
    // The previous date goes only now that its replacement is ready, and before m_date_picture is
    // assigned, or the old sprite would stay on the stage with nothing pointing to it.
    RemoveDatePicture();
    m_date_picture = AddSprite(std::move(picture));
    SortByDepth();
}

void MainWindow::RemoveDatePicture() {
    if (m_date_picture)
        RemoveSprite(m_date_picture, true);
    m_date_picture = nullptr;
}

// A closed window does not count, so a panel that was shut cannot keep the calculator open.
bool MainWindow::AllWindowsInactive() const {
    if (!IsInactive())
        return false;
    for (const SkinnedWindow* window : AllWindows())
        if (window != this && !window->IsClosed() && !window->IsInactive())
            return false;
    return true;
}

void MainWindow::OnTimerTick(int elapsed_ms) {
    // A calculator that is not kept on top closes once none of its windows is active. The tick
    // ends here, since the rest would work on a closed window.
    if (m_initialised && !m_calculator_closed && !m_session.always_top && AllWindowsInactive()) {
        CloseCalculator();
        return;
    }
    ReapClosedPanels();
    // Focus asked for elsewhere is given here; MillisecondsToNextTick returns 0 while it is
    // pending, so the tick comes at once.
    if (m_focus_pending) {
        m_focus_pending = false;
        if (m_editor)
            m_editor->SetFocus(true);
    }
    m_idle_ms += elapsed_ms;
    if (m_peek_countdown != 0) {
        m_peek_countdown += elapsed_ms;
        if (m_peek_countdown > PEEK_DURATION_MS && m_session.super_min)
            EndPeek();
    }
    if (m_idle_ms > IDLE_CLOCK_MS && m_session.super_min && !m_clock_mode) {
        m_clock_mode = true;
        if (m_hex_bin)
            m_hex_bin->SetVisible(false);
        if (m_indicator_created)
            m_indicator.Clear();
        // The clock is no result: no lamp of an earlier expression stays lit.
        SetLamp(LAMP_VALID);
    }
    if (m_clock_mode)
        ShowClock();
    if (m_saver.Advance(elapsed_ms))
        SaveSessionInBackground();
    SkinnedWindow::OnTimerTick(elapsed_ms);
}

// Mirrors the conditions of OnTimerTick. A timed action added there needs its deadline here too,
// or it waits until something else causes a tick.
int MainWindow::MillisecondsToNextTick() const {
    if (m_focus_pending)
        return 0;
    int next =
        SoonerDeadline(SkinnedWindow::MillisecondsToNextTick(), m_saver.MillisecondsToWrite());
    // The tick tests for more than the duration, hence the + 1: waking at exactly the duration
    // would be too early to end the peek. The same holds for the idle clock below.
    if (m_session.super_min && m_peek_countdown != 0)
        next = SoonerDeadline(next, RemainingTime(PEEK_DURATION_MS + 1, m_peek_countdown));
    if (m_session.super_min && !m_clock_mode)
        next = SoonerDeadline(next, RemainingTime(IDLE_CLOCK_MS + 1, m_idle_ms));
    if (m_clock_mode) {
        // The clock shows minutes: the next one begins then.
        const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        // At 45.250 seconds into a minute the wait is 60000 - 45250 = 14750 ms.
        next = SoonerDeadline(next, static_cast<int>(60000 - since_epoch.count() % 60000));
    }
    return next;
}

// The session as it stands goes to "save.dat" on the saver's thread.
void MainWindow::SaveSessionInBackground() {
    if (m_editor)
        m_session.editor_text = m_editor->GetText();
    // The settings are updated and turned into text on this thread, so the saver's thread gets a
    // finished text and need not read the settings.
    SaveSession(ProcessSettings(), m_calc, m_analizer.VariableNames(), m_session);
    m_saver.Write(ProcessSettings().SaveToText());
}

// --- Events -----------------------------------------------------------------

bool MainWindow::PreFilterEvent(SkinnedWindow& target, const WindowEvent& event) {
    // While a menu is open its keys (Enter, Escape, arrows) belong to the menu.
    if (m_calculator_closed || MenuTracker::Active())
        return false;
    switch (event.type) {
    case WindowEventType::KeyDown: {
        NoteActivity();
        if (m_session.super_min)
            Peek();
        // Enter, Escape and Tab of a side window are that window's own.
        const bool consumed = &target == this && FilterKey(event.key_code, event.modifiers);
        // A consumed key still sends its character, which would reach the editor. It is remembered
        // here and dropped in the next case; the exchange there resets it to -1 at the first
        // character, so at most one is swallowed.
        m_swallow_character = consumed ? StrokeCharacter(event.key_code, event.modifiers) : -1;
        return consumed;
    }
    case WindowEventType::Character:
        // The character of a key stroke that a key filter consumed goes nowhere.
        if (std::exchange(m_swallow_character, -1) == event.character)
            return true;
        // Ctrl+A of a side window is its own (select all in the statistics field).
        if (event.character == CONTROL_A && &target == this) {
            // In the bar, the key down of this same stroke has just begun a peek; it is ended
            // before the mode changes.
            m_peek_countdown = 0;
            ToggleSuperMin();
            return true;
        }
        return false;
    case WindowEventType::MouseDown:
    case WindowEventType::MouseUp:
        NoteActivity();
        return false;
    case WindowEventType::DoubleClick:
        NoteActivity();
        if (event.button == MouseButton::Left && m_session.super_min)
            Peek();
        return false;
    default:
        return false;
    }
}

// The character that the platform sends after the key down of this stroke.
int MainWindow::StrokeCharacter(int key_code, int modifiers) {
    // With Ctrl held the character is 'C' - '@' = 3. For the other keys the key code itself serves
    // as the character.
    if (key_code == 'C')
        return (modifiers & MODIFIER_CONTROL) != 0 ? 'C' - '@' : 'C';
    return key_code;
}

bool MainWindow::FilterKey(int key_code, int modifiers) {
    switch (key_code) {
    case KeyCode::ENTER:
        EnterExpression();
        return true;
    // Consumed without any action, so Tab does not reach the editor.
    case KeyCode::TAB:
        return true;
    case KeyCode::ESCAPE:
        PutText("", true);
        return true;
    case 'C':
        // Only Ctrl+Shift+C copies the result. Plain Ctrl+C is not consumed and goes on to the
        // focused control.
        if ((modifiers & MODIFIER_CONTROL) != 0 && (modifiers & MODIFIER_SHIFT) != 0) {
            CopyResult();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void MainWindow::OnControlClicked(StageControl* control) {
    if (control == nullptr)
        return;
    // Either button toggles, because PlaceButtons keeps only one of them in place at a time.
    if (control == m_bt_super_min || control == m_bt_super_max) {
        ToggleSuperMin();
        return;
    }
    if (control == m_bt_menu) {
        // The menu needs screen coordinates: with the window at 200 and the button at 5 it opens
        // at 205.
        ShowMainMenu(WindowRect().left + static_cast<int>(m_bt_menu->X()),
                     WindowRect().top + static_cast<int>(m_bt_menu->Y()), MenuPart::Whole);
        return;
    }
    if (control == m_bt_down) {
        TogglePanel(PanelKind::History);
        return;
    }
    SkinnedWindow::OnControlClicked(control);
}

// --- Shutdown ---------------------------------------------------------------

void MainWindow::CloseCalculator() {
    if (m_calculator_closed)
        return;
    // Set before anything else, so that later events pass PreFilterEvent untouched and a tick or a
    // second call cannot start the shutdown again.
    m_calculator_closed = true;
    // Evaluates the text once more, so the history and variables saved below include it. The
    // panels are told next, still ahead of SaveSession.
    EnterExpression();
    for (const std::unique_ptr<SideWindow>& panel : m_panels)
        if (panel)
            panel->OnCalculatorClosing();
    if (m_editor)
        m_session.editor_text = m_editor->GetText();
    SaveSession(ProcessSettings(), m_calc, m_analizer.VariableNames(), m_session);
    RecomputeGlue();
    // Window states are stored while the windows are still shown, as the loop covers only those,
    // and they must be in the settings before SaveToText makes the file's text.
    for (SkinnedWindow* window : std::vector<SkinnedWindow*>(ShownWindows()))
        window->StoreWindowState();
    SaveWindowStates(ProcessSettings());
    // A failed write (a full disk) keeps the previous file whole.
    if (!m_saver.WriteNow(ProcessSettings().SaveToText()))
        std::cerr << "OrvelaCalc: cannot write " << Installation().ConfigFile(SETTINGS_FILE_NAME)
                  << "; it keeps the last session saved\n";
    // The main window goes first, so no closing panel hands the focus to it.
    SkinnedWindow::Close();
    for (SkinnedWindow* window : std::vector<SkinnedWindow*>(ShownWindows()))
        window->HidePanel(false);
    // Comes last, after the file is written and the windows are hidden.
    m_platform.QuitEventLoop(0);
}

} // namespace orvela
