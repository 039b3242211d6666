/*
 * Checks the calculator from text to result: Compile builds a tree or reports errors, and Run
 * evaluates it against the variable store. Rows name an expression with its value or its exact
 * error text and go through the shared Check, which compiles and runs each one. Rows of one test
 * run in order on the same calculator, so variables set by one row are read by later ones; moving
 * or removing a row can break those after it.
 */
#include "engine/OCalc.h"

#include "EvaluationCheck.h"

#include <gtest/gtest.h>
#include <string>

namespace orvela {
namespace {

using testing::About;
using testing::Check;
using testing::Error;
using testing::EvaluationCase;

// GoogleTest builds a new fixture for each test, so variables last from row to row but not from
// test to test. The leading :: is needed because plain testing means orvela::testing here.
class OCalcTest : public ::testing::Test {
protected:
    void CheckAll(std::initializer_list<EvaluationCase> rows) { testing::CheckAll(m_calc, rows); }
    OCalc m_calc;
};

// A leading zero does not mean octal, and an e without digits after it is dropped, so 2e is 2. The
// mark # does not make ff hexadecimal: it is looked up as a name. The last row is 2 to the power
// 64, one more than a 64-bit integer holds.
TEST_F(OCalcTest, ReadsNumbersInEveryNotation) {
    CheckAll({
        {"0XFF", 255},
        {"0xff", 255},
        {"0b1011", 11},
        {"012", 12},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1.5e-3", 1.5e-3},
        {"2e", 2},
        {"2e+1", 20},
        {"#ff+0", 0, "unknown name: ff"},
        {"@101", 101},
        {"#0x10", 16},
        {"0x10000000000000000", 18446744073709551616.0},
    });
}

// An = straight after a number or an operator is refused while reading. The & is accepted only at
// the end of a line, hence the error when x follows it.
TEST_F(OCalcTest, ReportsLexicalErrorsWithTheirExactTexts) {
    CheckAll({
        Error("   \t ", "empty string"),
        Error("", "empty string"),
        Error("0x", "cannot read a number"),
        Error("0b", "cannot read a number"),
        Error("0x1g", "bad char in a hex number: 'g'"),
        Error("0b102", "bad char in a bin number: '2'"),
        Error("2 3", "cannot read a number"),
        Error("2 .5", "cannot read a number"),
        Error("1.2.3", "cannot read a number"),
        Error("2+$", "bad lexeme: $"),
        Error("2=3", "invalid assignment"),
        Error("x+=1", "invalid assignment"),
        Error("2 &x", "bad lexeme: "),
        Error("2 3 +", "cannot read a number"),
    });
}

// A line break after a number or name lets the expression go on, but after a closing bracket it
// ends it, so (2) followed by +1 on the next line stays 2. A semicolon, colon or unmatched bracket
// also ends it, and the rest is ignored.
TEST_F(OCalcTest, FollowsLineBreaksCommentsAndStatementEnds) {
    CheckAll({
        {"x=2", 2},
        {"x\n+1", 3},
        {"2\n+1", 3},
        {"(2)\n+1", 2},
        {"2+3 # note", 5},
        {"2+3; 9", 5},
        {"2+3: 9", 5},
        {"2+3) 7", 5},
        {"2+ &  \n  3", 5},
        {"2+ &", 0, "missing primary term"},
    });
}

// Unary minus binds tighter than power, so -2^2 is (-2)^2 = 4, and power groups from the left:
// 2^3^2 is 8^2 = 64, not 512. An assignment inside a term takes everything to its right: 2*x=3+1
// sets x to 4 and gives 8.
TEST_F(OCalcTest, AppliesPrecedenceAndAssociativity) {
    CheckAll({
        {"-2^2", 4},
        {"2^3^2", 64},
        {"2*-3", -6},
        {"+5", 5},
        {"--5", 5},
        {"2^-2", 0.25},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10-4-3", 3},
        {"64/4/2", 8},
        {"2*x=3+1", 8},
        {"x", 4},
        {"x=y=3", 3},
        {"y", 3},
    });
}

// Functions are looked up by name and argument count together, so sin with two arguments is
// reported as unknown. Constants cannot be assigned to, and a number before a bracket or name does
// not imply multiplication.
TEST_F(OCalcTest, ReportsSyntaxErrorsWithTheFirstMessage) {
    CheckAll({
        Error("2(3)", "name can't follow a number"),
        Error("2x", "name can't follow a number"),
        Error("2=", "invalid assignment"),
        Error("sin(1,2)", "unknown function f(x,y): sin"),
        Error("foo()", "unknown function f(): foo"),
        Error("foo(1)", "unknown function f(x): foo"),
        Error("foo(1,2,3)", "unknown function f(x,y,z): foo"),
        Error("rnd(1)", "unknown function f(x): rnd"),
        Error("if(1,2,3,4)", "too many arguments to a function"),
        Error("sin(2", "a \",\" must be followed by an expression, not sin"),
        Error("sin(x", "a \",\" must be followed by an expression, not x"),
        Error("sin", "unknown name: sin"),
        Error("pi=3", "unknown name: pi"),
        Error("p11", "unknown name: p11"),
        Error("(2+3", "missing \")\""),
        Error("2+", "missing primary term"),
        Error(")", "missing primary term"),
        Error("*2", "missing primary term"),
    });
}

// After + or - the mark takes a share of the left operand: 200+25% is 200+50. After * it
// multiplies by 0.25, and 250/25% divides by 1.25. On a left operand or an exponent it has no
// effect, so 25%*200 is 5000 and 2^50% is 2 to the power 50. Brackets do not hide it.
TEST_F(OCalcTest, AppliesPercentAndFactorialMarks) {
    CheckAll({
        {"200+25%", 250},
        {"200-25%", 150},
        {"200*25%", 50},
        {"250/25%", 200},
        {"25%*200", 5000},
        {"25%+200", 225},
        {"25%", 25},
        {"10 %", 10},
        {"200+(25%)", 250},
        {"2^50%", 0x4000000000000},
        {"5!", 120},
        {"0!", 1},
        {"x=4", 4},
        {"x!", 24},
        {"x !", 24},
        {"3!+1", 7},
    });
}

// A failed run leaves v alone, while 1e-400 counts as a good result and sets it to 0. Overflow is
// judged on the outcome, not on the literal: 1e400-1e400 is infinity minus infinity and so reports
// an undefined result. With two errors in one expression the first one met is reported.
TEST_F(OCalcTest, ReportsMathErrorsAndKeepsTheLastGoodResultInV) {
    CheckAll({
        {"x=5", 5},
        {"x*2", 10},
        {"v", 10},
        Error("1/0", "division by zero"),
        Error("10^400", "overflow"),
        Error("1e400", "overflow"),
        Error("-1e400", "overflow"),
        {"1e-400", 0},
        {"v", 0},
        Error("0*1e400", "undefined result (not a number)"),
        Error("1e400-1e400", "undefined result (not a number)"),
        {"v+1", 1},
        Error("sqrt(-1)+1/0", "sqrt: negative argument"),
        {"v", 1},
    });
}

TEST_F(OCalcTest, KeepsVariablesAndConstantsApart) {
    CheckAll({
        {"pi", 3.141592653589793},
        {"PI", 3.141592653589793},
        {"Pi", 3.141592653589793},
        {"e", 2.718281828459045},
        {"g", 0.5772156649015329},
        {"2*e", 5.43656365691809, nullptr, 1e-15},
        {"p10=7", 7},
        {"p10*2", 14},
        {"d", 0},
        {"log(100)+d", 2},
    });
}

TEST(OCalcFreshStore, StartsEveryVariableAtZero) {
    OCalc calc;
    // The views need not end in a null character, so each is copied to a string; that temporary
    // lives until Check returns.
    for (std::string_view name : OVariableStore::VariableNames()) {
        Check(calc, {std::string(name).c_str(), 0});
    }
    EXPECT_EQ(OVariableStore::VariableNames().size(), 35u);
}

// The tree refers to variables instead of copying their values, so writing through the store
// changes the next Run without another Compile.
TEST_F(OCalcTest, RunsACompiledTreeAgainWithCurrentValues) {
    ASSERT_EQ(m_calc.Compile("a*2"), 0);
    *m_calc.Store().FindVariable("a") = 3;
    EXPECT_EQ(m_calc.Run(), 6);
    *m_calc.Store().FindVariable("a") = 5;
    EXPECT_EQ(m_calc.Run(), 10);
}

// A failed Compile also discards the earlier tree: Run gives 0, not the 7 compiled before.
TEST_F(OCalcTest, FailedCompileLeavesNothingToRun) {
    ASSERT_EQ(m_calc.Compile("7"), 0);
    EXPECT_NE(m_calc.Compile("2+"), 0);
    EXPECT_EQ(m_calc.Root(), nullptr);
    EXPECT_EQ(m_calc.Run(), 0);
    EXPECT_NE(m_calc.Compile(" "), 0);
    EXPECT_EQ(m_calc.Run(), 0);
}

// In the if row x=7 runs first, then x reads 7, then the condition sets x to 5. That is nonzero,
// so the result is 7, and x is left at 5. Both branches are evaluated whatever the condition.
TEST_F(OCalcTest, EvaluatesOperandsInTheDocumentedOrder) {
    // Division and power evaluate the right operand first, calls their last
    // argument first; assignments show the order.
    CheckAll({
        {"(x=1)/(x=4)", 0.25},
        {"x", 1},
        {"(x=2)^(x=3)", 8},
        {"x", 2},
        {"if(x=5,x,x=7)", 7},
        {"x", 5},
        {"(x=1)+(x=4)", 5},
        {"x", 4},
    });
}

TEST_F(OCalcTest, CountsEveryCompileErrorButKeepsTheFirstText) {
    // Compile returns the number of errors, not a code.
    EXPECT_EQ(m_calc.Compile("0x1g"), 2);
    EXPECT_EQ(m_calc.CompileErrorText(), "bad char in a hex number: 'g'");
}

TEST_F(OCalcTest, CutsLongErrorTexts) {
    std::string name(3000, 'q');
    EXPECT_NE(m_calc.Compile(name), 0);
    EXPECT_EQ(m_calc.CompileErrorText().size(), OCalc::MAX_COMPILE_ERROR_TEXT);
    EXPECT_EQ(m_calc.CompileErrorText().substr(0, 16), "unknown name: qq");
}

// Brackets and signs nest in the text itself, while the long chains of ^ and + are flat text that
// grows a tree one level deeper per operator. Both kinds need a limit, or recursion could exhaust
// the stack.
TEST_F(OCalcTest, RejectsAbsurdNestingWithACleanError) {
    const int depth = 100000;
    const std::string deep_texts[] = {
        std::string(depth, '(') + "1" + std::string(depth, ')'),
        std::string(depth, '-') + "1",
        std::string(depth, '+') + "1",
    };
    std::string powers = "2";
    std::string sums = "1";
    for (int i = 0; i < depth; ++i) {
        powers += "^1";
        sums += "+1";
    }
    for (const std::string& text : {deep_texts[0], deep_texts[1], deep_texts[2], powers, sums}) {
        EXPECT_NE(m_calc.Compile(text), 0);
        EXPECT_EQ(m_calc.CompileErrorText(), "expression too deeply nested");
        EXPECT_EQ(m_calc.Run(), 0);
    }
}

TEST_F(OCalcTest, EvaluatesDeepButAllowedExpressions) {
    const int nesting = OCalc::MAX_NESTING - 2;
    Check(m_calc, {(std::string(nesting, '(') + "1" + std::string(nesting, ')')).c_str(), 1});
    std::string sums = "0";
    // The 0 is one level and each +1 adds another, so the tree reaches exactly MAX_TREE_DEPTH and
    // the sum is one less.
    for (int i = 1; i < OCalc::MAX_TREE_DEPTH; ++i) {
        sums += "+1";
    }
    Check(m_calc, {sums.c_str(), OCalc::MAX_TREE_DEPTH - 1.0});
}

// Length alone is no error: a tiny fraction becomes 0 and a long run of hexadecimal zeros stays 0.
// Only a value too large for a double reports overflow.
TEST_F(OCalcTest, ReadsHugeLiteralsWithoutOverflow) {
    std::string digits(100000, '9');
    Check(m_calc, Error(digits.c_str(), "overflow"));
    std::string small = "0." + std::string(100000, '0') + "1";
    Check(m_calc, {small.c_str(), 0});
    std::string zeros = "0x" + std::string(100000, '0');
    Check(m_calc, {zeros.c_str(), 0});
    std::string ones = "0b" + std::string(100000, '1');
    Check(m_calc, Error(ones.c_str(), "overflow"));
}

// The root is the operation applied last, so 2+3*4 shows Add. A percent mark adds no node: 10% is
// still a Number.
TEST_F(OCalcTest, RootShowsTheTopOfTheTree) {
    const std::pair<const char*, NodeKind> rows[] = {
        {"5", NodeKind::Number},      {"x", NodeKind::Reference}, {"sin(x)", NodeKind::Call},
        {"-(2+3)", NodeKind::Negate}, {"-x", NodeKind::Negate},   {"2+3*4", NodeKind::Add},
        {"x=9", NodeKind::Assign},    {"2^3", NodeKind::Power},   {"10%", NodeKind::Number},
    };
    for (const auto& [text, kind] : rows) {
        SCOPED_TRACE(text);
        ASSERT_EQ(m_calc.Compile(text), 0);
        // Must stop the test here, since the next line reads through the pointer.
        ASSERT_NE(m_calc.Root(), nullptr);
        EXPECT_EQ(m_calc.Root()->kind, kind);
    }
}

} // namespace
} // namespace orvela
