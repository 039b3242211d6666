/*
 * Checks the calculator's built-in functions, for the most part through whole expressions: a test
 * gives OCalc a list of rows, each with an expression and either the value or the error message it
 * must produce, and CheckAll runs them. Only the first test asks OFunctionTable itself, looking
 * functions up by arity and name. Error rows hold the message text, so rewording a message breaks
 * them. The random functions have no fixed result and are compiled and run directly instead.
 */
#include "engine/OFunctionTable.h"

#include "EvaluationCheck.h"
#include "engine/OCalc.h"
#include "engine/OMath.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using testing::About;
using testing::CheckAll;
using testing::Error;
using testing::EvaluationCase;

// A function is identified by its arity and name together, which is why there is one name fewer
// than there are functions.
TEST(OFunctionTableTest, HoldsFiftyFourFunctionsInFourTables) {
    OFunctionTable table;
    EXPECT_EQ(table.Count(), 54);
    EXPECT_EQ(table.FindFunction(1, "log").arity, 1);
    EXPECT_EQ(table.FindFunction(2, "log").arity, 2);
    // sin takes one argument, so a lookup at any other count must fail. Failure shows as an arity
    // of -1, both below the real arity and at 4, one more than the three arguments of if and
    // betai.
    EXPECT_EQ(table.FindFunction(0, "sin").arity, -1);
    EXPECT_EQ(table.FindFunction(4, "sin").arity, -1);
    EXPECT_EQ(table.Names().size(), 53u); // "log" appears at two arities
}

// The limits sit where double arithmetic ends: the largest double is about e to the 709.7827, so
// 709.78 still works and 709.79 is refused, while exp(-800) quietly becomes 0. sh and ch refuse
// -710 as well as 710, although exp alone would accept the negative value. Zero gets the same log
// message as a negative argument.
TEST(OFunctionTableTest, ComputesElementaryFunctionsWithTheirGuards) {
    OCalc calc;
    // In log(8,2) the second argument is the base. Base 1 has logarithm 0 and so ends as a
    // division by zero, while base 0 is stopped by the logarithm's own check. actg(-1) must be
    // three quarters of pi, not minus a quarter. The sine of the double nearest pi is about
    // 1.2e-16, so that row holds only while such a residue counts as 0.
    CheckAll(calc, {
                       Error("sqrt(-1)", "sqrt: negative argument"),
                       EvaluationCase{"sqrt(16)", 4},
                       EvaluationCase{"sqr(-3)", 9},
                       Error("ln(0)", "log: negative argument"),
                       Error("log(-5)", "log: negative argument"),
                       Error("log2(0)", "log: negative argument"),
                       EvaluationCase{"log2(8)", 3},
                       About("log(1000)", 3, 1e-15),
                       Error("log(8,1)", "division by zero"),
                       Error("log(-8,2)", "log: negative argument"),
                       Error("log(8,0)", "log: negative argument"),
                       EvaluationCase{"log(8,2)", 3},
                       About("exp(709.78)", 1.7928227943945e308, 1e-13),
                       Error("exp(709.79)", "exp: argument too big (>709.78)"),
                       Error("sh(710)", "exp: argument too big (>709.78)"),
                       Error("sh(-710)", "exp: argument too big (>709.78)"),
                       Error("ch(-710)", "exp: argument too big (>709.78)"),
                       EvaluationCase{"exp(-800)", 0},
                       EvaluationCase{"sin(3.141592653589793)", 0},
                       EvaluationCase{"cos(3.141592653589793/2)", 0},
                       Error("sin(6e15)", "sin: argument too big (arg>5e15)"),
                       Error("cos(-6e15)", "cos: argument too big (arg>5e15)"),
                       EvaluationCase{"tg(0)", 0},
                       Error("ctg(0)", "division by zero"),
                       About("tg(0.5)", 0.5463024898437905),
                       About("ctg(0.5)", 1.830487721712452),
                       Error("asin(1.5)", "arg>1"),
                       Error("acos(-2)", "arg<-1"),
                       About("asin(1)", 1.5707963267948966, 1e-15),
                       About("atg(1)", 0.7853981633974483, 1e-15),
                       About("actg(1)", 0.7853981633974483, 1e-15),
                       About("actg(-1)", 2.356194490192345, 1e-15),
                       About("th(-1)", -0.7615941559557649),
                       About("th(1)", 0.7615941559557649),
                       Error("cth(0)", "division by zero"),
                       About("cth(-1)", -1.3130352854993312),
                       About("sh(1)", 1.1752011936438014),
                       About("ch(1)", 1.5430806348152437),
                       EvaluationCase{"deg(3.141592653589793)", 180},
                       EvaluationCase{"rad(180)", 3.141592653589793},
                   });
}

TEST(OFunctionTableTest, ComputesRoundingSignsAndSpecialFunctions) {
    OCalc calc;
    // tstudent takes a two-sided probability p and matches InvStudent at (p+1)/2: 0.95 becomes
    // 0.975 and gives 2.228 for 10 degrees of freedom. A p above 1 counts as 1, so 7 gives
    // InvStudent(1, 10). mod keeps the sign of its first argument, hence -1 for mod(-7,3).
    CheckAll(calc, {
                       EvaluationCase{"round(2.5)", 3},
                       EvaluationCase{"round(-2.5)", -3},
                       EvaluationCase{"round(-0.4)", 0},
                       EvaluationCase{"round(1e15+0.7)", 1e15 + 1},
                       EvaluationCase{"floor(-1.5)", -2},
                       EvaluationCase{"ceil(-1.5)", -1},
                       EvaluationCase{"abs(-3)", 3},
                       EvaluationCase{"sign(-3)", -1},
                       EvaluationCase{"sign(0)", 0},
                       EvaluationCase{"fact(5)", 120},
                       EvaluationCase{"gamma(6)", 120},
                       Error("gamma(0)", "gamma: invalid argument (0,-1,..)"),
                       Error("gammaln(-1)", "arg<0"),
                       About("gammaln(100)", 359.1342053695754),
                       About("erf(0.5)", 0.5204998778130465),
                       About("beta(2,3)", 1.0 / 12),
                       About("gammap(1,1)", 0.6321205588285577),
                       About("chisqr(3.841458820694124,1)", 0.95, 1e-12),
                       EvaluationCase{"betai(2,3,0.5)", 0.6875, nullptr, 1e-15},
                       Error("betai(1,1,1.5)", "arg>1"),
                       About("tstudent(0.95,10)", 2.2281388519649385),
                       About("tstudent(0.95,1)", 12.706204736174705),
                       About("tstudent(7,10)", OMath::InvStudent(1, 10), 1e-15),
                       EvaluationCase{"mod(7,3)", 1},
                       EvaluationCase{"mod(-7,3)", -1},
                       Error("mod(5,0)", "unknown error"),
                       EvaluationCase{"atg2(0,-1)", 3.141592653589793},
                   });
}

// Fractions are cut off, not rounded: and(5.9,3) is 5 and 3, which gives 1, where 6 and 3 would
// give 2. Bits shifted past bit 31 are lost, so shl(3,31) keeps only the lower of its two bits.
// Counts of 32 and more must give 0, which a plain C++ shift of a 32-bit value does not promise.
TEST(OFunctionTableTest, TreatsLogicalArgumentsAsUnsigned32BitIntegers) {
    OCalc calc;
    // Signs are checked before sizes across both arguments: and(4294967296,-1) reports the
    // negative second argument, not the oversized first one.
    CheckAll(calc, {
                       EvaluationCase{"and(12,10)", 8},
                       EvaluationCase{"or(12,10)", 14},
                       EvaluationCase{"xor(12,10)", 6},
                       EvaluationCase{"not(0)", 4294967295.0},
                       EvaluationCase{"not(4294967295)", 0},
                       EvaluationCase{"shl(1,31)", 2147483648.0},
                       EvaluationCase{"shl(1,32)", 0},
                       EvaluationCase{"shl(3,31)", 2147483648.0},
                       EvaluationCase{"shr(256,4)", 16},
                       EvaluationCase{"shr(256,40)", 0},
                       EvaluationCase{"and(5.9,3)", 1},
                       Error("and(-1,1)", "arg<0"),
                       Error("or(1,-1)", "arg<0"),
                       Error("or(4294967296,1)", "wrong logical argument"),
                       Error("and(4294967296,-1)", "arg<0"),
                       Error("not(-1)", "arg<0"),
                       Error("not(4294967296)", "wrong logical argument"),
                   });
}

// Any nonzero condition chooses the second argument, even -0.5, which would become 0 if it were
// cut to an integer. eq compares without tolerance: 0.1+0.2 is 0.30000000000000004 in doubles and
// so differs from 0.3.
TEST(OFunctionTableTest, ComparesAndChooses) {
    OCalc calc;
    CheckAll(calc, {
                       EvaluationCase{"if(0,1,2)", 2},
                       EvaluationCase{"if(-0.5,1,2)", 1},
                       EvaluationCase{"gt(2,1)", 1},
                       EvaluationCase{"gt(1,1)", 0},
                       EvaluationCase{"ge(1,1)", 1},
                       EvaluationCase{"lt(1,2)", 1},
                       EvaluationCase{"le(2,1)", 0},
                       EvaluationCase{"ne(1,2)", 1},
                       EvaluationCase{"eq(0.1+0.2,0.3)", 0},
                       EvaluationCase{"eq(2,2)", 1},
                       EvaluationCase{"div(1,4)", 0.25},
                       Error("div(1,0)", "division by zero"),
                       EvaluationCase{"power(2,10)", 1024},
                   });
}

TEST(OFunctionTableTest, DrawsRandomNumbersInTheUnitInterval) {
    OCalc calc;
    // Compile returns 0 on success. The assertion stops the test here, since Run has nothing
    // meaningful to evaluate otherwise.
    ASSERT_EQ(calc.Compile("rnd()"), 0);
    for (int i = 0; i < 1000; ++i) {
        double value = calc.Run();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 1);
    }
    // rndg has no bounds to test, so it only has to run without raising a math error.
    ASSERT_EQ(calc.Compile("rndg()"), 0);
    calc.Run();
    EXPECT_EQ(OCalc::MathErrorCount(), 0);
}

} // namespace
} // namespace orvela
