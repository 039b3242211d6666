#pragma once
// What the side panels may ask of the calculator's main window, and nothing
// more: the panels see the main window only through this interface, which the
// main window implements. Every operation runs at once on the user-interface
// thread.

#include "panels/HistoryList.h"
#include "panels/KeypadEdits.h"
#include "platform/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvela {

// The catalogues of the main menu that a panel can pop up on their own.
enum class Catalogue { Functions, Constants };

class PanelHost {
public:
    virtual ~PanelHost() = default;

    // --- The expression editor ---
    // Replaces the editor's selection by text (after emptying the editor when
    // clear_first is set) and gives the editor the keyboard focus.
    virtual void PutText(std::string_view text, bool clear_first) = 0;
    // Gives the editor the keyboard focus (raising the main window if needed).
    virtual void FocusEditor() = 0;
    virtual std::string EditorText() const = 0;
    // Start and end of the editor's selection; equal for a plain caret.
    virtual std::pair<int, int> EditorSelection() const = 0;
    // Selects [start, end) of the editor's text; positions are clamped to it.
    virtual void SelectInEditor(int start, int end) = 0;
    // The Backspace key in the editor: deletes the selection or the character
    // before the caret.
    virtual void SendBackspaceToEditor() = 0;
    // Wraps the editor's selection (or its whole text) in a call of the function.
    virtual void InsertFunction(std::string_view name) = 0;

    // --- Evaluation and variables ---
    // A key or mouse button in a side window: the calculator is in use.
    virtual void NoteActivity() = 0;
    // Evaluates the editor's expression as typing does, without telling the
    // panels that variables changed.
    virtual void Calculate() = 0;
    // The Enter key of the main window: evaluates and records in the history.
    virtual void EnterExpression() = 0;
    // The last good result of the main window.
    virtual double Result() const = 0;
    // Stores the main window's last result in the variable; the panels are told.
    virtual void StoreResultIn(std::string_view name) = 0;
    // Sets the variable to the value; the panels are told.
    virtual void SetVariable(std::string_view name, double value) = 0;
    // The variable's value, leaving every variable (v too) as it is; nullopt
    // when no variable has the name.
    virtual std::optional<double> VariableValue(std::string_view name) = 0;
    // Evaluates the text and stores its value in the variable. Refused (false,
    // nothing changes) when the text does not compile, gives a math error, or
    // is itself an assignment.
    virtual bool AssignVariable(std::string_view name, std::string_view text) = 0;
    // The top of the tree of the text compiled as the main window compiles an
    // expression (in its default base).
    virtual ExpressionShape ShapeOf(std::string_view text) = 0;

    // --- History ---
    virtual const HistoryList& History() const = 0;
    // Removes entry index from the master history (out of range: nothing).
    virtual void DeleteHistoryEntry(int index) = 0;
    virtual void ClearHistory() = 0;
    // Latches (or releases) the main window's history toggle button.
    virtual void SetHistoryLatch(bool pressed) = 0;

    // --- Menus and other panels ---
    // The whole main menu at a screen point.
    virtual void ShowMainMenu(Point screen_point) = 0;
    // One catalogue of the main menu alone at a screen point; a choice is
    // inserted into the editor as from the main menu.
    virtual void ShowCatalogue(Catalogue catalogue, Point screen_point) = 0;
    // Shows the statistics panel (making it on first use), or hides it when shown.
    virtual void ToggleStatisticsPanel() = 0;
};

} // namespace orvela
