#pragma once
// The calculator's evaluator: compiles an expression text into a tree with a
// recursive-descent parser and evaluates the tree. Owns the lexer state, the
// variables and constants, and the built-in function tables. Errors never
// escape: a compile leaves its first message in CompileErrorText, a run leaves
// its first math message in MathErrorText. Does not format for display itself;
// FormatNumber forwards to the number formatter.

#include "engine/NumberFormat.h"
#include "engine/OFunctionTable.h"
#include "engine/OLexer.h"
#include "engine/OVariableStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvela {

enum class NodeKind : unsigned char {
    Number,
    Reference,
    Call,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Assign,
};

// One node of the expression tree. Children are indices into the evaluator's
// node arena (-1 for none); the arena owns every node of the tree at once.
struct OCalcNode {
    NodeKind kind = NodeKind::Number;
    OperandMark mark = OperandMark::Plain;
    int depth = 1;
    int first = -1;
    int second = -1;
    int third = -1;
    double value = 0;
    double* target = nullptr;
    OFunction function;
};

class OCalc {
public:
    // Nesting of brackets and unary signs the parser follows, and depth of the
    // tree the evaluator walks; both bound the stack the recursion may use.
    static constexpr int MAX_NESTING = 1000;
    static constexpr int MAX_TREE_DEPTH = 10000;
    static constexpr std::size_t MAX_COMPILE_ERROR_TEXT = 1023;

    OCalc();
    OCalc(const OCalc&) = delete;
    OCalc& operator=(const OCalc&) = delete;

    // Compiles the text; returns the number of compile errors (0 on success).
    int Compile(std::string_view text);
    // Evaluates the compiled tree; 0 when there is none. A result without math
    // error is also stored in the variable v.
    double Run();

    // The top node of the compiled tree; null when the last compile failed.
    const OCalcNode* Root() const {
        return m_root < 0 ? nullptr : &m_nodes[static_cast<std::size_t>(m_root)];
    }

    std::string_view CompileErrorText() const { return m_compile_error_text; }
    int CompileErrorCount() const { return m_compile_error_count; }
    static int MathErrorCount();
    static std::string_view MathErrorText();

    // Records a compile error; only the first of a compile keeps its message.
    void ReportSyntaxError(int code, std::string_view text = {}, char character = 0);
    static int ReportMathError(int code);
    static std::string_view CompileMessageOf(int code);

    OVariableStore& Store() { return m_store; }
    const OFunctionTable& Functions() const { return m_functions; }

    static void FormatNumber(double value, char* out, int width, int base, FormatStyle style) {
        orvela::FormatNumber(value, out, width, base, style);
    }

private:
    int ParseExpression();
    int ParseTerm();
    int ParseFactor();
    int ParsePrimary();
    int ParseNumber();
    int ParseName();
    int ParseCall(std::string_view name);
    int AddNode(OCalcNode node);
    int MakeBinary(NodeKind kind, int first, int second);
    int DepthOf(int index) const { return index < 0 ? 0 : m_nodes[index].depth; }
    TokenKind Token() const { return m_lexer.LastKind(); }
    double Evaluate(int index) const;

    OVariableStore m_store;
    OFunctionTable m_functions;
    OLexer m_lexer;
    double* m_last_result = nullptr;
    std::vector<OCalcNode> m_nodes;
    int m_root = -1;
    int m_nesting = 0;
    bool m_too_deep = false;
    int m_compile_error_count = 0;
    std::string m_compile_error_text;
};

} // namespace orvela
