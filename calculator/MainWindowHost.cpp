// The operations that the side panels call on the main window (PanelHost).

#include "calculator/MainWindow.h"
#include "engine/MathErrorState.h"
#include "platform/Events.h"
#include "toolkit/ExpressionEditor.h"
#include "toolkit/SkinButton.h"

#include <algorithm>
#include <cstdio>

namespace orvela {

namespace {

// Classifies a compiled expression by its top node alone, without looking at what lies below it: a
// negated call is Negate, not Call. Kinds without a case of their own, an assignment among them,
// come out as Other.
ExpressionShape ShapeOfRoot(const OCalcNode* root) {
    if (root == nullptr)
        return ExpressionShape::None;
    switch (root->kind) {
    case NodeKind::Call:
        return ExpressionShape::Call;
    case NodeKind::Number:
    case NodeKind::Reference:
        // A number or name is a Leaf only while its first is negative; with first at 0 or above
        // the same kind of node counts as Other.
        return root->first < 0 ? ExpressionShape::Leaf : ExpressionShape::Other;
    case NodeKind::Negate:
        return ExpressionShape::Negate;
    default:
        return ExpressionShape::Other;
    }
}

} // namespace

// --- The expression editor --------------------------------------------------

void MainWindow::PutText(std::string_view text, bool clear_first) {
    if (!m_editor)
        return;
    // Replacing the whole text, rather than clearing the editor, keeps the undo
    // ring: Ctrl+Z after Escape brings the expression back.
    if (clear_first)
        m_editor->SelectRange(0, -1, false, false);
    // With clear_first the selection made above spans the whole text, so this one insertion
    // replaces it.
    m_editor->Insert(text, true, true);
    m_editor->SetFocus(true);
}

// Raises the main window before giving the editor the focus, because a panel that was just shown
// may be the active window. The toggle commands end with this call so that typing goes on in the
// editor.
void MainWindow::FocusEditor() {
    if (Native() && !Native()->IsActive())
        Native()->BringToFront();
    if (m_editor)
        m_editor->SetFocus(true);
}

std::string MainWindow::EditorText() const {
    return m_editor ? m_editor->GetText() : std::string();
}

std::pair<int, int> MainWindow::EditorSelection() const {
    return m_editor ? m_editor->GetSelection() : std::pair<int, int>{0, 0};
}

// Both ends are raised to at least 0, so a caller cannot pass the -1 that PutText uses for the end
// of the text: (0, -1) becomes the empty range (0, 0).
void MainWindow::SelectInEditor(int start, int end) {
    if (m_editor)
        m_editor->SelectRange(std::max(0, start), std::max(0, end), true, false);
}

void MainWindow::SendBackspaceToEditor() {
    if (m_editor)
        m_editor->KeyDown(KeyCode::BACKSPACE, 0);
}

void MainWindow::InsertFunction(std::string_view name) {
    if (m_editor)
        m_editor->InsertFunction(name);
}

// --- Variables --------------------------------------------------------------

void MainWindow::StoreResultIn(std::string_view name) {
    // The result takes the same route as any other value, so the panels are told and a save is
    // scheduled.
    SetVariable(name, m_result);
}

// Sets a variable by running an assignment written as text, which also puts the value in v. The 18
// decimals give 19 significant digits, more than the 17 a double needs to be read back unchanged:
// 0.5 becomes 5.000000000000000000e-01. Of the 128 bytes, the number takes 55, the equals sign
// with its spaces 3 and the terminator 1, which leaves 69 for the name.
void MainWindow::SetVariable(std::string_view name, double value) {
    char text[128];
    std::snprintf(text, sizeof text, "%.*s = %55.18e", static_cast<int>(name.size()), name.data(),
                  value);
    // A text that does not compile is not run, but the panels are still notified and the change
    // still noted.
    if (m_calc.Compile(text) == 0)
        m_calc.Run();
    NotifyVariablesChanged();
    m_saver.NoteChange();
}

// Looks the value up in the store instead of evaluating the name, since an evaluation would
// overwrite v.
std::optional<double> MainWindow::VariableValue(std::string_view name) {
    if (const double* value = m_calc.Store().FindVariable(name))
        return *value;
    return std::nullopt;
}

bool MainWindow::AssignVariable(std::string_view name, std::string_view text) {
    double* variable = m_calc.Store().FindVariable(name);
    // The text has to compile on its own first, and must not be an assignment itself: for x, the
    // text "a = 5" would otherwise turn into "x = a = 5" and change a as well.
    if (variable == nullptr || m_calc.Compile(text) != 0 || m_calc.Root()->kind == NodeKind::Assign)
        return false;
    // Taken before the run, which overwrites the variable. The pointer is used again after the
    // second Compile and the Run, so both must leave the variable where it is in the store.
    const double before = *variable;
    if (m_calc.Compile(std::string(name) + " = " + std::string(text) + " ") != 0)
        return false;
    m_calc.Run();
    // A run that raised math errors may already have stored a value, so the old one is put back
    // before the failure is reported.
    if (OCalc::MathErrorCount() != 0) {
        *variable = before;
        return false;
    }
    return true;
}

// Compiles without running, so no variable changes, but the evaluator's current expression is
// replaced. None stands for a text that does not compile as well as for one without a root.
ExpressionShape MainWindow::ShapeOf(std::string_view text) {
    if (m_calc.Compile(HistoryPrefix(text) + std::string(text)) != 0)
        return ExpressionShape::None;
    return ShapeOfRoot(m_calc.Root());
}

// --- History ----------------------------------------------------------------

void MainWindow::DeleteHistoryEntry(int index) {
    // Changes only the list in memory; the noted change makes a write due once things have been
    // quiet for a while.
    m_session.history.Delete(index);
    m_saver.NoteChange();
}

void MainWindow::ClearHistory() {
    m_session.history.Clear();
    m_saver.NoteChange();
}

void MainWindow::SetHistoryLatch(bool pressed) {
    if (m_bt_down)
        m_bt_down->SetLatched(pressed);
}

// --- Menus ------------------------------------------------------------------

void MainWindow::ShowMainMenu(Point screen_point) {
    ShowMainMenu(screen_point.x, screen_point.y, MenuPart::Whole);
}

void MainWindow::ShowCatalogue(Catalogue catalogue, Point screen_point) {
    ShowMainMenu(screen_point.x, screen_point.y,
                 catalogue == Catalogue::Functions ? MenuPart::Functions : MenuPart::Constants);
}

} // namespace orvela
