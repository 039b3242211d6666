#pragma once
// The calculator's main window: the expression editor, the result indicator,
// the status lamps and buttons, live evaluation while typing, the master
// history, the super-minimised bar with its idle clock, the auto-close and the
// calculator's shutdown. It owns the evaluator and the session; it does not
// run the event loop (start-up does) and does not write "skin.dat".
//
// Sections of MainWindow.cpp: life and initialisation; evaluation and
// history; layout; bar, peek and clock; events; shutdown. The main menu and
// its commands are in MainWindowCommands.cpp, the side windows in
// MainWindowPanels.cpp and the operations the panels call (PanelHost) in
// MainWindowHost.cpp.

#include "calculator/IndicatorDisplay.h"
#include "calculator/MainMenu.h"
#include "calculator/SessionSaver.h"
#include "calculator/SessionStore.h"
#include "calculator/SideWindowFactory.h"
#include "calculator/SyntaxAnalizer.h"
#include "engine/OCalc.h"
#include "panels/PanelHost.h"
#include "skin/FontSpec.h"
#include "storage/InstallLayout.h"
#include "storage/SettingsStore.h"
#include "toolkit/SkinnedWindow.h"

#include <array>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class ExpressionEditor;
class Platform;
class SkinButton;

// The number base in which a result is shown (and the default base of input).
enum class NumberBase : int { Decimal = 0, Binary = 1, Hexadecimal = 2 };

class MainWindow : public SkinnedWindow, public PanelHost {
public:
    static constexpr const char* WINDOW_TITLE = "Orvela Calculator";
    static constexpr const char* WINDOW_ICON_FILE = "cfg/OrvelaCalc.clp";
    static constexpr int NORMAL_WIDTH = 320;
    static constexpr int NORMAL_HEIGHT = 52;
    static constexpr int BAR_HEIGHT = 32;
    static constexpr int PEEK_HEIGHT = 52;
    static constexpr int PEEK_DURATION_MS = 5000;
    static constexpr int IDLE_CLOCK_MS = 29999;
    static constexpr int BAR_EDIT_FIELD_DROP = 15;
    static constexpr int BASE_MARK_ROOM = 15;
    static constexpr int BACKGROUND_KEY_COLOUR = 0xD43641;
    static constexpr int DATE_PICTURE_WIDTH = 200;
    static constexpr int DATE_PICTURE_HEIGHT = 60;
    static constexpr int BASE_MARK_SIZE = 20;
    static constexpr int BASE_MARK_Z = -100000;

    explicit MainWindow(Platform& platform);
    ~MainWindow() override;

    // --- SkinnedWindow ---
    std::string GetSkinName() const override { return "MainWindow"; }
    int MinWidth() const override { return 120; }
    int MinHeight() const override { return 32; }
    int InitialWidth() const override { return 180; }
    int InitialHeight() const override { return 52; }
    Background BackgroundStyle() const override { return Background::NinePart; }
    void OnTimerTick(int elapsed_ms) override;
    // Also the session's next write, the bar's clock and its timings.
    int MillisecondsToNextTick() const override;
    void Resize(int x, int y, int width, int height, bool repaint) override;
    // Closing the main window closes the calculator.
    void Close() override { CloseCalculator(); }
    bool PreFilterEvent(SkinnedWindow& target, const WindowEvent& event) override;
    void OnControlClicked(StageControl* control) override;
    void OnControlChanged(StageControl* control) override;
    bool HandleAccelerator(int key_code, int modifiers) override;
    void OpenHelp() override;
    void ShowContextMenu(Point screen_point) override;

    // Builds the window from the skin, loads the session and shows the window
    // with the saved expression evaluated. False when the platform gave no window.
    bool OnInitDialog();

    // --- PanelHost: the operations the side panels call ---
    void PutText(std::string_view text, bool clear_first) override;
    void FocusEditor() override;
    std::string EditorText() const override;
    std::pair<int, int> EditorSelection() const override;
    void SelectInEditor(int start, int end) override;
    void SendBackspaceToEditor() override;
    void InsertFunction(std::string_view name) override;
    void NoteActivity() override;
    void Calculate() override { Calculate(true); }
    void EnterExpression() override;
    double Result() const override { return m_result; }
    void StoreResultIn(std::string_view name) override;
    void SetVariable(std::string_view name, double value) override;
    std::optional<double> VariableValue(std::string_view name) override;
    bool AssignVariable(std::string_view name, std::string_view text) override;
    ExpressionShape ShapeOf(std::string_view text) override;
    const HistoryList& History() const override { return m_session.history; }
    void DeleteHistoryEntry(int index) override;
    void ClearHistory() override;
    void SetHistoryLatch(bool pressed) override;
    void ShowMainMenu(Point screen_point) override;
    void ShowCatalogue(Catalogue catalogue, Point screen_point) override;
    void ToggleStatisticsPanel() override { TogglePanel(PanelKind::Statistics); }

    // --- Operations of the menu and start-up ---
    // Evaluates the editor's text as typing does; with from_panel set the
    // panels are not told that the variables may have changed. True unless
    // the text was empty.
    bool Calculate(bool from_panel);
    // The text of the value in the display base; shown on the indicator unless
    // text_only is set.
    std::string FormatResult(double value, int digits, bool text_only = false);
    int ResultDigits() const;
    void ToggleSuperMin();
    void Peek();
    // "Copy Result": the indicator's text on the clipboard.
    void CopyResult();
    // The "BIN", "DEC" and "HEX" commands.
    void SetDefaultBase(NumberBase base);
    // Builds the main menu (or only its Functions or Constants part), runs it
    // at the screen point and carries out the chosen command.
    void ShowMainMenu(int x, int y, MenuPart part);
    // Builds the menu without showing it; false (after the error box, with the
    // modal run ended) when a catalogue file is missing.
    bool BuildMainMenu(MenuPart part);
    const MainMenu& Menu() const { return m_menu; }
    void OnMenuCommand(int command);
    // Every window but this one closes as by its close button.
    void CloseAllWindows();
    // The panel and game commands: shows the window (creating it on first use)
    // or hides it; the history command also unrolls a rolled-up panel.
    void TogglePanel(PanelKind kind);
    // The window of a kind; null until the first command creates it and after
    // it was closed and reaped.
    SideWindow* Panel(PanelKind kind) const {
        return m_panels[static_cast<std::size_t>(kind)].get();
    }
    // Saves the session and every window state to "save.dat", closes the other
    // windows and ends the modal run. Runs once.
    void CloseCalculator();

    // --- State ---
    NumberBase DisplayBase() const { return m_display_base; }
    NumberBase DefaultBase() const { return m_default_base; }
    bool SyntaxOk() const { return m_syntax_ok; }
    bool IsSuperMin() const { return m_session.super_min; }
    bool IsClockShown() const { return m_clock_mode; }
    bool IsPeeking() const { return m_peek_countdown != 0; }
    bool IsCalculatorClosed() const { return m_calculator_closed; }
    const std::string& StatusText() const { return m_status_text; }
    CalculatorSession& Session() { return m_session; }
    SessionSaver& Saver() { return m_saver; }
    ExpressionEditor* Editor() const { return m_editor; }
    IndicatorDisplay& Indicator() { return m_indicator; }
    OCalc& Calc() { return m_calc; }
    const SyntaxAnalizer& Analizer() const { return m_analizer; }
    const ClpImage* Lamp() const { return m_lamp; }
    const ClpImage* HexBin() const { return m_hex_bin; }
    const ClpImage* IndicatorBackground() const { return m_indicator_background; }
    const ClpImage* EditFieldBackground() const { return m_edit_background; }
    const ClpImage* DatePicture() const { return m_date_picture; }
    const ClpImage* BaseMark() const { return m_base_mark; }
    SkinButton* DownButton() const { return m_bt_down; }
    SkinButton* SuperMinButton() const { return m_bt_super_min; }
    SkinButton* SuperMaxButton() const { return m_bt_super_max; }
    SkinButton* MenuButton() const { return m_bt_menu; }

private:
    // Frames of a stretched background: 0 left end, 1 middle, 2 right end.
    struct StretchedPart {
        const char* path;
        std::unique_ptr<ClpImage> parts;
        ClpImage* shown = nullptr;
    };

    void SetWindowIcon();
    void ReadSkinValues();
    void CreateElements();
    void PlaceAtStart();
    void CreateEditor();
    void CreateIndicator();
    void ShowStatus(std::string text);
    void SwitchBaseKeepingSelection(NumberBase base);
    void ShowBaseMark();
    void PlaceBaseMark();
    void SetLamp(int sequence);
    void OnTextChanged();
    // Enter, Tab, Escape and Ctrl+Shift+C; true when the key was one.
    bool FilterKey(int key_code, int modifiers);
    static int StrokeCharacter(int key_code, int modifiers);
    std::string HistoryPrefix(std::string_view text) const;
    ClpImage* BuildStretched(StretchedPart& part, int y, int width);
    void LayOutEditField(int width);
    void PlaceButtons();
    void EnterBar();
    void LeaveBar();
    void EndPeek();
    void ShowClock();
    void BuildDatePicture(const std::string& date, const std::string& weekday);
    void RemoveDatePicture();
    bool AllWindowsInactive() const;
    void CheckMenuPictures();
    void LoadMenuPictures();
    bool OnDynamicCommand(int command);
    void InsertConstant(int index, int command);
    void ChangeSkin(const std::string& folder);
    void ResetToDefault();
    void ToggleAlwaysOnTop();
    void PasteClipboard();
    // Opens a file of the installation folder or an address with the desktop's
    // handler; a box names it when there is no handler.
    void OpenPage(const std::string& path_or_address);
    // The window of a kind, created when missing; null when it cannot be made.
    SideWindow* EnsurePanel(PanelKind kind);
    // Shows the window and tells it so.
    void ShowSideWindow(SideWindow& window);
    // Tells every side window that the variables may have changed.
    void NotifyVariablesChanged();
    void SaveSessionInBackground();
    // Zeroes the variables of the memory panel ("Clear All").
    void ClearMemoryVariables();
    // Shows, in their fixed order, the panels whose record says they were visible.
    void ReopenVisiblePanels();
    // Deletes the panels that closed since the last tick.
    void ReapClosedPanels();
    void ToggleHistory();
    std::vector<int> OpenPanelCommands() const;
    void RedrawWindow();

    Platform& m_platform;
    OCalc m_calc;
    SyntaxAnalizer m_analizer;
    IndicatorDisplay m_indicator;
    bool m_indicator_created = false;
    ClpImage m_digits;
    ExpressionEditor* m_editor = nullptr;
    CalculatorSession m_session;
    SessionSaver m_saver{Installation().ConfigFile(SETTINGS_FILE_NAME)};
    MainMenu m_menu;
    std::array<std::unique_ptr<SideWindow>, PANEL_KIND_COUNT> m_panels;

    StretchedPart m_indicator_part{"MainWindow/Indicator", nullptr};
    StretchedPart m_edit_part{"MainWindow/EditField", nullptr};
    ClpImage* m_indicator_background = nullptr;
    ClpImage* m_edit_background = nullptr;
    ClpImage* m_lamp = nullptr;
    ClpImage* m_hex_bin = nullptr;
    ClpImage* m_date_picture = nullptr;
    ClpImage* m_base_mark = nullptr;
    SkinButton* m_bt_super_max = nullptr;
    SkinButton* m_bt_super_min = nullptr;
    SkinButton* m_bt_menu = nullptr;
    SkinButton* m_bt_down = nullptr;

    FontSpec m_select_font;
    FontSpec m_functions_font;
    FontSpec m_date_font;
    int m_margin_left = 0;
    int m_margin_top = 0;
    int m_margin_right = 0;
    int m_margin_bottom = 0;
    int m_date_x = 0;
    int m_date_y = 0;
    int m_date_step = 0;
    int m_right_numbers_delta = 0;
    int m_history_digits = 0;

    double m_result = 0.0;
    NumberBase m_display_base = NumberBase::Decimal;
    NumberBase m_default_base = NumberBase::Decimal;
    bool m_base_override = false;
    NumberBase m_overridden_base = NumberBase::Decimal;
    bool m_syntax_ok = false;
    int m_peek_countdown = 0;
    int m_idle_ms = 0;
    bool m_clock_mode = false;
    bool m_focus_pending = true;
    bool m_initialised = false;
    bool m_calculator_closed = false;
    bool m_menu_pictures_loaded = false;
    int m_swallow_character = -1;
    int m_indicator_width = 0;
    Size m_normal_size{NORMAL_WIDTH, NORMAL_HEIGHT};
    std::string m_status_text;
    std::string m_last_seen_text;
    // The minute (seconds / 60) and window width that the idle clock last drew.
    std::time_t m_clock_minute = -1;
    int m_clock_width = 0;
};

} // namespace orvela
