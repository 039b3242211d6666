/*
 * Cuts an expression into adjoining runs in one pass from left to right, choosing each run's class
 * by its first character and, for words, by look-up in three name lists. Brackets are also noted
 * in a side list that holds the index of their run. Once the runs exist, two marking passes search
 * that list and recolour bracket runs in place, first the pair at the caret and then the unmatched
 * ones. The names and fonts must be loaded beforehand for words and the editor's runs to come out
 * right.
 */
#include "calculator/SyntaxAnalizer.h"

#include "engine/OCalc.h"
#include "storage/SkinConfig.h"
#include "toolkit/ExpressionEditor.h"

#include <algorithm>
#include <cctype>

namespace orvela {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// ASCII only and independent of the locale; each byte of a multi-byte character therefore ends up
// as an Unknown run of its own.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsOperator(char c) {
    return std::string_view("!%*/+-,^=").find(c) != std::string_view::npos;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The last component of each child path of the node, lower-cased.
std::vector<std::string> ChildNames(SkinConfig& config, std::string_view path) {
    std::vector<std::string> names;
    for (const std::string& child : config.ListChildren(path)) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept as
        // the name.
        std::string name = child.substr(child.rfind('/') + 1);
        // The parameter is unsigned char because std::tolower is undefined for negative values,
        // which a plain char may hold.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

const std::array<std::string_view, SYNTAX_CLASS_COUNT>& SyntaxAnalizer::FontPaths() {
    static const std::array<std::string_view, SYNTAX_CLASS_COUNT> s_paths = {
        "SyntaxAnalizer/FontNumbers",       "SyntaxAnalizer/FontNumbersHex",
        "SyntaxAnalizer/FontNumbersBin",    "SyntaxAnalizer/FontOperations",
        "SyntaxAnalizer/FontMemoryName",    "SyntaxAnalizer/FontBracket",
        "SyntaxAnalizer/FontBracketCursor", "SyntaxAnalizer/FontFunctions",
        "SyntaxAnalizer/FontUnknown",       "SyntaxAnalizer/FontConst"};
    return s_paths;
}

void SyntaxAnalizer::Init(const OCalc& calc, SkinConfig& program_config) {
    std::vector<std::string> functions;
    for (std::string_view name : calc.Functions().Names()) {
        functions.emplace_back(name);
    }
    SetNames(std::move(functions), ChildNames(program_config, "Calculator/Variables"),
             ChildNames(program_config, "Calculator/Constant"));
    // The index serves both as position in the path list and as number of the class, which is how
    // FontOf later finds the font.
    for (int i = 0; i < SYNTAX_CLASS_COUNT; ++i) {
        SkinFont(FontPaths()[i], m_fonts[i]);
    }
}

void SyntaxAnalizer::SetNames(std::vector<std::string> functions,
                              std::vector<std::string> variables,
                              std::vector<std::string> constants) {
    m_functions = std::move(functions);
    m_variables = std::move(variables);
    m_constants = std::move(constants);
}

// A run starts where the previous one ended, so runs leave no gaps and never overlap: "2+x" gives
// 0-1, 1-2 and 2-3. The caller must pass an end beyond the last one.
void SyntaxAnalizer::AddRun(int end, SyntaxClass font) {
    int start = m_runs.empty() ? 0 : m_runs.back().end;
    m_runs.push_back(SyntaxRun{start, end, font});
}

// Digits, "e", "E", ".", "x", "b" and "A"-"F"; "a"-"f" once an "x" was taken.
int SyntaxAnalizer::ReadNumber(std::string_view text, int position, SyntaxClass& font) const {
    bool hex = false;
    bool binary = false;
    const int length = static_cast<int>(text.size());
    while (position < length) {
        char c = text[position];
        bool fits = IsDigit(c) || c == 'e' || c == 'E' || c == '.' || c == 'x' || c == 'b' ||
                    (c >= 'A' && c <= 'F') || (hex && c >= 'a' && c <= 'f');
        if (!fits) {
            break;
        }
        // The flag is set after the test, so it affects only later characters: in "0x1f" the "f"
        // belongs to the number, while "1f" stops after the "1" and leaves "f" to be read as a
        // word.
        hex = hex || c == 'x';
        binary = binary || c == 'b';
        ++position;
    }
    font =
        binary ? SyntaxClass::NumbersBin : (hex ? SyntaxClass::NumbersHex : SyntaxClass::Numbers);
    return position;
}

// The lists are searched with the lower-cased word, so names stored with capitals would never
// match. The order decides for a name in several lists: function, then variable, then constant.
SyntaxClass SyntaxAnalizer::ClassOfWord(std::string_view word) const {
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Contains(m_functions, lower)) {
        return SyntaxClass::Functions;
    }
    if (Contains(m_variables, lower)) {
        return SyntaxClass::MemoryName;
    }
    return Contains(m_constants, lower) ? SyntaxClass::Const : SyntaxClass::Unknown;
}

bool SyntaxAnalizer::Analyse(std::string_view text, int selection_start, int selection_end,
                             int caret) {
    m_runs.clear();
    m_brackets.clear();
    const int length = static_cast<int>(text.size());
    int position = 0;
    while (position < length) {
        char c = text[position];
        SyntaxClass font = SyntaxClass::Unknown;
        if (c == '(' || c == ')') {
            int run_start = m_runs.empty() ? 0 : m_runs.back().end;
            // The run's index is the current size because AddRun appends this bracket's run at the
            // end of the same pass. An index stays valid when the vector grows, where a pointer
            // would not.
            m_brackets.push_back(Bracket{c == '(', run_start, static_cast<int>(m_runs.size())});
            font = SyntaxClass::Bracket;
            ++position;
        } else if (c == '#' || c == '@') {
            font = SyntaxClass::Functions;
            ++position;
        } else if (IsOperator(c)) {
            font = SyntaxClass::Operations;
            ++position;
        } else if (IsDigit(c) || c == '.') {
            // The first character is known to be a digit or a point, which ReadNumber accepts, so
            // the position moves on and the loop ends.
            position = ReadNumber(text, position, font);
        } else if (IsLetter(c)) {
            int start = position;
            // Digits and points continue a word once a letter has begun it, so "log2" is looked up
            // whole.
            while (position < length &&
                   (IsLetter(text[position]) || IsDigit(text[position]) || text[position] == '.')) {
                ++position;
            }
            font = ClassOfWord(text.substr(start, position - start));
        } else {
            // Blanks and any other character are runs of their own.
            ++position;
        }
        AddRun(position, font);
    }
    // This must come before MarkUnmatched: a lone bracket at the caret is first given the caret
    // font, then overwritten with Unknown.
    if (selection_start == selection_end) {
        MarkCaretPair(caret);
    }
    bool acceptable = MarkUnmatched();
    m_brackets.clear();
    return acceptable;
}

bool SyntaxAnalizer::Analyse(ExpressionEditor& editor) {
    const ExpressionEditModel& model = editor.Model();
    bool acceptable =
        Analyse(model.Text(), model.SelectionStart(), model.SelectionEnd(), model.Caret());
    std::vector<EditorRun> runs;
    runs.reserve(m_runs.size());
    for (const SyntaxRun& run : m_runs) {
        // Each run carries a pointer into m_fonts, so this object must stay alive and in place
        // while the runs are in use.
        runs.push_back(EditorRun{run.start, run.end, &FontOf(run.font)});
    }
    editor.SetRuns(std::move(runs));
    return acceptable;
}

// Passing a bracket of the other kind deepens, one of the wanted kind at depth
// 0 is the partner, any other of the wanted kind undoes one level.
int SyntaxAnalizer::FindPartner(int from, int step, bool want_opening) const {
    // A start of -1 or one past the end skips the loop and gives -1, which lets callers pass a
    // neighbouring index unchecked.
    int depth = 0;
    for (int i = from; i >= 0 && i < static_cast<int>(m_brackets.size()); i += step) {
        if (m_brackets[i].opening != want_opening) {
            ++depth;
        } else if (depth == 0) {
            return i;
        } else {
            --depth;
        }
    }
    return -1;
}

void SyntaxAnalizer::MarkCaretPair(int caret) {
    const int count = static_cast<int>(m_brackets.size());
    int b = 0;
    // Brackets are stored in text order, so this stops at the first one at or after the caret. In
    // "(1+2)" with the caret at 2 that is the closing bracket at 4; the search to the left then
    // finds the opening one at 0, and both are marked.
    while (b < count && m_brackets[b].position < caret) {
        ++b;
    }
    if (b == count) {
        return;
    }
    int first = -1;
    int second = -1;
    if (m_brackets[b].position == caret) {
        first = b;
        second =
            m_brackets[b].opening ? FindPartner(b + 1, 1, false) : FindPartner(b - 1, -1, true);
    } else {
        first = FindPartner(b - 1, -1, true);
        second = FindPartner(b, 1, false);
    }
    for (int index : {first, second}) {
        if (index >= 0) {
            m_runs[m_brackets[index].run].font = SyntaxClass::BracketCursor;
        }
    }
}

// The first walk visits opening brackets from the left and stops at the first that has a partner.
// In "(()" bracket 0 has none and turns Unknown, bracket 1 pairs with bracket 2 and ends the walk,
// and the result is false.
bool SyntaxAnalizer::MarkUnmatched() {
    bool acceptable = true;
    const int count = static_cast<int>(m_brackets.size());
    for (int i = 0; i < count; ++i) {
        if (!m_brackets[i].opening) {
            continue;
        }
        if (FindPartner(i + 1, 1, false) >= 0) {
            break;
        }
        m_runs[m_brackets[i].run].font = SyntaxClass::Unknown;
        acceptable = false;
    }
    // From the right, each bracket looks leftwards for a bracket of the other kind;
    // the first that finds one ends the walk.
    for (int i = count - 1; i >= 0; --i) {
        // In "())" the last bracket passes one closing bracket, uses up the only opening one to
        // undo that level and finds nothing, so it is marked; the middle one finds its partner and
        // ends the walk.
        if (FindPartner(i - 1, -1, !m_brackets[i].opening) >= 0) {
            break;
        }
        m_runs[m_brackets[i].run].font = SyntaxClass::Unknown;
        acceptable = false;
    }
    return acceptable;
}

} // namespace orvela
