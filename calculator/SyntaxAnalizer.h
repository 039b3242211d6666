#pragma once
// Splits an expression into coloured runs: numbers (decimal, hexadecimal,
// binary), operators, brackets, functions, variables, constants and unknown
// words, each in the skin font of its class; marks the bracket pair at the
// caret and unmatched brackets, and says whether the brackets are acceptable.
// The name lists come from the evaluator's tables and "cfg/Config.xml"; the
// fonts from the skin's "SyntaxAnalizer" node. It does not draw.

#include "skin/FontSpec.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class ExpressionEditor;
class OCalc;
class SkinConfig;

enum class SyntaxClass : int {
    Numbers,
    NumbersHex,
    NumbersBin,
    Operations,
    MemoryName,
    Bracket,
    BracketCursor,
    Functions,
    Unknown,
    Const,
};
inline constexpr int SYNTAX_CLASS_COUNT = 10;

struct SyntaxRun {
    int start = 0;
    int end = 0;
    SyntaxClass font = SyntaxClass::Unknown;

    bool operator==(const SyntaxRun&) const = default;
};

class SyntaxAnalizer {
public:
    // Fills the three name lists and reads the ten fonts of the current skin.
    void Init(const OCalc& calc, SkinConfig& program_config);
    // Name lists given directly (tests, and callers without a configuration).
    void SetNames(std::vector<std::string> functions, std::vector<std::string> variables,
                  std::vector<std::string> constants);

    // Rebuilds the runs of the text; the caret pair is marked only when nothing is
    // selected. Returns false when an unmatched bracket was found.
    bool Analyse(std::string_view text, int selection_start, int selection_end, int caret);

    // Analyses the editor's text and selection and hands it the runs in the
    // fonts of their classes.
    bool Analyse(ExpressionEditor& editor);

    const std::vector<SyntaxRun>& Runs() const { return m_runs; }
    const FontSpec& FontOf(SyntaxClass font) const { return m_fonts[static_cast<int>(font)]; }
    FontSpec& FontOf(SyntaxClass font) { return m_fonts[static_cast<int>(font)]; }
    // The skin paths of the ten fonts, in the order of SyntaxClass.
    static const std::array<std::string_view, SYNTAX_CLASS_COUNT>& FontPaths();
    const std::vector<std::string>& VariableNames() const { return m_variables; }
    const std::vector<std::string>& ConstantNames() const { return m_constants; }

private:
    struct Bracket {
        bool opening;
        int position;
        int run;
    };

    void AddRun(int end, SyntaxClass font);
    int ReadNumber(std::string_view text, int position, SyntaxClass& font) const;
    SyntaxClass ClassOfWord(std::string_view word) const;
    // Index of the bracket that pairs with the search from `from` in `step`
    // direction for a bracket of the wanted kind; -1 when there is none.
    int FindPartner(int from, int step, bool want_opening) const;
    void MarkCaretPair(int caret);
    bool MarkUnmatched();

    std::vector<std::string> m_functions;
    std::vector<std::string> m_variables;
    std::vector<std::string> m_constants;
    std::array<FontSpec, SYNTAX_CLASS_COUNT> m_fonts;
    std::vector<SyntaxRun> m_runs;
    std::vector<Bracket> m_brackets;
};

} // namespace orvela
