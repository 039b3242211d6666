/*
 * Compares a skin folder with fixed tables of required elements, attributes, fonts and pictures
 * and gathers the mismatches as lines of text. Check drives the work: it loads Config.xml, tests
 * attributes first, then the picture rules, the indicator fonts and lastly the pictures named
 * anywhere in the document. One PictureCache serves the three picture passes, so a file named by
 * several elements is read and parsed once. The tables are built on first use, and those for
 * pictures and nodes take the window names from Windows(), so a window added there brings its own
 * rules with it.
 */
#include "storage/SkinChecker.h"

#include "storage/ClpFile.h"
#include "storage/FileIo.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"

#include <algorithm>
#include <map>
#include <optional>

namespace orvela {

namespace {

constexpr std::size_t MAX_CLP_BYTES = 256 * 1024 * 1024;
// Default text that tells an absent attribute from one that is present but empty. It starts with a
// control character that XML 1.0 does not allow, so an ordinary attribute value does not equal it.
const char* const MISSING = "\x01missing";

std::vector<SkinChecker::Picture> MakePictures() {
    // Paths are relative to the Calculator element and are compared letter for letter, so mixed
    // spellings such as Bt_ and BT_ have to match the skin documents exactly. The numbers are
    // frames and sequences: "MainWindow/Indicator" with 3, 0 asks for one plain run of 3 frames,
    // "MainWindow/LampClp" with 1, 3 for 3 child sequences.
    std::vector<SkinChecker::Picture> pictures = {
        {"MainWindow/Corner", 1, 0},     {"MainWindow/Indicator", 3, 0},
        {"MainWindow/EditField", 3, 0},  {"MainWindow/LampClp", 1, 3},
        {"MainWindow/HexBin", 1, 2},     {"Menu/Backround", 3, 0},
        {"GameWindow/NoteOrbzap", 1, 0}, {"GameWindow/NotePushjewel", 1, 0},
    };
    for (const auto& window : SkinChecker::Windows()) {
        // MainWindow, for instance, adds a Background of 9 frames and a Bt_Close of
        // BUTTON_SEQUENCES child sequences.
        pictures.push_back({window.name + "/Background", window.background_frames, 0});
        pictures.push_back({window.name + "/Bt_Close", 1, SkinChecker::BUTTON_SEQUENCES});
    }
    const char* buttons[] = {
        "MainWindow/Bt_SuperMin",
        "MainWindow/Bt_SuperMax",
        "MainWindow/Bt_Menu",
        "MainWindow/Bt_Down",
        "HistoryWindow/BT_CLEAR",
        "HistoryWindow/BT_SAVE",
        "HistoryWindow/BT_COPY_ALL",
        "HistoryWindow/BT_COPY",
        "HistoryWindow/BT_DEL",
        "MemoryWindow/BT_Right",
        "MemoryWindow/BT_Left",
        "Stat1Window/BT_CALC",
        "Stat1Window/BT_CLEAR",
        "Stat1Window/BT_NORMAL",
        "Stat1Window/BT_SORT",
        "ConvertWindow/BT_ARROW_Contexst",
        "ConvertWindow/BT_ARROW_From",
        "ConvertWindow/BT_ARROW_To",
        "ConvertWindow/BT_QUEST_From",
        "ConvertWindow/BT_QUEST_To",
        "ConvertWindow/BtArrowPasteFrom",
        "ConvertWindow/BtArrowCopyFrom",
        "ConvertWindow/BtArrowPasteTo",
        "ConvertWindow/BtArrowCopyTo",
        "GameWindow/Bt_Menu",
    };
    for (const char* button : buttons) {
        // The 1 has no effect here: CheckPicture reads the frame count only when sequences is 0.
        pictures.push_back({button, 1, SkinChecker::BUTTON_SEQUENCES});
    }
    for (const char* key :
         {"0",     "1",          "2",   "3",     "4",         "5",       "6",     "7",
          "8",     "9",          "DOT", "EQU",   "DEL",       "MULTI",   "MINUS", "PLUS",
          "CLEAR", "PLUS_MINUS", "EXP", "CONST", "FUNCTIONS", "PERCENT", "2NULL", "FINANCE"}) {
        pictures.push_back(
            {std::string("KeyboardWindow/BT_") + key, 1, SkinChecker::BUTTON_SEQUENCES});
    }
    return pictures;
}

std::vector<SkinChecker::Node> MakeNodes() {
    std::vector<SkinChecker::Node> nodes = {
        {"MainWindow/Indicator", {"x", "y", "z", "x_right", "right_numbers_delta"}},
        {"MainWindow/EditField", {"x", "y", "z", "x_right"}},
        {"MainWindow/RightEditOffset",
         {"DeltaX_Left", "DeltaX_Right", "DeltaY_Top", "DeltaY_Bottom"}},
        {"MainWindow/DatePos", {"DeltaXDate", "DeltaYDate", "StepDate"}},
        {"MainWindow/ErrorPos", {"x", "y", "z"}},
        {"Menu/Colors",
         {"ColorBkground", "ColorText", "ColorBkgroundSelected", "ColorTextSelected"}},
        {"ListBox/Colors",
         {"ColorBkground", "ColorText", "ColorBkgroundSelected", "ColorTextSelected", "Size",
          "SizeSelected"}},
        {"HistoryWindow/ListBoxOffset",
         {"SeparatorPos", "NumberDigits", "DeltaLeft", "DeltaTop", "DeltaRight", "DeltaBottom"}},
        {"MemoryWindow/FieldConfig", {"Width", "Height"}},
        {"Stat1Window/EditFieldPos", {"x", "y", "Width", "Height"}},
        {"Stat1Window/Graph", {"x", "y", "z", "Width", "Hight", "ColorBkground"}},
        {"StatGridSmall/Pos", {"x", "y", "z"}},
        {"StatGridSmall/Size", {"ColWidth_1", "ColWidth_2", "StepY"}},
        {"StatGridBig/Pos", {"x", "y", "z"}},
        {"StatGridBig/Size", {"ColWidth_1", "ColWidth_2", "StepY"}},
        {"ConvertWindow/BT_ARROW_Contexst", {"size", "x", "y", "z"}},
        {"ConvertWindow/EnterFieldFrom", {"width", "height", "x", "y", "z"}},
        {"ConvertWindow/EnterFieldTo", {"width", "height", "x", "y", "z"}},
        {"GameWindow/GamePos", {"x", "y", "z"}},
    };
    for (const auto& window : SkinChecker::Windows()) {
        // The window element itself must carry these two attributes, on top of the rules for its
        // children above.
        nodes.push_back({window.name, {"CaptionSize", "ColorBK"}});
    }
    for (const char* variable : {"a", "x", "b", "y", "c", "z", "d", "t"}) {
        // Gives "MemoryWindow/EnretField_a", "MemoryWindow/EnretField_x" and so on; this spelling
        // is the element name looked up in the skin.
        nodes.push_back({std::string("MemoryWindow/EnretField_") + variable, {"x", "y"}});
    }
    return nodes;
}

// Frames of a plain picture, or of each child sequence.
std::vector<int> FrameCounts(const ClpFile& file) {
    std::vector<int> counts;
    for (const auto& sequence : file.sequences) {
        counts.push_back(static_cast<int>(sequence.frames.size()));
    }
    return counts;
}

// Reads pictures of one skin folder, each file once.
class PictureCache {
public:
    PictureCache(const std::string& folder, std::string_view key) : m_folder(folder), m_key(key) {}

    // Gives the parsed file, or null with the reason in `error`. Failures are stored as well, so a
    // bad file is not read again and gives the same reason each time. The pointer leads into the
    // map, whose elements stay in place when others are added, so it holds as long as the cache
    // lives.
    const ClpFile* Load(const std::string& name, std::string& error) {
        auto found = m_files.find(name);
        if (found == m_files.end()) {
            // Stays in force when ReadWholeFile gives nothing; ParseClpFile gets its address so
            // that it can put its own reason there.
            std::string reason = "cannot read the file";
            std::optional<ClpFile> file;
            if (auto bytes = ReadWholeFile(m_folder + "/" + name, MAX_CLP_BYTES)) {
                file = ParseClpFile(*bytes, m_key, &reason);
            }
            found = m_files.emplace(name, std::make_pair(std::move(file), reason)).first;
        }
        // Set on success too, so callers go by the returned pointer and not by this text.
        error = found->second.second;
        return found->second.first ? &*found->second.first : nullptr;
    }

private:
    std::string m_folder;
    std::string m_key;
    std::map<std::string, std::pair<std::optional<ClpFile>, std::string>> m_files;
};

std::string FrameText(const std::vector<int>& counts) {
    std::string text;
    for (int count : counts) {
        // Counts 3, 1 and 1 give "3,1,1"; no counts give an empty text.
        text += (text.empty() ? "" : ",") + std::to_string(count);
    }
    return text;
}

void CheckPicture(SkinConfig& config, PictureCache& cache, const SkinChecker::Picture& rule,
                  std::vector<std::string>& problems) {
    // A missing element and a missing attribute both come back as empty text, so one message
    // covers both cases.
    std::string name = config.GetString("Calculator/" + rule.path, "ClpFileName", "");
    if (name.empty()) {
        problems.push_back(rule.path + ": no ClpFileName");
        return;
    }
    std::string error;
    const ClpFile* file = cache.Load(name, error);
    if (file == nullptr) {
        problems.push_back(rule.path + ": " + name + ": " + error);
        return;
    }
    std::vector<int> counts = FrameCounts(*file);
    // A plain rule wants exactly one sequence of the given length: counts {3} fit frames 3, while
    // {3,3} or {2} do not. A sequence rule compares the number of child sequences and leaves their
    // lengths to the loop below.
    bool fits =
        rule.sequences == 0
            ? !file->HasChildSequences() && counts == std::vector<int>{rule.frames}
            : file->HasChildSequences() && static_cast<int>(counts.size()) == rule.sequences;
    // Turns down sequences without frames: {1,0,1} has the right number of sequences for a button
    // but does not fit.
    for (int count : counts) {
        fits = fits && count >= 1;
    }
    if (!fits) {
        std::string wanted = rule.sequences == 0 ? std::to_string(rule.frames) + " frames"
                                                 : std::to_string(rule.sequences) + " sequences";
        problems.push_back(rule.path + ": " + name + " has frames " + FrameText(counts) +
                           (file->HasChildSequences() ? " in sequences" : "") + ", wants " +
                           wanted);
    }
}

void CheckIndicatorFonts(SkinConfig& config, PictureCache& cache,
                         std::vector<std::string>& problems) {
    int fonts = 0;
    // An indicator font is a direct child of Calculator with a non-empty MenuFontName; other
    // children are passed over. ListChildren returns full paths, ready for GetString without a
    // prefix.
    for (const std::string& path : config.ListChildren("Calculator")) {
        if (config.GetString(path, "MenuFontName", "").empty()) {
            continue;
        }
        // Counted before the file is loaded, so a font with a bad picture gets its own line and
        // does not also lower the count.
        ++fonts;
        std::string name = config.GetString(path, "ClpFileName", "");
        std::string error;
        const ClpFile* file = cache.Load(name, error);
        if (file == nullptr) {
            problems.push_back(path + ": " + name + ": " + error);
        } else if (FrameCounts(*file) != std::vector<int>{SkinChecker::INDICATOR_GLYPHS}) {
            // The 23 in the message is written out, so it has to follow INDICATOR_GLYPHS when that
            // constant changes.
            problems.push_back(path + ": " + name + " must hold 23 glyphs, has " +
                               FrameText(FrameCounts(*file)));
        }
    }
    // At least two fonts are wanted and one of them must be Numbers1: Numbers2 and Numbers3 alone
    // still give this line.
    if (fonts < 2 || config.GetString("Calculator/Numbers1", "MenuFontName", "").empty()) {
        problems.push_back("Calculator: needs indicator fonts Numbers1, Numbers2, ...");
    }
}

} // namespace

const std::vector<SkinChecker::Window>& SkinChecker::Windows() {
    static const std::vector<Window> s_windows = {
        {"MainWindow", 320, 52, 9},      {"HistoryWindow", 320, 100, 9},
        {"KeyboardWindow", 320, 148, 1}, {"MemoryWindow", 320, 100, 1},
        {"Stat1Window", 320, 200, 1},    {"ConvertWindow", 320, 100, 1},
        {"GameWindow", 320, 333, 1},     {"GameWindow2", 320, 333, 1},
    };
    return s_windows;
}

const std::vector<SkinChecker::Picture>& SkinChecker::Pictures() {
    static const std::vector<Picture> s_pictures = MakePictures();
    return s_pictures;
}

const std::vector<SkinChecker::Node>& SkinChecker::Nodes() {
    static const std::vector<Node> s_nodes = MakeNodes();
    return s_nodes;
}

const std::vector<std::string>& SkinChecker::Fonts() {
    // Check asks each of these elements for the same five font attributes, so even
    // "MainWindow/DateColor" needs a FontName, Size and Style besides its colours.
    static const std::vector<std::string> s_fonts = {
        "SyntaxAnalizer/FontNumbers",
        "SyntaxAnalizer/FontNumbersHex",
        "SyntaxAnalizer/FontNumbersBin",
        "SyntaxAnalizer/FontOperations",
        "SyntaxAnalizer/FontMemoryName",
        "SyntaxAnalizer/FontBracket",
        "SyntaxAnalizer/FontBracketCursor",
        "SyntaxAnalizer/FontFunctions",
        "SyntaxAnalizer/FontUnknown",
        "SyntaxAnalizer/FontConst",
        "SyntaxAnalizer/FontSelect",
        "MainWindow/DateColor",
        "MainWindow/ErrorColors",
        "Menu/FontText",
        "Menu/FontSelect",
        "MemoryWindow/VariableColors",
        "Stat1Window/FontColor",
        "StatGridSmall/FontTextLeftCol",
        "StatGridSmall/FontTextRightCol",
        "StatGridBig/FontTextLeftCol",
        "StatGridBig/FontTextRightCol",
        "ConvertWindow/FontComboBox",
        "ConvertWindow/FontSelect",
    };
    return s_fonts;
}

// Depth first, children in document order.
std::vector<std::pair<std::string, std::string>> SkinChecker::NamedPictures(SkinConfig& config) {
    std::vector<std::pair<std::string, std::string>> names;
    // A stack of the nodes still to be visited, with their paths. A null start node has no name
    // and no children, so a document without Calculator gives an empty list.
    std::vector<std::pair<XmlNode, std::string>> pending{
        {config.SelectNode("Calculator"), "Calculator"}};
    while (!pending.empty()) {
        // Copied out first, because pop_back destroys the stored element.
        auto [node, path] = pending.back();
        pending.pop_back();
        std::string name = config.GetAttribute(node, "ClpFileName", "");
        if (!name.empty()) {
            names.emplace_back(path, name);
        }
        auto children = config.ChildNodes(node);
        // Pushed in reverse so that the first child ends on top: children A, B go in as B, A, and
        // A with its whole subtree comes out before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            std::string child_name = config.NodeName(*child);
            // Text nodes have an empty name and are left out.
            if (!child_name.empty()) {
                pending.emplace_back(*child, path + "/" + child_name);
            }
        }
    }
    return names;
}

std::vector<std::string> SkinChecker::Check(const std::string& folder,
                                            std::string_view picture_key) {
    std::vector<std::string> problems;
    if (ReadSkinName(folder + "/SkinName").empty()) {
        problems.push_back("SkinName: missing or empty");
    }
    SkinConfig config;
    // The later checks all look below this element, so the work ends here instead of listing every
    // rule as broken.
    if (!config.Load(folder + "/Config.xml") || config.SelectNode("Calculator").IsNull()) {
        problems.push_back("Config.xml: does not load or lacks the Calculator element");
        return problems;
    }
    // False for a missing node as well, so an absent element gives one line for each attribute it
    // must have.
    auto has = [&config](const std::string& path, const std::string& attribute) {
        XmlNode node = config.SelectNode("Calculator/" + path);
        return !node.IsNull() && config.GetAttribute(node, attribute, MISSING) != MISSING;
    };
    for (const Node& node : Nodes()) {
        for (const std::string& attribute : node.attributes) {
            if (!has(node.path, attribute)) {
                problems.push_back(node.path + ": no attribute " + attribute);
            }
        }
    }
    for (const std::string& font : Fonts()) {
        for (const char* attribute : {"FontName", "Size", "Style", "ColorText", "ColorBkground"}) {
            if (!has(font, attribute)) {
                problems.push_back(font + ": no attribute " + std::string(attribute));
            }
        }
    }
    PictureCache cache(folder, picture_key);
    for (const Picture& picture : Pictures()) {
        CheckPicture(config, cache, picture, problems);
    }
    CheckIndicatorFonts(config, cache, problems);
    // Pictures beyond the rules (new elements, panel extras) must load as well.
    for (const auto& [path, name] : NamedPictures(config)) {
        std::string error;
        if (cache.Load(name, error) == nullptr) {
            std::string line = path + ": " + name + ": " + error;
            // CheckIndicatorFonts writes the same line, with the same full path, for a font file
            // that does not load; the comparison keeps it from appearing twice. Only an equal text
            // counts as a repeat.
            if (std::find(problems.begin(), problems.end(), line) == problems.end()) {
                problems.push_back(line);
            }
        }
    }
    return problems;
}

} // namespace orvela
