// Checks the installation folder that the build makes: every skin carries each node,
// attribute and picture that the windows read (the list of data/SKIN-KEYS.md), every
// picture loads with the frames and sequences its window expects, and the files of
// cfg/ agree with the calculation engine.

#include "engine/OCalc.h"
#include "engine/OFunctionTable.h"
#include "engine/OVariableStore.h"
#include "storage/ClpFile.h"
#include "storage/SkinChecker.h"
#include "storage/SkinConfig.h"
#include "storage/StorageKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvela {
namespace {

const std::filesystem::path INSTALL_DIR = ORVELA_INSTALL_DIR;
// Folder names under "skins". SkinTest runs once for each, and the tests that compare or measure
// skins loop over the same list, so a new skin is tested only after it is added here.
const std::vector<std::string> SKINS = {"default", "paper-lcd", "contrast"};

// Passed as the default value to tell an absent attribute from an empty one. XML 1.0 does not
// allow the character \x01, so no attribute can hold this text.
const char* MISSING = "\x01missing";

// Returns an empty string when the file cannot be opened, so callers check for that rather than
// for an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Frames of a plain picture, or of each child sequence.
std::vector<int> FrameCounts(const ClpFile& file) {
    std::vector<int> counts;
    for (const auto& sequence : file.sequences) {
        counts.push_back(static_cast<int>(sequence.frames.size()));
    }
    return counts;
}

// The parameter is a skin's folder name. The skin's configuration is loaded afresh before each
// test, and a failed load in SetUp keeps the test body from running.
class SkinTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_folder = INSTALL_DIR / "skins" / GetParam();
        ASSERT_TRUE(m_config.Load((m_folder / "Config.xml").string()))
            << m_folder << ": " << m_config.LastError();
    }

    // Loads the picture that node "Calculator/<path>" names.
    std::optional<ClpFile> LoadPicture(const std::string& path, std::string& error) {
        // An absent attribute and an empty one both end as an empty name and are reported through
        // `error`. The file name is relative to the skin's folder, not to the installation root.
        std::string name = m_config.GetString("Calculator/" + path, "ClpFileName", "");
        if (name.empty()) {
            error = "no ClpFileName";
            return std::nullopt;
        }
        return LoadClpFile((m_folder / name).string(), &error);
    }

    std::filesystem::path m_folder;
    SkinConfig m_config;
};

TEST_P(SkinTest, HasNameAndCalculatorRoot) {
    std::string name = ReadFile(m_folder / "SkinName");
    EXPECT_FALSE(name.empty());
    // Counts bytes of the whole file, so a line break at the end counts too.
    EXPECT_LE(name.size(), 100u);
    EXPECT_FALSE(m_config.SelectNode("Calculator").IsNull());
}

TEST_P(SkinTest, PassesTheSkinCheck) {
    std::vector<std::string> problems = SkinChecker::Check(m_folder.string(), PictureKey());
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Every element and button with a position lies inside its window at the window's
// initial size, anchors applied; "BT_QUEST" buttons are kept out of view on purpose.
TEST_P(SkinTest, PlacedPicturesLieInsideTheirWindow) {
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto& window : SkinChecker::Windows()) {
        sizes[window.name] = {window.width, window.height};
    }
    for (const auto& rule : SkinChecker::Pictures()) {
        // The window is the first component of the path: "MainWindow/Indicator" belongs to
        // "MainWindow".
        std::string window = rule.path.substr(0, rule.path.find('/'));
        std::string full = "Calculator/" + rule.path;
        // Pictures without an x attribute have no place of their own to check, and neither have
        // those whose first component is not a known window.
        if (!sizes.count(window) || m_config.GetString(full, "x", MISSING) == MISSING ||
            rule.path.find("BT_QUEST") != std::string::npos) {
            continue;
        }
        SCOPED_TRACE(rule.path);
        std::string error;
        auto file = LoadPicture(rule.path, error);
        // Ends the test for this skin at the first picture that does not load; the position checks
        // below only record a failure and go on.
        ASSERT_TRUE(file) << error;
        auto [width, height] = sizes[window];
        int x = SkinConfig::ParseInteger(m_config.GetString(full, "x", ""));
        int y = SkinConfig::ParseInteger(m_config.GetString(full, "y", ""));
        std::string anchor = m_config.GetString(full, "BeginCoordinate", "");
        // Coordinates with a right or bottom anchor count from that edge and are normally
        // negative: x = -30 in a window 300 wide becomes 270. TOP_RIGHT changes only x,
        // BOTTOM_LEFT only y, and BOTTOM_RIGHT both.
        if (anchor == "TOP_RIGHT" || anchor == "BOTTOM_RIGHT") {
            x += width;
        }
        if (anchor == "BOTTOM_LEFT" || anchor == "BOTTOM_RIGHT") {
            y += height;
        }
        // Skipped only here, after the load, so these two pictures must still exist and be
        // readable.
        if (rule.path == "MainWindow/Indicator" || rule.path == "MainWindow/EditField") {
            continue; // stretched to the window's width by the main window itself
        }
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + file->Width(), width);
        EXPECT_LE(y + file->Height(), height);
    }
}

// The bar is 32 pixels high inside a frame of 2-pixel edges: every button it
// shows keeps clear of the frame.
TEST_P(SkinTest, BarButtonsStayInsideTheBarsFrame) {
    constexpr int BAR_HEIGHT = 32;
    constexpr int FRAME_EDGE = 2;
    for (const char* button : {"Bt_Close", "Bt_SuperMin", "Bt_SuperMax", "Bt_Menu", "Bt_Down"}) {
        SCOPED_TRACE(button);
        const std::string path = std::string("MainWindow/") + button;
        std::string error;
        auto file = LoadPicture(path, error);
        ASSERT_TRUE(file) << error;
        const int y = SkinConfig::ParseInteger(m_config.GetString("Calculator/" + path, "y", ""));
        // With both limits a button 13 pixels high may have y from 2 to 17, as 17 + 13 reaches 30,
        // the first row of the lower edge.
        EXPECT_GE(y, FRAME_EDGE);
        EXPECT_LE(y + file->Height(), BAR_HEIGHT - FRAME_EDGE);
    }
}

TEST_P(SkinTest, IndicatorGlyphsShareOneHeight) {
    for (const auto& path : m_config.ListChildren("Calculator")) {
        // A non-empty MenuFontName is what marks a node as an indicator font; other children of
        // the root are passed over.
        if (m_config.GetString(path, "MenuFontName", "").empty()) {
            continue;
        }
        SCOPED_TRACE(path);
        std::string error;
        // ListChildren gives full paths, while LoadPicture puts "Calculator/" in front itself, so
        // the prefix is cut off first.
        auto file = LoadPicture(path.substr(std::string("Calculator/").size()), error);
        ASSERT_TRUE(file) << error;
        // Only the first sequence is examined, as the glyphs of a font are its frames.
        for (const auto& frame : file->sequences[0].frames) {
            EXPECT_EQ(frame.image.height, file->Height());
        }
    }
}

// A skin change keeps the indicator font's file name, so every skin names the same
// files for its fonts.
TEST(SkinSetTest, IndicatorFontFilesAreTheSameInEverySkin) {
    std::vector<std::string> first;
    for (const auto& skin : SKINS) {
        SkinConfig config;
        ASSERT_TRUE(config.Load((INSTALL_DIR / "skins" / skin / "Config.xml").string()));
        std::vector<std::string> files;
        for (const auto& path : config.ListChildren("Calculator")) {
            if (!config.GetString(path, "MenuFontName", "").empty()) {
                files.push_back(config.GetString(path, "ClpFileName", ""));
            }
        }
        if (first.empty()) {
            first = files;
        }
        // Vectors are compared, so the fonts must also come in the same order in each skin. The
        // first skin sets the expectation for those after it.
        EXPECT_EQ(files, first) << skin;
    }
    EXPECT_TRUE(std::filesystem::is_directory(INSTALL_DIR / "skins" / "default"));
}

INSTANTIATE_TEST_SUITE_P(InstalledSkins, SkinTest, ::testing::ValuesIn(SKINS),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "paper-lcd" becomes "paper_lcd".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Loads the program's own configuration from cfg, which is separate from the skins' files of the
// same name.
class ProgramConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_config.Load((INSTALL_DIR / "cfg" / "Config.xml").string()))
            << m_config.LastError();
    }

    std::vector<std::string> LastComponents(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& child : m_config.ListChildren(path)) {
            // "Calculator/Variables/X" gives "X". Without a slash, rfind returns npos, adding 1
            // wraps to 0, and the whole text is kept.
            names.push_back(child.substr(child.rfind('/') + 1));
        }
        return names;
    }

    SkinConfig m_config;
};

TEST_F(ProgramConfigTest, ListsTheStoreVariablesAndConstantsInOrder) {
    const auto& variables = OVariableStore::VariableNames();
    const auto& constants = OVariableStore::ConstantNames();
    // Spelling, letter case, count and order must all agree with the engine's list, so a variable
    // added on one side alone fails here.
    EXPECT_EQ(LastComponents("Calculator/Variables"),
              std::vector<std::string>(variables.begin(), variables.end()));
    EXPECT_EQ(LastComponents("Calculator/Constant"),
              std::vector<std::string>(constants.begin(), constants.end()));
}

TEST_F(ProgramConfigTest, MenuIconsAndCheckMarkHaveTwoFrames) {
    XmlNode icons = m_config.SelectNode("Calculator/MenuIcon");
    ASSERT_FALSE(icons.IsNull());
    int by_id = 0;
    int by_name = 0;
    for (XmlNode child : m_config.ChildNodes(icons)) {
        std::string file = m_config.GetAttribute(child, "ClpFileName", "");
        SCOPED_TRACE(file);
        std::string error;
        // Icon files are named relative to the installation root, not to cfg where the
        // configuration lies.
        auto picture = LoadClpFile((INSTALL_DIR / file).string(), &error);
        ASSERT_TRUE(picture) << error;
        // Comparing with a list of one element checks two things: a single sequence, and two
        // frames in it.
        EXPECT_EQ(FrameCounts(*picture), std::vector<int>{2});
        // An icon is tied to its menu item by a number or, failing that, by a string. Zero stands
        // for no number, and an icon with both counts only as numbered.
        if (m_config.GetAttributeInt(child, "ID", 0) != 0) {
            ++by_id;
        } else if (!m_config.GetAttribute(child, "ID_String", "").empty()) {
            ++by_name;
        }
    }
    EXPECT_GT(by_id, 0);
    EXPECT_GT(by_name, 0);
    EXPECT_FALSE(m_config.GetString("Calculator/MenuIcon/CheckBox", "ClpFileName", "").empty());
}

// One item of a catalogue: its label and the text it inserts.
struct CatalogueItem {
    std::string label;
    std::string value;
};

// Walks a catalogue the way the menu does: items have "n" and "v", other elements
// with children are submenus.
void CollectItems(SkinConfig& config, XmlNode node, std::vector<CatalogueItem>& items,
                  std::vector<std::string>& submenus) {
    for (XmlNode child : config.ChildNodes(node)) {
        std::string label = config.GetAttribute(child, "n", "");
        std::string value = config.GetAttribute(child, "v", "");
        // Both attributes are needed for an item. An element with only one of them and no children
        // is passed over without a report.
        if (!label.empty() && !value.empty()) {
            items.push_back({label, value});
        } else if (!config.ChildNodes(child).empty()) {
            // The name is added before descending, so submenus are listed parent first, while the
            // items of all levels go into one flat list.
            submenus.push_back(config.NodeName(child));
            CollectItems(config, child, items, submenus);
        }
    }
}

std::vector<CatalogueItem> LoadCatalogue(const std::string& file,
                                         std::vector<std::string>& submenus) {
    SkinConfig config;
    // An ASSERT macro cannot be used in a function that returns a value, so a failed load is
    // recorded and the function still returns a list.
    EXPECT_TRUE(config.Load((INSTALL_DIR / "cfg" / file).string())) << file;
    std::vector<CatalogueItem> items;
    CollectItems(config, config.SelectNode("Menu"), items, submenus);
    return items;
}

// The number of arguments an item's label shows: "log(x, b)" has two.
int ArityOfLabel(const std::string& label) {
    // The label must contain a bracket pair. Without one, both searches give npos and the whole
    // label is taken as the inside, so "pi" would count as one argument.
    auto open = label.find('(');
    auto close = label.find(')', open);
    std::string inside = label.substr(open + 1, close - open - 1);
    if (inside.find_first_not_of(' ') == std::string::npos) {
        return 0;
    }
    // One more than the commas: "x, b" has one comma and gives 2. Blank brackets were handled
    // above, since this sum can never be 0.
    return 1 + static_cast<int>(std::count(inside.begin(), inside.end(), ','));
}

TEST(CatalogueTest, FunctionItemsCoverEveryEngineFunctionAtItsArity) {
    std::vector<std::string> submenus;
    auto items = LoadCatalogue("Functions.xml", submenus);
    EXPECT_GE(submenus.size(), 8u);
    OFunctionTable table;
    // The arity is part of the key, so a name offered with one and with two arguments counts
    // twice, while a repeated item counts once.
    std::set<std::pair<int, std::string>> listed;
    for (const auto& item : items) {
        SCOPED_TRACE(item.label);
        EXPECT_EQ(item.label.find('/'), std::string::npos) << "a '/' would cut the label";
        // rfind with position 0 tests only the start of the label. It also ensures the opening
        // bracket that ArityOfLabel relies on, hence the ASSERT before that call.
        ASSERT_EQ(item.label.rfind(item.value + "(", 0), 0u) << "label starts with the name";
        int arity = ArityOfLabel(item.label);
        // An arity of -1 in the returned entry means that the table has no such function.
        EXPECT_NE(table.FindFunction(arity, item.value).arity, -1);
        listed.insert({arity, item.value});
    }
    // Each listed pair was found in the table, so equal counts mean that none is left out. The
    // loop below tells which one is missing when they differ.
    EXPECT_EQ(static_cast<int>(listed.size()), table.Count());
    for (auto name : table.Names()) {
        for (int arity = 0; arity <= OFunctionTable::MAX_ARITY; ++arity) {
            if (table.FindFunction(arity, name).arity != -1) {
                EXPECT_TRUE(listed.count({arity, std::string(name)})) << name << "/" << arity;
            }
        }
    }
}

TEST(CatalogueTest, ConstantItemsEvaluateAndNameTheBuiltInOnes) {
    std::vector<std::string> submenus;
    auto items = LoadCatalogue("consts.xml", submenus);
    EXPECT_GE(items.size(), 40u);
    std::set<std::string> labels;
    OCalc calc;
    for (const auto& item : items) {
        SCOPED_TRACE(item.label);
        EXPECT_EQ(item.label.find('/'), std::string::npos) << "a '/' would cut the label";
        // Zero means the text compiled. Run then evaluates what was compiled last, and one
        // calculator serves all items in turn.
        EXPECT_EQ(calc.Compile(item.value), 0) << calc.CompileErrorText();
        double value = calc.Run();
        EXPECT_EQ(OCalc::MathErrorCount(), 0);
        // This also fails for NaN, because comparisons with NaN are false.
        EXPECT_GT(value, 0.0);
        labels.insert(item.label);
    }
    // The recent-constants list starts with "pi" and finds its value by label.
    for (const char* name : {"pi", "e", "g"}) {
        EXPECT_TRUE(labels.count(name)) << name;
    }
}

// Menu items are 7 pixels per character plus 35 wide; each skin's item background must
// cover the widest catalogue item, or the rest of that item is left unpainted.
TEST(CatalogueTest, MenuBackgroundsCoverTheWidestItem) {
    // Taken over both catalogues together, so one background has to be wide enough for the longest
    // label of either.
    std::size_t longest = 0;
    for (const char* file : {"Functions.xml", "consts.xml"}) {
        std::vector<std::string> submenus;
        for (const auto& item : LoadCatalogue(file, submenus)) {
            longest = std::max(longest, item.label.size()); // Latin-1: one byte per character
        }
    }
    // A longest label of 20 characters needs 7 * 20 + 35 = 175 pixels.
    int width = 7 * static_cast<int>(longest) + 35;
    for (const auto& skin : SKINS) {
        SkinConfig config;
        ASSERT_TRUE(config.Load((INSTALL_DIR / "skins" / skin / "Config.xml").string()));
        std::string name = config.GetString("Calculator/Menu/Backround", "ClpFileName", "");
        auto picture = LoadClpFile((INSTALL_DIR / "skins" / skin / name).string());
        ASSERT_TRUE(picture) << skin;
        EXPECT_GE(picture->Width(), width) << skin;
    }
}

TEST(ReportTemplateTest, HoldsOneDataBlockWithBothMarkers) {
    std::ifstream in(INSTALL_DIR / "cfg" / "Report.html");
    ASSERT_TRUE(in);
    std::string line;
    int begin = 0;
    int end = 0;
    bool inside = false;
    bool expression = false;
    bool result = false;
    while (std::getline(in, line)) {
        // Each marker needs a line of its own, since only the first match in this chain is acted
        // on. The data markers count only on lines strictly between the two, so one elsewhere in
        // the page does not satisfy the test.
        if (line.find("BEGIN_DATA") != std::string::npos) {
            ++begin;
            inside = true;
        } else if (line.find("END_DATA") != std::string::npos) {
            ++end;
            inside = false;
        } else if (inside) {
            expression |= line.find("DATA_EXPRESSION") != std::string::npos;
            result |= line.find("DATA_RESULT") != std::string::npos;
        }
    }
    EXPECT_EQ(begin, 1);
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(expression);
    EXPECT_TRUE(result);
}

TEST(HelpPageTest, DocumentsEveryFunctionAndKeyCommand) {
    std::string help = ReadFile(INSTALL_DIR / "help.html");
    ASSERT_FALSE(help.empty());
    OFunctionTable table;
    for (auto name : table.Names()) {
        // The tag before the name and the bracket after it keep a name from being found inside a
        // longer one, as "sin" would be in "asin" or "sinh".
        EXPECT_NE(help.find("<code>" + std::string(name) + "("), std::string::npos) << name;
    }
    for (const char* shortcut : {"Ctrl+K", "Ctrl+M", "Ctrl+H", "Ctrl+O", "Ctrl+S", "Ctrl+B",
                                 "Ctrl+G", "Ctrl+Q", "Ctrl+A", "Ctrl+Shift+C", "F1"}) {
        EXPECT_NE(help.find(shortcut), std::string::npos) << shortcut;
    }
}

} // namespace
} // namespace orvela
