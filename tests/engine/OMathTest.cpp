/*
 * Tests OMath directly against reference values, exact results and error fallbacks. Its functions
 * do not throw: they count an error in the shared MathErrorState and return a fallback value, so a
 * test clears that state before the calls whose count or text it reads. Tables of references go
 * through CheckAgainstReferences, while exact values, zeros and calls with three arguments are
 * compared one by one. The random tests depend on RandomGenerator's shared state and seed it
 * first.
 */
#include "engine/OMath.h"

#include "engine/MathErrorState.h"
#include "engine/RandomGenerator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvela {
namespace {

struct Reference {
    double argument;
    // Functions of one argument are wrapped in a lambda that drops this value, and their rows hold
    // 0 here.
    double second;
    // Must not be 0, because the error is divided by it. Expected zeros are therefore tested
    // outside the tables.
    double expected;
};

// Compares each row with its reference in units of the relative tolerance and
// names the worst row, so a drift shows where it is largest.
template <typename Function>
void CheckAgainstReferences(const char* name, Function function, const std::vector<Reference>& rows,
                            double tolerance) {
    double worst_error = 0;
    std::string worst_row;
    for (const auto& row : rows) {
        // Cleared for each row, so that an error is blamed on the argument that raised it and not
        // on the rows after it.
        MathErrorState::Clear();
        double value = function(row.argument, row.second);
        EXPECT_EQ(MathErrorState::Count(), 0) << name << "(" << row.argument << ")";
        // A relative error lets one tolerance serve results from 0.0004 to 5e305 in the same
        // table.
        double error = std::fabs(value - row.expected) / std::fabs(row.expected);
        if (error > worst_error) {
            worst_error = error;
            worst_row = std::to_string(row.argument) + ", " + std::to_string(row.second) +
                        " gives " + std::to_string(value);
        }
    }
    EXPECT_LE(worst_error, tolerance) << name << " worst row: " << worst_row;
}

// Negative arguments are valid as long as they are not whole. Gamma(-0.5) is Gamma(0.5) / -0.5, or
// 1.77245 / -0.5 = -3.5449, and the sign changes from one unit interval to the next.
TEST(OMathTest, GammaMatchesTheTrueFunctionToTenDigits) {
    CheckAgainstReferences(
        "Gamma", [](double x, double) { return OMath::Gamma(x); },
        {{0.5, 0, 1.7724538509055159},
         {1.5, 0, 0.886226925452758},
         {2.5, 0, 1.3293403881791372},
         {3.7, 0, 4.170651783796603},
         {7.3, 0, 1271.4236336639085},
         {10.1, 0, 454760.7514415857},
         {19.9, 0, 9.040614007954754e+16},
         {20.5, 0, 5.406242982335075e+17},
         {50.5, 0, 4.29046291235196e+63},
         {170.5, 0, 5.56209241456e+305},
         {-0.5, 0, -3.544907701811032},
         {-2.5, 0, -0.9453087204829417},
         {-7.3, 0, 0.0004183878730135481},
         {0.1, 0, 9.513507698668732}},
        1e-9);
}

TEST(OMathTest, GammaIsExactAtIntegers) {
    double factorial = 1;
    for (int n = 1; n <= 20; ++n) {
        // factorial holds (n - 1)! at this point, so n = 5 is compared with 24. These factorials
        // have enough factors of two to be exact in a double, which allows a comparison without
        // tolerance.
        EXPECT_EQ(OMath::Gamma(n), factorial) << n;
        factorial *= n;
    }
}

TEST(OMathTest, LogGammaErrorFunctionAndDistributionsMatchReferences) {
    CheckAgainstReferences(
        "GammaLn", [](double x, double) { return OMath::GammaLn(x); },
        {{0.5, 0, 0.5723649429247004},
         {3.7, 0, 1.4280723266653883},
         {19.5, 0, 37.8610865089611},
         {20.5, 0, 40.8315009745308},
         {100, 0, 359.1342053695754},
         {1000, 0, 5905.220423209181}},
        1e-10);
    CheckAgainstReferences(
        "Erf", [](double x, double) { return OMath::Erf(x); },
        {{0.5, 0, 0.5204998778130465},
         {1, 0, 0.8427007929497149},
         {2, 0, 0.9953222650189527},
         {-1.5, 0, -0.9661051464753108},
         {3, 0, 0.9999779095030014},
         {5.9, 0, 0.9999999999999999}},
        1e-13);
    CheckAgainstReferences("GammaP", OMath::GammaP,
                           {{1, 1, 0.6321205588285577}, {3, 10, 0.9972306042844884}}, 1e-10);
    CheckAgainstReferences("ChiSquare", OMath::ChiSquare, {{3.841458820694124, 1, 0.95}}, 1e-12);
    CheckAgainstReferences("Beta", OMath::Beta,
                           {{2, 3, 1.0 / 12}, {30, 2.5, 0.0002536732399647376}}, 1e-9);
    CheckAgainstReferences("InvStudent", OMath::InvStudent,
                           {{0.975, 10, 2.2281388519649385}, {0.975, 1, 12.706204736174705}},
                           1e-10);
    // From here on the error count covers the direct calls below. They include edges that must
    // stay silent: GammaLn(0) gives 0, and a negative chi-square value has probability 0.
    MathErrorState::Clear();
    EXPECT_NEAR(OMath::BetaI(2, 3, 0.5), 0.6875, 1e-15);
    EXPECT_EQ(OMath::Erf(7), 1);
    EXPECT_EQ(OMath::Erf(-7), -1);
    EXPECT_EQ(OMath::Erf(0), 0);
    EXPECT_EQ(OMath::GammaLn(0), 0);
    EXPECT_EQ(OMath::ChiSquare(-1, 3), 0);
    EXPECT_EQ(MathErrorState::Count(), 0);
}

// Whole exponents must work beyond 32 bits: -1 to the 3e9 is 1 because the exponent is even, and
// 4294967294 must match IntPower to the last bit. An overflow with a whole exponent, 2^1024, gives
// infinity without an error, while 2^1024.3 is reported as an error in the next test.
TEST(OMathTest, PowerFollowsItsBranches) {
    MathErrorState::Clear();
    EXPECT_EQ(OMath::Power(0, 2), 0);
    EXPECT_EQ(OMath::Power(-2, 3), -8);
    EXPECT_EQ(OMath::Power(4, 2.5), 32);
    EXPECT_EQ(OMath::Power(2, -2), 0.25);
    EXPECT_EQ(OMath::Power(2, 0.5), std::sqrt(2.0));
    EXPECT_EQ(OMath::Power(-1, 3e9), 1);
    EXPECT_EQ(OMath::Power(1.0000001, 4294967294.0), OMath::IntPower(1.0000001, 4294967294LL));
    EXPECT_TRUE(std::isinf(OMath::Power(2, 1024)));
    EXPECT_EQ(MathErrorState::Count(), 0);
}

TEST(OMathTest, ReportsDomainErrorsWithTheirFallbacks) {
    // Runs one failing call and demands exactly one error, the message belonging to the code, and
    // the exact fallback value.
    auto run = [](const char* name, auto call, int code, double fallback) {
        MathErrorState::Clear();
        double value = call();
        SCOPED_TRACE(name);
        EXPECT_EQ(MathErrorState::Count(), 1);
        EXPECT_EQ(MathErrorState::Text(), MathErrorState::MessageOf(code));
        EXPECT_EQ(value, fallback);
    };
    // The fallback is 0 here, unlike std::pow, which returns 1.
    run(
        "0^0", [] { return OMath::Power(0, 0); }, MATH_ZERO_POWER_ZERO, 0);
    run(
        "0^-1", [] { return OMath::Power(0, -1); }, MATH_OVERFLOW, 0);
    // 1/3 is not a whole number, so the call is refused even though -8 has the real cube root -2.
    run(
        "(-8)^(1/3)", [] { return OMath::Power(-8, 1.0 / 3); }, MATH_POWER_NEGATIVE_BASE, 0);
    run(
        "2^1024.3", [] { return OMath::Power(2, 1024.3); }, MATH_EXP_TOO_BIG, 0);
    // Gamma(172) is 171!, about 1.24e309, and no longer fits in a double. Gamma(171) would still
    // fit.
    run(
        "Gamma(172)", [] { return OMath::Gamma(172); }, MATH_GAMMA_TOO_BIG, OMath::MAX_DOUBLE);
    run(
        "Gamma(0)", [] { return OMath::Gamma(0); }, MATH_GAMMA_INVALID, 0);
    run(
        "Gamma(-2)", [] { return OMath::Gamma(-2); }, MATH_GAMMA_INVALID, 0);
    run(
        "GammaP(0,1)", [] { return OMath::GammaP(0, 1); }, MATH_ARG_BELOW_0, 0);
    run(
        "GammaP(1,0)", [] { return OMath::GammaP(1, 0); }, MATH_ARG_BELOW_0, 0);
    run(
        "ChiSquare(1,0.5)", [] { return OMath::ChiSquare(1, 0.5); }, MATH_ARG_BELOW_1, 0);
    // Outside 0 to 1 the result is that of the nearer end: 1 above, 0 below.
    run(
        "BetaI(1,1,1.5)", [] { return OMath::BetaI(1, 1, 1.5); }, MATH_ARG_ABOVE_1, 1);
    run(
        "BetaI(1,1,-1)", [] { return OMath::BetaI(1, 1, -1); }, MATH_ARG_BELOW_0, 0);
    // The fallback is the root of the absolute value.
    run(
        "Sqrt(-4)", [] { return OMath::Sqrt(-4); }, MATH_SQRT_NEGATIVE, 2);
    run(
        "Ln(-1)", [] { return OMath::Ln(-1); }, MATH_LOG_NEGATIVE, 0);
    // Zero gets a different code from a negative argument here, whereas the calculator's ln(0)
    // reports the same message for both.
    run(
        "Ln(0)", [] { return OMath::Ln(0); }, MATH_UNKNOWN, 0);
    run(
        "Exp(710)", [] { return OMath::Exp(710); }, MATH_EXP_TOO_BIG, 0);
    run(
        "Fmod(5,0)", [] { return OMath::Fmod(5, 0); }, MATH_UNKNOWN, 0);
    MathErrorState::Clear();
    EXPECT_EQ(OMath::Exp(-800), 0);
    EXPECT_EQ(MathErrorState::Count(), 0);
}

TEST(OMathTest, IterationCapsBecomeErrors) {
    // Both calls are chosen to converge too slowly or not at all: with 0.01 degrees of freedom the
    // tail is so heavy that the wanted quantile lies beyond the range of a double. Their return
    // values do not matter here.
    MathErrorState::Clear();
    OMath::GammaP(1e7, 1e7 - 1);
    EXPECT_EQ(MathErrorState::Text(), "iteration overflow");
    // Needed because the first message is kept: without it the second check would pass on the text
    // left by GammaP.
    MathErrorState::Clear();
    OMath::InvStudent((0.9999999999 + 1) / 2, 0.01);
    EXPECT_EQ(MathErrorState::Text(), "iteration overflow");
}

TEST(OMathTest, KeepsOnlyTheFirstMessage) {
    MathErrorState::Clear();
    OMath::Gamma(0);
    OMath::Power(0, 0);
    // The later error raises the count but leaves the text alone, so the message names the error
    // that came first.
    EXPECT_EQ(MathErrorState::Count(), 2);
    EXPECT_EQ(MathErrorState::Text(), "gamma: invalid argument (0,-1,..)");
}

TEST(OMathTest, NormalDeviatesComeInPairsFromTheSeededGenerator) {
    RandomGenerator::Seed(12345);
    double sum = 0;
    double squares = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        double deviate = OMath::RandomGauss();
        sum += deviate;
        squares += deviate * deviate;
    }
    // With 20000 draws the mean has a standard error of about 0.007 and the mean square one of
    // 0.01, so 0.05 leaves at least five standard errors.
    EXPECT_NEAR(sum / count, 0, 0.05);
    EXPECT_NEAR(squares / count, 1, 0.05);
    RandomGenerator::Seed(7);
    double first = OMath::RandomUniform();
    RandomGenerator::Seed(7);
    EXPECT_EQ(OMath::RandomUniform(), first);
}

} // namespace
} // namespace orvela
