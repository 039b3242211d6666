// The history panel on a stand-in main window: rows from the host's history
// and from every new entry, rows rescaled with the width, the five buttons and
// their enabling, the keys of the list, choosing an entry and the report.

#include "panels/HistoryWindow.h"
#include "panels/HistoryReport.h"
#include "panels/HistoryRows.h"
#include "tests/panels/PanelFixture.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinElement.h"
#include "toolkit/SkinnedListBox.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvela {
namespace {

// Opens the history panel on the fixture's host and works it as a user would, by clicks and keys,
// or through its public methods. Two copies of the history are in play, the panel's entries and
// the host's, and the delete and clear tests check that both change together. The list rows are
// derived from the entries and the panel width, so expected rows are computed with HistoryRowText
// and not written out. Effects outside the panel are read from the host (editor text, focus
// requests, toggle) and from the platform (clipboard, opened documents, message boxes).
class HistoryWindowTest : public testing::PanelFixture<HistoryWindow> {
protected:
    // The host's history is filled before Open, since the panel takes its first rows from there.
    // The first entry given is the newest and becomes row 0.
    HistoryWindow& OpenWith(std::vector<HistoryEntry> entries) {
        m_host.history = HistoryList(std::move(entries));
        return Open();
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int index = 0; index < m_panel->List()->GetCount(); ++index)
            rows.push_back(m_panel->List()->GetText(index));
        return rows;
    }
    // The click goes first so that the key reaches the panel. It must not move the selection: the
    // tests select row 1 beforehand and expect the key to act on that row.
    void Key(int key_code) {
        m_platform.Click(*m_panel->Native(), {60, 8});
        m_platform.KeyDown(key_code);
    }
    // Binary mode keeps line endings as they are in the file. A file that cannot be opened reads
    // as an empty string.
    static std::string ReadFile(const char* path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(HistoryWindowTest, ShowsTheHostsHistoryNewestFirstWithTheColumnScaledToTheWidth) {
    HistoryWindow& panel = OpenWith({{"2+2", "4"}, {"sqrt(16)", "4"}});
    const int column = panel.SeparatorColumn();
    EXPECT_EQ(column, ScaledSeparatorColumn(
                          SkinInt("HistoryWindow/ListBoxOffset", "SeparatorPos", 0), 320));
    EXPECT_EQ(Rows(), (std::vector<std::string>{HistoryRowText({"2+2", "4"}, column),
                                                HistoryRowText({"sqrt(16)", "4"}, column)}));
    EXPECT_EQ(panel.List()->GetCurSel(), 0);
    EXPECT_TRUE(m_host.latched) << "the main window's toggle shows the panel open";

    panel.Resize(100, 100, 640, 100, true);
    // At width 320 the column equals the skin's position, so doubling the width doubles it with
    // nothing lost to rounding.
    EXPECT_EQ(panel.SeparatorColumn(), 2 * column);
    EXPECT_EQ(Rows()[0], HistoryRowText({"2+2", "4"}, 2 * column));
    // The list is as tall as its rows; the buttons follow the bottom edge.
    EXPECT_EQ(panel.List()->BoundsRect().Height(), 2 * SkinnedListBox::ROW_HEIGHT);
    panel.Resize(100, 100, 640, 160, true);
    EXPECT_EQ(panel.Button(HistoryWindow::BT_DEL)->Y(),
              SkinCoord("HistoryWindow/BT_DEL", "y", &panel));
    // A y above 100 lies below the panel's former bottom edge, which proves that the button moved
    // with the resize.
    EXPECT_GT(panel.Button(HistoryWindow::BT_DEL)->Y(), 100);
}

TEST_F(HistoryWindowTest, NewEntriesGoOnTopUnlessTheyRepeatTheTopOne) {
    HistoryWindow& panel = OpenWith({});
    EXPECT_EQ(panel.List()->BoundsRect().Height(), 0) << "an empty list has no height";
    for (SkinButton* button :
         {panel.Button(HistoryWindow::BT_CLEAR), panel.Button(HistoryWindow::BT_SAVE),
          panel.Button(HistoryWindow::BT_COPY_ALL), panel.Button(HistoryWindow::BT_COPY),
          panel.Button(HistoryWindow::BT_DEL)})
        EXPECT_FALSE(button->IsEnabled());

    panel.OnHistoryEntryAdded("1+1", "2");
    // The repeat is dropped from the entries and from the list box alike; the next entry has
    // another result and is kept, leaving two rows.
    panel.OnHistoryEntryAdded("1+1", "2");
    panel.OnHistoryEntryAdded("1+1", "3");
    // Equality has to go by the entries alone here, because a list built separately has a revision
    // of its own.
    EXPECT_EQ(panel.Entries(), HistoryList({{"1+1", "3"}, {"1+1", "2"}}));
    EXPECT_EQ(panel.List()->GetCount(), 2);
    EXPECT_EQ(panel.List()->GetCurSel(), 0);
    EXPECT_TRUE(panel.Button(HistoryWindow::BT_DEL)->IsEnabled());
}

TEST_F(HistoryWindowTest, DeleteKeyAndDeleteButtonRemoveTheEntryEverywhere) {
    HistoryWindow& panel = OpenWith({{"1", "1"}, {"2", "2"}, {"3", "3"}});
    panel.List()->SetCurSel(1);
    Key(KeyCode::DELETE);
    EXPECT_EQ(panel.Entries(), HistoryList({{"1", "1"}, {"3", "3"}}));
    EXPECT_EQ(m_host.history, panel.Entries()) << "the main window's history lost it too";
    // The selection keeps its index, so it now stands on the entry that moved up, "3".
    EXPECT_EQ(panel.List()->GetCurSel(), 1);

    // Rebuilt rows still match the entries, and a later delete takes the right one.
    panel.Resize(100, 100, 400, 100, true);
    // The selection has survived the rebuilding of the rows: the button removes "3", still at
    // index 1.
    ClickOn(panel.Button(HistoryWindow::BT_DEL));
    EXPECT_EQ(panel.Entries(), HistoryList(std::vector<HistoryEntry>{{"1", "1"}}));
    EXPECT_EQ(m_host.history, panel.Entries());
    EXPECT_EQ(panel.List()->GetCurSel(), 0) << "the last row is selected again";

    // Without a selected row nothing goes.
    panel.List()->SetCurSel(-1);
    // Called directly, so that the method itself has to cope with the missing selection, whatever
    // state the button is in.
    panel.DeleteSelected();
    EXPECT_EQ(panel.Entries().Count(), 1);
}

TEST_F(HistoryWindowTest, CopiesAllRowsOrTheSelectedExpressionAndGivesTheFocusBack) {
    HistoryWindow& panel = OpenWith({{"2*21", "42"}, {"1+1", "2"}});
    ClickOn(panel.Button(HistoryWindow::BT_COPY_ALL));
    EXPECT_EQ(m_platform.ClipboardText(),
              HistoryRowText({"2*21", "42"}, panel.SeparatorColumn()) + "\n" +
                  HistoryRowText({"1+1", "2"}, panel.SeparatorColumn()) + "\n");
    panel.List()->SetCurSel(1);
    // Taken just before the click and compared with "greater than", so the test does not fix how
    // many requests one click makes.
    const int focus_before = m_host.focus_requests;
    ClickOn(panel.Button(HistoryWindow::BT_COPY));
    // Copying a single entry takes the bare expression, without padding or result, unlike the copy
    // of all rows.
    EXPECT_EQ(m_platform.ClipboardText(), "1+1");
    EXPECT_GT(m_host.focus_requests, focus_before);
}

TEST_F(HistoryWindowTest, EnterOrDoubleClickPutsTheEntryIntoTheEditorAndOtherKeysGoBackToIt) {
    HistoryWindow& panel = OpenWith({{"2*21", "42"}, {"1+1", "2"}});
    // The editor starts with text and the caret behind it, so the expected "1+1" shows that
    // choosing an entry replaces the text; inserting would give "91+1".
    m_host.editor_text = "9";
    m_host.start = m_host.end = 1;
    panel.List()->SetCurSel(1);
    Key(KeyCode::ENTER);
    EXPECT_EQ(m_host.editor_text, "1+1");

    const Rect list = panel.List()->BoundsRect();
    // Two clicks on the same point, 3 pixels into the first row, make the double click. They also
    // select row 0, from which the Down key below moves to row 1.
    m_platform.Click(*panel.Native(), {list.left + 5, list.top + 3});
    m_platform.Click(*panel.Native(), {list.left + 5, list.top + 3});
    EXPECT_EQ(m_host.editor_text, "2*21");

    Key(KeyCode::DOWN);
    EXPECT_EQ(panel.List()->GetCurSel(), 1);
    const int focus_before = m_host.focus_requests;
    Key('A');
    // Exactly one request: the key hands the focus back, while the click made by Key adds none.
    EXPECT_EQ(m_host.focus_requests, focus_before + 1);
    Key(KeyCode::ESCAPE);
    EXPECT_TRUE(panel.IsVisibleFlag()) << "Escape does not close the panel";
}

TEST_F(HistoryWindowTest, ClearEmptiesThePanelAndTheMainWindowsHistory) {
    HistoryWindow& panel = OpenWith({{"1", "1"}, {"2", "2"}});
    ClickOn(panel.Button(HistoryWindow::BT_CLEAR));
    EXPECT_TRUE(panel.Entries().Empty());
    EXPECT_TRUE(m_host.history.Empty());
    EXPECT_EQ(panel.List()->GetCount(), 0);
    EXPECT_FALSE(panel.Button(HistoryWindow::BT_CLEAR)->IsEnabled());
    panel.CloseWindow();
    EXPECT_FALSE(m_host.latched) << "closing releases the main window's toggle";
}

TEST_F(HistoryWindowTest, ReportIsWrittenEscapedAndOpened) {
    HistoryWindow& panel = OpenWith({{"1<2; <script>x</script>", "1"}, {"a&b", "2"}});
    ClickOn(panel.Button(HistoryWindow::BT_SAVE));
    const std::string report = ReadFile(HistoryWindow::REPORT_FILE);
    // The expected text is built from the same template file and the panel's own entries, so
    // editing the template does not break the test.
    EXPECT_EQ(report, BuildHistoryReport(ReadFile(HistoryWindow::TEMPLATE_FILE),
                                         panel.Entries().Entries()));
    EXPECT_EQ(report.find("<script>"), std::string::npos);
    // The escaped tag must be present; its raw form is also absent from an empty report.
    EXPECT_NE(report.find("&lt;script&gt;"), std::string::npos);
    ASSERT_EQ(m_platform.OpenedDocuments().size(), 1u);
    EXPECT_TRUE(m_platform.MessageBoxes().empty());
}

TEST_F(HistoryWindowTest, ReportFailuresShowTheirBoxes) {
    namespace fs = std::filesystem;
    HistoryWindow& panel = OpenWith({{"1", "1"}});
    // A report that cannot be created: a folder stands in its place.
    fs::create_directory(HistoryWindow::REPORT_FILE);
    // The template is still in place here, so this failure comes from the report file alone. The
    // folder is then removed, or the check at the end would find it.
    panel.WriteReport();
    fs::remove(HistoryWindow::REPORT_FILE);
    // A missing template: the installation's cfg folder without the file.
    fs::remove("cfg");
    // The removal just above does not recurse and throws on a folder that holds files, so it
    // relies on cfg being a link, whose target it leaves alone. An empty folder of the same name
    // now hides the template.
    fs::create_directory("cfg");
    panel.WriteReport();
    ASSERT_EQ(m_platform.MessageBoxes().size(), 2u);
    // The boxes are kept in the order shown: first the blocked report, then the missing template.
    EXPECT_EQ(m_platform.MessageBoxes()[0].text, "Error creating CalcRep.html");
    EXPECT_EQ(m_platform.MessageBoxes()[1].text,
              "File cfg/Report.html not found. Error creating report.");
    EXPECT_TRUE(m_platform.OpenedDocuments().empty());
    // With no template, not even an empty report may be left behind, and nothing is opened after
    // either failure.
    EXPECT_FALSE(fs::exists(HistoryWindow::REPORT_FILE));
}

} // namespace
} // namespace orvela
