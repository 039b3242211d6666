/*
 * Compile turns text into nodes appended to one vector, and Run walks them from the root index.
 * The Parse methods call each other from the loosest operator down to ParsePrimary with one token
 * of lookahead: on success each leaves the token after its part current and returns a node index.
 * Errors are only counted, so a failed parse still unwinds by ordinary returns, and Compile
 * publishes the root only when the count is zero.
 */
#include "engine/OCalc.h"

#include "engine/MathErrorState.h"
#include "engine/OMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvela {

namespace {

// Indexed by compile error code, so the order must match the codes. The four unknown-function
// entries must stay adjacent, because ParseCall adds the argument count to the code of the first.
constexpr std::array<std::string_view, 19> COMPILE_MESSAGES = {
    "unknown error",
    "bad lexeme: ",
    "name can't follow a number",
    "unknown function f(): ",
    "unknown function f(x): ",
    "unknown function f(x,y): ",
    "unknown function f(x,y,z): ",
    "",
    "too many arguments to a function",
    "a \",\" must be followed by an expression, not ",
    "unknown name: ",
    "missing \")\"",
    "missing primary term",
    "empty string",
    "bad char in a hex number",
    "bad char in a bin number",
    "cannot read a number",
    "invalid assignment",
    "expression too deeply nested",
};

// Counts the parser's recursion and flags the compile when it goes too deep.
class NestingGuard {
public:
    NestingGuard(int& nesting) : m_nesting(nesting) { ++m_nesting; }
    ~NestingGuard() { --m_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_nesting;
};

} // namespace

// The lexer's callback captures this, which stays valid because the class can't be copied. m_store
// is declared before m_last_result, so it already exists when v is looked up.
OCalc::OCalc()
    : m_lexer([this](int code, std::string_view text, char character) {
          ReportSyntaxError(code, text, character);
      }),
      m_last_result(m_store.FindVariable("v")) {
    m_compile_error_text.reserve(MAX_COMPILE_ERROR_TEXT);
}

// [SECTION] Errors

std::string_view OCalc::CompileMessageOf(int code) {
    if (code < 0 || code >= static_cast<int>(COMPILE_MESSAGES.size())) {
        return COMPILE_MESSAGES[COMPILE_UNKNOWN];
    }
    return COMPILE_MESSAGES[code];
}

void OCalc::ReportSyntaxError(int code, std::string_view text, char character) {
    // Later errors only raise the count, as they often follow from the first: after the nesting
    // limit is hit, brackets still open can report a missing ")" while unwinding.
    if (m_compile_error_count++ > 0) {
        return;
    }
    m_compile_error_text.assign(CompileMessageOf(code));
    m_compile_error_text.append(text);
    if (character != 0) {
        m_compile_error_text.append(": '");
        m_compile_error_text.push_back(character);
        m_compile_error_text.push_back('\'');
    }
    if (m_compile_error_text.size() > MAX_COMPILE_ERROR_TEXT) {
        m_compile_error_text.resize(MAX_COMPILE_ERROR_TEXT);
    }
}

int OCalc::ReportMathError(int code) {
    return MathErrorState::Report(code);
}

int OCalc::MathErrorCount() {
    return MathErrorState::Count();
}

std::string_view OCalc::MathErrorText() {
    return MathErrorState::Text();
}

// [SECTION] Compiling

int OCalc::Compile(std::string_view text) {
    m_compile_error_count = 0;
    m_compile_error_text.clear();
    m_nodes.clear();
    // An early return then leaves no tree, so Run gives 0 instead of using an index into the
    // emptied vector.
    m_root = -1;
    m_nesting = 0;
    m_too_deep = false;
    if (!m_lexer.Reset(text)) {
        return m_compile_error_count;
    }
    m_lexer.NextToken();
    int root = ParseExpression();
    if (m_compile_error_count != 0) {
        m_nodes.clear();
        return m_compile_error_count;
    }
    m_root = root;
    return 0;
}

// Returns an index, not a pointer, because the vector may move its nodes as it grows. Children are
// added before their parent.
int OCalc::AddNode(OCalcNode node) {
    m_nodes.push_back(node);
    return static_cast<int>(m_nodes.size()) - 1;
}

int OCalc::MakeBinary(NodeKind kind, int first, int second) {
    OCalcNode node;
    node.kind = kind;
    node.first = first;
    node.second = second;
    node.depth = 1 + std::max(DepthOf(first), DepthOf(second));
    // Long chains deepen the tree without nesting: in 1+2+3 the leaves have depth 1, the first sum
    // 2 and the second 3, so 10001 plain operands exceed the limit. The node is still added;
    // m_too_deep then stops the parser's loops.
    if (node.depth > MAX_TREE_DEPTH) {
        ReportSyntaxError(COMPILE_TOO_DEEP);
        m_too_deep = true;
    }
    return AddNode(node);
}

// expression = term { ("+" | "-") term }
int OCalc::ParseExpression() {
    int left = ParseTerm();
    // Folding each new operand into left makes the operators left-associative: 8-3-2 becomes
    // (8-3)-2, which is 3.
    while (!m_too_deep && (Token() == TokenKind::Plus || Token() == TokenKind::Minus)) {
        NodeKind kind = Token() == TokenKind::Plus ? NodeKind::Add : NodeKind::Subtract;
        m_lexer.NextToken();
        int right = ParseTerm();
        left = MakeBinary(kind, left, right);
    }
    return left;
}

// term = factor { ("*" | "/") factor }
int OCalc::ParseTerm() {
    int left = ParseFactor();
    while (!m_too_deep && (Token() == TokenKind::Multiply || Token() == TokenKind::Divide)) {
        NodeKind kind = Token() == TokenKind::Multiply ? NodeKind::Multiply : NodeKind::Divide;
        m_lexer.NextToken();
        int right = ParseFactor();
        left = MakeBinary(kind, left, right);
    }
    return left;
}

// factor = primary { "^" primary }, left-associative: 2^3^2 is 64.
int OCalc::ParseFactor() {
    // Signs belong to the primary and so bind tighter than the power: -2^2 is (-2)^2, which is 4,
    // and 2^-1 needs no brackets.
    int left = ParsePrimary();
    while (!m_too_deep && Token() == TokenKind::Caret) {
        m_lexer.NextToken();
        int right = ParsePrimary();
        left = MakeBinary(NodeKind::Power, left, right);
    }
    return left;
}

// primary = number | name | name "=" expression | name "(" arguments ")"
//         | "(" expression ")" | "-" primary | "+" primary
int OCalc::ParsePrimary() {
    NestingGuard guard(m_nesting);
    // The level counts the ParsePrimary calls now open, including those reached through call
    // arguments and assignments. Beyond the limit no token is taken, and the flag keeps the
    // callers' loops from going on.
    if (m_nesting > MAX_NESTING) {
        if (!m_too_deep) {
            ReportSyntaxError(COMPILE_TOO_DEEP);
            m_too_deep = true;
        }
        return -1;
    }
    switch (Token()) {
    case TokenKind::Number:
        return ParseNumber();
    case TokenKind::Name:
        return ParseName();
    case TokenKind::OpenParen: {
        m_lexer.NextToken();
        // Brackets leave no node of their own; the inner index is passed up, mark included, so
        // 200+(10%) still works as a percentage.
        int inner = ParseExpression();
        if (Token() == TokenKind::CloseParen) {
            m_lexer.NextToken();
        } else {
            ReportSyntaxError(COMPILE_MISSING_CLOSE);
        }
        return inner;
    }
    case TokenKind::Minus: {
        m_lexer.NextToken();
        int operand = ParsePrimary();
        OCalcNode node;
        node.kind = NodeKind::Negate;
        node.first = operand;
        node.depth = 1 + DepthOf(operand);
        return AddNode(node);
    }
    case TokenKind::Plus:
        m_lexer.NextToken();
        return ParsePrimary();
    case TokenKind::Error:
        return -1;
    default:
        ReportSyntaxError(COMPILE_MISSING_PRIMARY);
        return -1;
    }
}

int OCalc::ParseNumber() {
    OCalcNode node;
    node.kind = NodeKind::Number;
    node.value = m_lexer.LastNumber();
    node.mark = m_lexer.Mark();
    TokenKind next = m_lexer.NextToken();
    // There is no implied multiplication: 2pi and 2(3) are errors.
    if (next == TokenKind::Name || next == TokenKind::Assign || next == TokenKind::OpenParen) {
        ReportSyntaxError(COMPILE_NAME_AFTER_NUMBER);
        return -1;
    }
    return AddNode(node);
}

int OCalc::ParseName() {
    std::string_view name = m_lexer.LastName();
    OperandMark mark = m_lexer.Mark();
    TokenKind next = m_lexer.NextToken();
    if (next == TokenKind::OpenParen) {
        return ParseCall(name);
    }
    OCalcNode node;
    if (next == TokenKind::Assign) {
        // Only variables can be assigned; the name of a constant is reported as unknown here.
        node.target = m_store.FindVariable(name);
        if (node.target == nullptr) {
            ReportSyntaxError(COMPILE_UNKNOWN_NAME, name);
            return -1;
        }
        m_lexer.NextToken();
        node.kind = NodeKind::Assign;
        // The right side is a whole expression, so a=b=2 sets both, and 2*a=3+1 stores 4 in a and
        // yields 8.
        node.first = ParseExpression();
        node.depth = 1 + DepthOf(node.first);
        return AddNode(node);
    }
    node.kind = NodeKind::Reference;
    node.mark = mark;
    // Variables are searched first and hide a constant of the same name. The node keeps the
    // address, not the value, so a later Run sees changed variables without a new Compile.
    node.target = m_store.FindVariable(name);
    if (node.target == nullptr) {
        // Constants are only ever read through the node.
        node.target = const_cast<double*>(m_store.FindConstant(name));
    }
    if (node.target == nullptr) {
        ReportSyntaxError(COMPILE_UNKNOWN_NAME, name);
        return -1;
    }
    return AddNode(node);
}

// arguments = [ expression [ "," expression [ "," expression ] ] ]
int OCalc::ParseCall(std::string_view name) {
    std::array<int, OFunctionTable::MAX_ARITY> arguments = {-1, -1, -1};
    int arity = 0;
    if (m_lexer.NextToken() != TokenKind::CloseParen) {
        while (true) {
            arguments[arity++] = ParseExpression();
            if (m_too_deep) {
                return -1;
            }
            if (Token() == TokenKind::CloseParen) {
                break;
            }
            // Tested after the closing bracket, so three arguments are accepted, and before the
            // next round, so a fourth is never written past the array.
            if (arity == OFunctionTable::MAX_ARITY) {
                ReportSyntaxError(COMPILE_TOO_MANY_ARGUMENTS);
                return -1;
            }
            if (Token() != TokenKind::Comma) {
                ReportSyntaxError(COMPILE_COMMA_OR_CLOSE_EXPECTED, m_lexer.LastName());
                return -1;
            }
            m_lexer.NextToken();
        }
    }
    OCalcNode node;
    node.kind = NodeKind::Call;
    node.function = m_functions.FindFunction(arity, name);
    m_lexer.NextToken();
    if (node.function.arity < 0) {
        ReportSyntaxError(COMPILE_UNKNOWN_FUNCTION_0 + arity, name);
        return -1;
    }
    node.first = arguments[0];
    node.second = arguments[1];
    node.third = arguments[2];
    node.depth = 1 + std::max({DepthOf(node.first), DepthOf(node.second), DepthOf(node.third)});
    return AddNode(node);
}

// [SECTION] Running

double OCalc::Run() {
    if (m_root < 0) {
        return 0;
    }
    // A run without a tree returns earlier and leaves the previous math errors in place.
    MathErrorState::Clear();
    double value = Evaluate(m_root);
    // NaN fails both comparisons of the range test and needs its own, while infinity is caught
    // there. The value is returned even with an error, but v then isn't updated here.
    if (std::isnan(value)) {
        MathErrorState::Report(MATH_UNDEFINED_RESULT);
    } else if (value >= OMath::MAX_DOUBLE || value <= -OMath::MAX_DOUBLE) {
        MathErrorState::Report(MATH_OVERFLOW);
    }
    if (MathErrorState::Count() == 0) {
        *m_last_result = value;
    }
    return value;
}

namespace {

// Looks at the operand's own node, so -10% doesn't count: its top node is a Negate with a plain
// mark.
bool IsPercent(const std::vector<OCalcNode>& nodes, int index) {
    return nodes[index].mark == OperandMark::Percent;
}

} // namespace

double OCalc::Evaluate(int index) const {
    const OCalcNode& node = m_nodes[index];
    switch (node.kind) {
    case NodeKind::Number:
        // 5! is Gamma(6), or 120. A percent mark changes nothing here; it takes effect only in the
        // parent operation.
        return node.mark == OperandMark::Factorial ? OMath::Gamma(node.value + 1) : node.value;
    case NodeKind::Reference:
        return node.mark == OperandMark::Factorial ? OMath::Gamma(*node.target + 1) : *node.target;
    case NodeKind::Call: {
        // Arguments are evaluated last to first.
        switch (node.function.arity) {
        case 0:
            return node.function.f0();
        case 1:
            return node.function.f1(Evaluate(node.first));
        case 2: {
            double y = Evaluate(node.second);
            return node.function.f2(Evaluate(node.first), y);
        }
        default: {
            double z = Evaluate(node.third);
            double y = Evaluate(node.second);
            return node.function.f3(Evaluate(node.first), y, z);
        }
        }
    }
    case NodeKind::Negate:
        return -Evaluate(node.first);
    case NodeKind::Add: {
        double a = Evaluate(node.first);
        double b = Evaluate(node.second);
        // 200+10% is 200*1.1, or 220; with the same operands the next three cases give 180, 20 and
        // about 181.8.
        return IsPercent(m_nodes, node.second) ? a * (b / 100 + 1) : a + b;
    }
    case NodeKind::Subtract: {
        double a = Evaluate(node.first);
        double b = Evaluate(node.second);
        return IsPercent(m_nodes, node.second) ? a * (1 - b / 100) : a - b;
    }
    case NodeKind::Multiply: {
        double a = Evaluate(node.first);
        double b = Evaluate(node.second);
        return IsPercent(m_nodes, node.second) ? a * (b / 100) : a * b;
    }
    case NodeKind::Divide: {
        // The divisor is evaluated first, which shows when operands assign: with a at 6, a/(a=2)
        // is 2/2, while a+(a=2) is 6+2.
        double b = Evaluate(node.second);
        double a = Evaluate(node.first);
        return OFunctionTable::Divide(a, IsPercent(m_nodes, node.second) ? b / 100 + 1 : b);
    }
    case NodeKind::Power: {
        double b = Evaluate(node.second);
        return OMath::Power(Evaluate(node.first), b);
    }
    // Stores even if an error was already recorded in this run, and returns the stored value for
    // chained assignments.
    case NodeKind::Assign:
        *node.target = Evaluate(node.first);
        return *node.target;
    }
    return 0;
}

} // namespace orvela
