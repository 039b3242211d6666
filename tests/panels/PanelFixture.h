/*
 * Drives one panel from simulated clicks to their effects: m_platform delivers input to the
 * panel's window, the panel calls FakePanelHost, and tests read the host's public fields. SetUp
 * prepares the skin and platform before Open builds the panel on m_host, and Open must run before
 * ClickOn. The host keeps text, variables and history as working state and lists commands in calls
 * as strings, so a test can compare their order and arguments.
 */
#pragma once
// One side panel with the installed default skin on the headless desktop, in
// a throw-away installation folder, acting on a small stand-in for the main
// window: an editor text with a selection, a real evaluator for the
// variables, a history list, and a record of every other call.

#include "engine/OCalc.h"
#include "panels/PanelHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SettingsStore.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "tests/calculator/CalculatorTestFolder.h"
#include "tests/calculator/MainWindowFixture.h"
#include "toolkit/SideWindow.h"
#include "toolkit/ToolkitPlatform.h"
#include "toolkit/WindowState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvela::testing {

// Between calls 0 <= start <= end <= editor_text.size() holds; a test that sets these fields
// directly must keep to it, since PutText replaces that range unchecked.
class FakePanelHost : public PanelHost {
public:
    // --- The editor: a text and a selection ---
    void PutText(std::string_view text, bool clear_first) override {
        // The selection goes with the text: old offsets beyond an emptied string would make
        // replace throw.
        if (clear_first)
            editor_text.clear(), start = end = 0;
        // With "12+5", start 1 and end 3, putting "*" gives "1*5" and the caret at 2.
        editor_text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                            text);
        start = end = start + static_cast<int>(text.size());
        ++focus_requests;
    }
    void FocusEditor() override { ++focus_requests; }
    std::string EditorText() const override { return editor_text; }
    std::pair<int, int> EditorSelection() const override { return {start, end}; }
    void SelectInEditor(int a, int b) override {
        const int length = static_cast<int>(editor_text.size());
        start = std::clamp(std::min(a, b), 0, length);
        end = std::clamp(std::max(a, b), 0, length);
    }
    // A bare caret first grows into a selection of the character before it; at 0 nothing is
    // removed, but the focus is still requested.
    void SendBackspaceToEditor() override {
        if (start == end && start > 0)
            --start;
        PutText("", false);
    }
    void InsertFunction(std::string_view name) override {
        calls.push_back("function " + std::string(name));
    }

    // --- Evaluation: a real evaluator ---
    void NoteActivity() override {}
    void Calculate() override { ++calculations; }
    void EnterExpression() override { calls.push_back("enter"); }
    double Result() const override { return result; }
    void StoreResultIn(std::string_view name) override {
        *calc.Store().FindVariable(name) = result;
        calls.push_back("store " + std::string(name));
    }
    void SetVariable(std::string_view name, double value) override {
        *calc.Store().FindVariable(name) = value;
    }
    std::optional<double> VariableValue(std::string_view name) override {
        if (const double* value = calc.Store().FindVariable(name))
            return *value;
        return std::nullopt;
    }
    // Stores the value of text in the variable, or returns false and leaves it unchanged. The text
    // is compiled alone first, so that "x=9" for a is rejected before it could become "a = x=9".
    bool AssignVariable(std::string_view name, std::string_view text) override {
        if (calc.Compile(text) != 0 || calc.Root()->kind == NodeKind::Assign)
            return false;
        const double before = *calc.Store().FindVariable(name);
        if (calc.Compile(std::string(name) + " = " + std::string(text) + " ") != 0)
            return false;
        calc.Run();
        // Run has already written the variable by now, so a counted math error puts the old value
        // back.
        if (OCalc::MathErrorCount() != 0)
            *calc.Store().FindVariable(name) = before;
        return OCalc::MathErrorCount() == 0;
    }
    // Root is read only after a successful compile, so "2+" is None; "2+3" falls to Other. The
    // text stays compiled in calc afterwards.
    ExpressionShape ShapeOf(std::string_view text) override {
        if (calc.Compile(text) != 0)
            return ExpressionShape::None;
        switch (calc.Root()->kind) {
        case NodeKind::Call:
            return ExpressionShape::Call;
        case NodeKind::Number:
        case NodeKind::Reference:
            return ExpressionShape::Leaf;
        case NodeKind::Negate:
            return ExpressionShape::Negate;
        default:
            return ExpressionShape::Other;
        }
    }

    // --- History ---
    const HistoryList& History() const override { return history; }
    void DeleteHistoryEntry(int index) override {
        history.Delete(index);
        calls.push_back("delete " + std::to_string(index));
    }
    void ClearHistory() override {
        history.Clear();
        calls.push_back("clear");
    }
    void SetHistoryLatch(bool pressed) override { latched = pressed; }

    // --- Menus ---
    void ShowMainMenu(Point at) override {
        calls.push_back("menu " + std::to_string(at.x) + "," + std::to_string(at.y));
    }
    void ShowCatalogue(Catalogue catalogue, Point at) override {
        calls.push_back(
            std::string(catalogue == Catalogue::Constants ? "constants " : "functions ") +
            std::to_string(at.x) + "," + std::to_string(at.y));
    }
    void ToggleStatisticsPanel() override { calls.push_back("statistics"); }

    std::string editor_text;
    int start = 0;
    int end = 0;
    int focus_requests = 0;
    int calculations = 0;
    double result = 0.0;
    bool latched = false;
    OCalc calc;
    HistoryList history;
    std::vector<std::string> calls;
};

template <typename Panel> class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override { UseInstalledDefaultSkin(m_platform); }
    void TearDown() override {
        // Destroyed before the platform is withdrawn, since the panel's window belongs to it.
        m_panel.reset();
        SetToolkitPlatform(nullptr);
    }

    // Makes the panel and shows it at (100, 100).
    Panel& Open() {
        m_panel = std::make_unique<Panel>(m_host);
        EXPECT_TRUE(m_panel->Create());
        m_panel->ShowPanel();
        m_panel->OnShown();
        m_panel->Resize(100, 100, m_panel->InitialWidth(), m_panel->InitialHeight(), true);
        return *m_panel;
    }
    // A click on a picture of the panel, in its middle.
    void ClickOn(const ClpImage* picture) {
        // A null picture ends this function only; the test itself goes on.
        ASSERT_NE(picture, nullptr);
        // Window coordinates, with fractions cut: X 10.7 and width 21 give 20.
        m_platform.Click(*m_panel->Native(),
                         {static_cast<int>(picture->X()) + picture->Width() / 2,
                          static_cast<int>(picture->Y()) + picture->Height() / 2});
    }

    // The order matters: members are destroyed in reverse, so the panel goes before the host it
    // was built on, and the folder last.
    CalculatorTestFolder m_folder{ORVELA_INSTALL_DIR};
    HeadlessPlatform m_platform;
    FakePanelHost m_host;
    std::unique_ptr<Panel> m_panel;
};

} // namespace orvela::testing
