/*
 * Provides the built-in functions, mostly thin wrappers around the math libraries, and finds them
 * by argument count and name. The constructor fills one table per count and seals it; the parser
 * then looks a function up once and the tree keeps the entry. Functions that refuse an argument
 * record a code in MathErrorState and return 0, so evaluation goes on and OCalc::Run decides
 * afterwards whether the result is kept.
 */
#include "engine/OFunctionTable.h"

#include "engine/MathErrorState.h"
#include "engine/OMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace orvela {

namespace {

// [SECTION] Helpers

constexpr double TINY_RESULT = 5e-16;
// At this size neighbouring doubles already lie 1 apart, so the argument no longer fixes a useful
// angle.
constexpr double TRIG_LIMIT = 5e15;
constexpr double UINT32_LIMIT = 4294967295.0;

// sin(pi) in doubles is about 1.2e-16 and becomes exactly 0. True results below the threshold
// vanish too, and NaN passes unchanged.
double Flushed(double value) {
    return std::fabs(value) < TINY_RESULT ? 0 : value;
}

double Reported(int code, double fallback) {
    MathErrorState::Report(code);
    return fallback;
}

// Logical functions take the truncated, non-negative, 32-bit parts of their
// arguments; the negativity check runs on both before the range check.
bool LogicalArguments(double x, double y, std::uint32_t& a, std::uint32_t& b) {
    if (x < 0 || y < 0) {
        MathErrorState::Report(MATH_ARG_BELOW_0);
        return false;
    }
    // The limit is tested before truncation, so 4294967295.5 fails. NaN passes the comparisons and
    // needs its own test, since converting it to an unsigned integer is undefined. On failure a
    // and b stay as they were.
    if (x > UINT32_LIMIT || y > UINT32_LIMIT || std::isnan(x) || std::isnan(y)) {
        MathErrorState::Report(MATH_WRONG_LOGICAL);
        return false;
    }
    a = static_cast<std::uint32_t>(x);
    b = static_cast<std::uint32_t>(y);
    return true;
}

// [SECTION] No argument

double Rnd() {
    return OMath::RandomUniform();
}
double Rndg() {
    return OMath::RandomGauss();
}

// [SECTION] One argument

double Sqrt(double x) {
    // NaN isn't below 0, so it passes through here without a report; OCalc::Run reports it if it
    // remains in the result.
    return x < 0 ? Reported(MATH_SQRT_NEGATIVE, 0) : std::sqrt(x);
}
double Sqr(double x) {
    return x * x;
}
double Ln(double x) {
    return x <= 0 ? Reported(MATH_LOG_NEGATIVE, 0) : std::log(x);
}
double Log(double x) {
    return x <= 0 ? Reported(MATH_LOG_NEGATIVE, 0) : std::log(x) / OMath::LN_10;
}
double Log2(double x) {
    return x <= 0 ? Reported(MATH_LOG_NEGATIVE, 0) : std::log(x) / OMath::LN_2;
}
double Exp(double x) {
    return x > OMath::EXP_LIMIT ? Reported(MATH_EXP_TOO_BIG, 0) : OMath::Exp(x);
}

double Sin(double x) {
    return std::fabs(x) > TRIG_LIMIT ? Reported(MATH_SIN_TOO_BIG, 0) : Flushed(std::sin(x));
}
double Cos(double x) {
    return std::fabs(x) > TRIG_LIMIT ? Reported(MATH_COS_TOO_BIG, 0) : Flushed(std::cos(x));
}
double Tg(double x) {
    double cosine = std::cos(x);
    return cosine == 0 ? Reported(MATH_DIVISION_BY_ZERO, 0) : Flushed(std::sin(x) / cosine);
}
double Ctg(double x) {
    double sine = std::sin(x);
    return sine == 0 ? Reported(MATH_DIVISION_BY_ZERO, 0) : Flushed(std::cos(x) / sine);
}
double Asin(double x) {
    if (x > 1) {
        return Reported(MATH_ARG_ABOVE_1, 0);
    }
    return x < -1 ? Reported(MATH_ARG_BELOW_MINUS_1, 0) : std::asin(x);
}
double Acos(double x) {
    if (x > 1) {
        return Reported(MATH_ARG_ABOVE_1, 0);
    }
    return x < -1 ? Reported(MATH_ARG_BELOW_MINUS_1, 0) : std::acos(x);
}
double Atg(double x) {
    return std::atan(x);
}
// Arccotangent with values in (0, pi), continuous through 0.
double Actg(double x) {
    // actg(-1) is pi/2 + pi/4, or 3pi/4, where atan(1/x) would give -pi/4.
    return OMath::PI / 2 - std::atan(x);
}

double Sh(double x) {
    if (x > OMath::EXP_LIMIT) {
        return Reported(MATH_EXP_TOO_BIG, 0);
    }
    return (OMath::Exp(x) - OMath::Exp(-x)) / 2;
}
double Ch(double x) {
    if (x > OMath::EXP_LIMIT) {
        return Reported(MATH_EXP_TOO_BIG, 0);
    }
    return (OMath::Exp(-x) + OMath::Exp(x)) / 2;
}
double Th(double x) {
    // Using exp(-2|x|) keeps the exponent at or below 0, so large arguments of either sign tend to
    // 1 or -1 without overflow. For x = 1, a is 0.1353 and the result 0.8647/1.1353, or 0.7616.
    if (x > 0) {
        double a = OMath::Exp(-2 * x);
        return (1 - a) / (1 + a);
    }
    double a = OMath::Exp(2 * x);
    return (a - 1) / (a + 1);
}
double Cth(double x) {
    double a = x >= 0 ? OMath::Exp(-2 * x) : OMath::Exp(2 * x);
    // True at 0 and for arguments so small that the exponential rounds to 1, where the quotient
    // below would divide by zero.
    if (a == 1) {
        return Reported(MATH_DIVISION_BY_ZERO, 0);
    }
    return x >= 0 ? (1 + a) / (1 - a) : (a + 1) / (a - 1);
}
double Deg(double x) {
    return x * 180 / OMath::PI;
}
double Rad(double x) {
    return x * OMath::PI / 180;
}
double Fact(double x) {
    // The same shift by one as for the factorial mark in OCalc::Evaluate: fact(5) is Gamma(6), or
    // 120.
    return OMath::Gamma(x + 1);
}
double GammaFunction(double x) {
    return OMath::Gamma(x);
}
double GammaLn(double x) {
    return x < 0 ? Reported(MATH_ARG_BELOW_0, 0) : OMath::GammaLn(x);
}
double Erf(double x) {
    return OMath::Erf(x);
}
double Abs(double x) {
    return std::fabs(x);
}
double Sign(double x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}
double Floor(double x) {
    return std::floor(x);
}
double Ceil(double x) {
    return std::ceil(x);
}

// Halves away from zero. Values that fit a signed 32-bit integer go through
// one, as always; larger magnitudes keep their truncated double value instead
// of overflowing the conversion.
double Round(double x) {
    double shifted = x > 0 ? x + 0.5 : x - 0.5;
    // The bounds apply before truncation, so -2147483648.9 still fits and becomes -2147483648.
    // round(2.5) goes through 3.0 to 3 and round(-2.5) through -3.0 to -3; NaN fails both tests
    // and reaches trunc.
    if (shifted > -2147483649.0 && shifted < 2147483648.0) {
        return static_cast<std::int32_t>(shifted);
    }
    return std::trunc(shifted);
}

double OCalcNot(double x) {
    if (x < 0) {
        return Reported(MATH_ARG_BELOW_0, 0);
    }
    if (x > UINT32_LIMIT || std::isnan(x)) {
        return Reported(MATH_WRONG_LOGICAL, 0);
    }
    return static_cast<std::uint32_t>(~static_cast<std::uint32_t>(x));
}

// [SECTION] Two arguments

double Power(double x, double y) {
    return OMath::Power(x, y);
}
double LogBase(double x, double y) {
    if (x <= 0 || y <= 0) {
        return Reported(MATH_LOG_NEGATIVE, 0);
    }
    // x is the value and y the base: log(8,2) is 3. Base 1 has logarithm 0, so it is refused as a
    // division by zero.
    return y == 1 ? Reported(MATH_DIVISION_BY_ZERO, 0) : std::log(x) / std::log(y);
}
double Atg2(double x, double y) {
    // The first argument is the ordinate, as std::atan2 expects: atg2(1,0) is pi/2.
    return std::atan2(x, y);
}
double Beta(double x, double y) {
    return OMath::Beta(x, y);
}
double GammaP(double x, double y) {
    return OMath::GammaP(x, y);
}
double ChiSqr(double x, double y) {
    return OMath::ChiSquare(x, y);
}
double TStudent(double x, double y) {
    // Probabilities outside 0 to 1 are clamped, not reported. The central probability then becomes
    // an upper level: 0.95 turns into 0.975.
    double p = std::clamp(x, 0.0, 1.0);
    return OMath::InvStudent((p + 1) / 2, y);
}
double Mod(double x, double y) {
    return OMath::Fmod(x, y);
}

double OCalcAnd(double x, double y) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    return LogicalArguments(x, y, a, b) ? static_cast<double>(a & b) : 0;
}
double OCalcOr(double x, double y) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    return LogicalArguments(x, y, a, b) ? static_cast<double>(a | b) : 0;
}
double OCalcXor(double x, double y) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    return LogicalArguments(x, y, a, b) ? static_cast<double>(a ^ b) : 0;
}
double OCalcShr(double x, double y) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    if (!LogicalArguments(x, y, a, b)) {
        return 0;
    }
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such counts give 0 directly.
    return b >= 32 ? 0 : static_cast<double>(a >> b);
}
double OCalcShl(double x, double y) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    if (!LogicalArguments(x, y, a, b)) {
        return 0;
    }
    // Bits moved beyond the 32nd are lost: shl(4294967295,1) is 4294967294.
    return b >= 32 ? 0 : static_cast<double>(static_cast<std::uint32_t>(a << b));
}
double Gt(double x, double y) {
    return x > y ? 1 : 0;
}
double Ge(double x, double y) {
    return x >= y ? 1 : 0;
}
double Lt(double x, double y) {
    return x < y ? 1 : 0;
}
double Le(double x, double y) {
    return x <= y ? 1 : 0;
}
double Ne(double x, double y) {
    return x != y ? 1 : 0;
}
double Eq(double x, double y) {
    // Compares exactly, so eq(0.1+0.2,0.3) is 0. With NaN, ne gives 1 and the other five
    // comparisons give 0.
    return x == y ? 1 : 0;
}

// [SECTION] Three arguments

double BetaI(double x, double y, double z) {
    return OMath::BetaI(x, y, z);
}
double If(double x, double y, double z) {
    // OCalc::Evaluate has computed y and z before this call, so assignments in both happen
    // whatever x is. NaN counts as true.
    return x != 0 ? y : z;
}

// Picks the pointer field by the signature. The arity must agree with it, because OCalc::Evaluate
// chooses the field to call by arity alone.
template <typename Pointer> OFunction Entry(int arity, Pointer pointer) {
    OFunction function;
    function.arity = arity;
    if constexpr (std::is_same_v<Pointer, Function0>) {
        function.f0 = pointer;
    } else if constexpr (std::is_same_v<Pointer, Function1>) {
        function.f1 = pointer;
    } else if constexpr (std::is_same_v<Pointer, Function2>) {
        function.f2 = pointer;
    } else {
        function.f3 = pointer;
    }
    return function;
}

} // namespace

double OFunctionTable::Divide(double x, double y) {
    // Serves both div() and the "/" operator, so they treat a zero divisor alike; -0 counts as
    // zero.
    return y == 0 ? Reported(MATH_DIVISION_BY_ZERO, 0) : x / y;
}

OFunctionTable::OFunctionTable() {
    // Each helper ties table index, arity and pointer type together, so a function with the wrong
    // signature doesn't compile.
    auto add0 = [this](std::string_view name, Function0 f) { m_tables[0].Add(name, Entry(0, f)); };
    auto add1 = [this](std::string_view name, Function1 f) { m_tables[1].Add(name, Entry(1, f)); };
    auto add2 = [this](std::string_view name, Function2 f) { m_tables[2].Add(name, Entry(2, f)); };
    auto add3 = [this](std::string_view name, Function3 f) { m_tables[3].Add(name, Entry(3, f)); };

    add0("rnd", Rnd);
    add0("rndg", Rndg);

    add1("sqrt", Sqrt);
    add1("sqr", Sqr);
    add1("ln", Ln);
    add1("log", Log);
    add1("log2", Log2);
    add1("exp", Exp);
    add1("sin", Sin);
    add1("cos", Cos);
    add1("tg", Tg);
    add1("ctg", Ctg);
    add1("asin", Asin);
    add1("acos", Acos);
    add1("atg", Atg);
    add1("actg", Actg);
    add1("sh", Sh);
    add1("ch", Ch);
    add1("th", Th);
    add1("cth", Cth);
    add1("deg", Deg);
    add1("rad", Rad);
    add1("fact", Fact);
    add1("gamma", GammaFunction);
    add1("gammaln", GammaLn);
    add1("erf", Erf);
    add1("abs", Abs);
    add1("sign", Sign);
    add1("floor", Floor);
    add1("ceil", Ceil);
    add1("round", Round);
    add1("not", OCalcNot);

    add2("div", Divide);
    add2("power", Power);
    // Shares its name with the one-argument log; they don't clash because each arity has its own
    // table.
    add2("log", LogBase);
    add2("atg2", Atg2);
    add2("beta", Beta);
    add2("gammap", GammaP);
    add2("chisqr", ChiSqr);
    add2("tstudent", TStudent);
    add2("mod", Mod);
    add2("and", OCalcAnd);
    add2("or", OCalcOr);
    add2("xor", OCalcXor);
    add2("shr", OCalcShr);
    add2("shl", OCalcShl);
    add2("gt", Gt);
    add2("ge", Ge);
    add2("lt", Lt);
    add2("le", Le);
    add2("ne", Ne);
    add2("eq", Eq);

    add3("betai", BetaI);
    add3("if", If);

    for (auto& table : m_tables) {
        table.Seal();
    }
}

OFunction OFunctionTable::FindFunction(int arity, std::string_view name) const {
    // Keeps the index inside the tables. A miss gives a default OFunction, which ParseCall
    // recognises by its negative arity.
    if (arity < 0 || arity > MAX_ARITY) {
        return {};
    }
    const OFunction* found = m_tables[arity].Find(name);
    return found ? *found : OFunction{};
}

std::vector<std::string_view> OFunctionTable::Names() const {
    std::vector<std::string_view> names;
    for (const auto& table : m_tables) {
        for (const auto& entry : table.Entries()) {
            names.push_back(entry.first);
        }
    }
    // std::unique removes only adjacent duplicates, so the sort must come first; the second log is
    // dropped here.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Counts entries, not names: log adds two here but appears once in Names.
int OFunctionTable::Count() const {
    int count = 0;
    for (const auto& table : m_tables) {
        count += static_cast<int>(table.Entries().size());
    }
    return count;
}

} // namespace orvela
