/*
 * Computes the calculator's powers, special functions, distributions and normal deviates with
 * plain double arithmetic. Most routines build on the guarded Sqrt, Ln and Exp, so a domain error
 * deep inside a distribution still reaches MathErrorState while a fallback number travels back up.
 * Gamma and GammaLn feed the incomplete gamma and beta integrals; ChiSquare rests on the first,
 * StudentCdf on the second, and InvStudent inverts StudentCdf. The random deviates are the one
 * part that keeps state between calls.
 */
#include "engine/OMath.h"

#include "engine/MathErrorState.h"
#include "engine/RandomGenerator.h"

#include <cfloat>
#include <cmath>

namespace orvela {

namespace {

bool IsZeroOrNegativeInteger(double x) {
    // Catches the poles of Gamma: 0 and -3 match, -2.5 does not.
    return x <= 0 && x == std::floor(x);
}

} // namespace

// [SECTION] Elementary functions with the error mapping

double OMath::Sqrt(double x) {
    if (x < 0) {
        MathErrorState::Report(MATH_SQRT_NEGATIVE);
        return std::sqrt(-x);
    }
    return std::sqrt(x);
}

double OMath::Ln(double x) {
    if (x < 0) {
        MathErrorState::Report(MATH_LOG_NEGATIVE);
        return std::log(-x);
    }
    if (x == 0) {
        MathErrorState::Report(MATH_UNKNOWN);
        return 0;
    }
    return std::log(x);
}

double OMath::Exp(double x) {
    double result = std::exp(x);
    if (std::isinf(result)) {
        MathErrorState::Report(MATH_EXP_TOO_BIG);
        return 0;
    }
    // Results below the smallest normal double are flushed to 0, so callers never see subnormal
    // values from here.
    if (result < DBL_MIN) {
        return 0;
    }
    return result;
}

double OMath::Fmod(double x, double y) {
    if (y == 0 || std::isinf(x)) {
        MathErrorState::Report(MATH_UNKNOWN);
        return 0;
    }
    // std::fmod keeps the sign of the dividend: -7 and 3 give -1.
    return std::fmod(x, y);
}

// [SECTION] Powers

double OMath::Power(double x, double y) {
    if (x == 0) {
        if (y < 0) {
            MathErrorState::Report(MATH_OVERFLOW);
        } else if (y == 0) {
            MathErrorState::Report(MATH_ZERO_POWER_ZERO);
        }
        return 0;
    }
    if (y < 0) {
        // A negative exponent is the reciprocal of the positive power: 2^-3 becomes 1 / 8. A zero
        // from the inner call, whether from underflow or as an error fallback, has no reciprocal
        // and is reported.
        double r = Power(x, -y);
        if (r == 0) {
            MathErrorState::Report(MATH_OVERFLOW);
            return 0;
        }
        return 1 / r;
    }
    // Below this bound, whole and half exponents avoid the logarithm, which is more accurate and
    // lets a negative base take a whole exponent. For 9^2.5, f is 2 and the result is 81 * 3 =
    // 243.
    if (y < 4294967295.0) {
        double f = std::floor(y);
        if (f == y) {
            return IntPower(x, static_cast<std::int64_t>(f));
        }
        if (x > 0 && y == f + 0.5) {
            return IntPower(x, static_cast<std::int64_t>(f)) * Sqrt(x);
        }
    }
    if (x < 0) {
        MathErrorState::Report(MATH_POWER_NEGATIVE_BASE);
        return 0;
    }
    // The base is positive by now, so Ln cannot report a domain error.
    double exponent = y * Ln(x);
    if (exponent > EXP_LIMIT) {
        MathErrorState::Report(MATH_EXP_TOO_BIG);
        return 0;
    }
    return Exp(exponent);
}

double OMath::IntPower(double x, std::int64_t n) {
    if (x == 0) {
        if (n < 0) {
            MathErrorState::Report(MATH_OVERFLOW);
        } else if (n == 0) {
            MathErrorState::Report(MATH_ZERO_POWER_ZERO);
        }
        return 0;
    }
    if (n < 0) {
        double r = IntPower(x, -n);
        if (r == 0) {
            MathErrorState::Report(MATH_OVERFLOW);
            return 0;
        }
        return 1 / r;
    }
    if (n == 0 || x == 1) {
        return 1;
    }
    if (n == 1) {
        return x;
    }
    double result = 1;
    double base = x;
    // Binary exponentiation: each bit of n decides whether the current square is multiplied in.
    // For n = 5 the result takes x, skips x^2 and takes x^4. Leaving before the last squaring
    // keeps an unused square from being computed.
    for (std::int64_t k = n;;) {
        if (k % 2 == 1) {
            result *= base;
        }
        k /= 2;
        if (k == 0) {
            break;
        }
        base *= base;
    }
    return result;
}

// [SECTION] Gamma family

double OMath::StirlingFactor(double x) {
    // The correction series of Stirling's formula in powers of 1/x, accurate only for large x;
    // Gamma uses it above 20 and GammaLn from 20 on.
    return SQRT_2PI *
           (1 + 0.08333333333333333 / x + 0.003472222222222222 / (x * x) -
            0.0026813271604938273 / (x * x * x) - 0.00022947209362139917 / (x * x * x * x));
}

double OMath::Gamma(double x) {
    static constexpr double B[9] = {-0.577215651461727, 0.989054394294743,  -0.907420554366342,
                                    0.980721643364116,  -0.972317704117437, 0.936441151373076,
                                    -0.784101619942913, 0.480417363511896,  -0.15063327716835};
    static constexpr double C[9] = {0.422784325444173,  0.411839808223338,  0.08156649414656,
                                    0.074142870929544,  -0.000892085554054, 0.008911085775467,
                                    -0.007775164157337, -0.004176955990518, -0.004852647793988};
    if (std::isnan(x)) {
        return x;
    }
    if (IsZeroOrNegativeInteger(x)) {
        MathErrorState::Report(MATH_GAMMA_INVALID);
        return 0;
    }
    if (x < 0) {
        // The reflection formula moves a negative argument to 1 - x, which is above 1, so the
        // recursion goes one level deep. For -0.5 the sine is -1 and Gamma(1.5) is about 0.8862,
        // giving about -3.5449.
        double s = std::sin(PI * x);
        if (s == 0) {
            MathErrorState::Report(MATH_GAMMA_INVALID);
            return 0;
        }
        return PI / (s * Gamma(1 - x));
    }
    if (x < 1) {
        // Between 0 and 1 a second form of the reflection uses Gamma(2 - x), whose argument lies
        // between 1 and 2. At 0.5, e is PI / 2 and the result is the square root of PI.
        double e = (1 - x) * PI;
        return e / (std::sin(e) * Gamma(2 - x));
    }
    if (x == 1) {
        return 1;
    }
    if (x > 171) {
        MathErrorState::Report(MATH_GAMMA_TOO_BIG);
        return MAX_DOUBLE;
    }
    if (x > 20) {
        return Exp((x - 0.5) * Ln(x) - x) * StirlingFactor(x);
    }
    // 1 < x <= 20: reduce to [1, 2) by the recurrence, then a polynomial in the
    // fractional part. E.g. x = 6: n = 6, f = 5*4*3*2*1 = 120, g = 0, so 120 exactly.
    int n = static_cast<int>(std::floor(x));
    double f = 1;
    for (int i = 1; i < n; ++i) {
        f *= x - i;
    }
    double g = x - n;
    const double* coefficients = B;
    double t = g;
    // Two polynomials keep t small: B expands around g = 0 and C around g = 1, so either way 1 + t
    // * sum approximates Gamma(1 + g). For x = 2.5, f is 1.5, g is 0.5 and t is -0.5, giving about
    // 1.5 * 0.8862 = 1.3293.
    if (g >= 0.461632144968362) {
        coefficients = C;
        t = g - 1;
    }
    double sum = coefficients[8];
    // Horner's scheme, from the highest coefficient down.
    for (int k = 7; k >= 0; --k) {
        sum = coefficients[k] + t * sum;
    }
    return f * (1 + t * sum);
}

double OMath::GammaLn(double x) {
    // Arguments at or below 0 give 0 without a report.
    if (x <= 0) {
        return 0;
    }
    if (x < 20) {
        return Ln(Gamma(x));
    }
    // Working with logarithms throughout keeps large arguments finite where Gamma itself would
    // overflow.
    return Ln(StirlingFactor(x)) + (x - 0.5) * Ln(x) - x;
}

double OMath::Beta(double a, double b) {
    // Small arguments use the definition directly, as Gamma(a + b) stays far from overflow;
    // Beta(2, 3) is 1 * 2 / 24. Larger ones subtract logarithms before the single Exp.
    if (a <= 20 && b <= 20) {
        return Gamma(a) * Gamma(b) / Gamma(a + b);
    }
    return Exp(GammaLn(a) + GammaLn(b) - GammaLn(a + b));
}

// [SECTION] Error function and incomplete gamma

double OMath::Erf(double x) {
    if (x > 6) {
        return 1;
    }
    if (x < -6) {
        return -1;
    }
    double term = 1;
    double sum = 1;
    double twice_square = 2 * x * x;
    // Each term multiplies the last by 2x^2 / (2k + 1). All terms are positive, so nothing
    // cancels, and with |x| at most 6 they eventually shrink below the limit. For x = 1 they run
    // 1, 2/3, 4/15.
    for (int k = 1; term > 1e-15; ++k) {
        term = term * twice_square / (2 * k + 1);
        sum += term;
    }
    return 2 * sum * x * Exp(-x * x) / SQRT_PI;
}

double OMath::GammaP(double a, double x) {
    constexpr double EPS = 1e-12;
    constexpr double FPMIN = 1e-100;
    constexpr int MAX_ITERATIONS = 1000;
    if (x <= 0 || a <= 0) {
        MathErrorState::Report(MATH_ARG_BELOW_0);
        return 0;
    }
    // The power series converges quickly on this side of a + 1; the continued fraction takes the
    // other side. For a = 1 and x = 1 the sum 1 + 1/2 + 1/6 + ... is e - 1, and the factor 1/e
    // makes it about 0.632.
    if (x < a + 1) {
        double ap = a;
        double del = 1 / a;
        double sum = del;
        for (int n = 1; n <= MAX_ITERATIONS; ++n) {
            ap += 1;
            del = del * x / ap;
            sum += del;
            if (std::fabs(sum) * EPS > std::fabs(del)) {
                return sum * Exp(-x + a * Ln(x) - GammaLn(a));
            }
        }
        MathErrorState::Report(MATH_ITERATION_OVERFLOW);
        return sum * Exp(-x + a * Ln(x) - GammaLn(a));
    }
    // Lentz's method evaluates the continued fraction of the upper tail, hence the subtraction
    // from 1 at the end. Replacing near-zero c and d with FPMIN prevents division by zero. Without
    // convergence the last estimate is still returned, after a report.
    double b = x + 1 - a;
    double c = 1 / FPMIN;
    double d = 1 / b;
    double h = d;
    int i = 1;
    for (; i <= MAX_ITERATIONS; ++i) {
        double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < FPMIN) {
            d = FPMIN;
        }
        c = b + an / c;
        if (std::fabs(c) < FPMIN) {
            c = FPMIN;
        }
        d = 1 / d;
        double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < EPS) {
            break;
        }
    }
    if (i > MAX_ITERATIONS) {
        MathErrorState::Report(MATH_ITERATION_OVERFLOW);
    }
    return 1 - Exp(-x + a * Ln(x) - GammaLn(a)) * h;
}

double OMath::ChiSquare(double x, double n) {
    // Tested before n, so a non-positive x gives 0 silently for any n and never reaches the report
    // in GammaP.
    if (x <= 0) {
        return 0;
    }
    if (n < 1) {
        MathErrorState::Report(MATH_ARG_BELOW_1);
        return 0;
    }
    return GammaP(n / 2, x / 2);
}

// [SECTION] Incomplete beta and Student's t

namespace {

double ClampAwayFromZero(double value, double minimum) {
    return std::fabs(value) < minimum ? minimum : value;
}

} // namespace

double OMath::BetaIFrac(double a, double b, double x) {
    constexpr double EPS = 1e-12;
    constexpr double FPMIN = 1e-30;
    constexpr int MAX_ITERATIONS = 1000;
    double qab = a + b;
    double qap = a + 1;
    double qam = a - 1;
    double c = 1;
    double d = 1 / ClampAwayFromZero(1 - qab * x / qap, FPMIN);
    double h = d;
    // Each pass applies two terms of the fraction, the even one and then the odd one; convergence
    // is judged on the second factor only.
    for (int m = 1; m <= MAX_ITERATIONS; ++m) {
        int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 / ClampAwayFromZero(1 + aa * d, FPMIN);
        c = ClampAwayFromZero(1 + aa / c, FPMIN);
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 / ClampAwayFromZero(1 + aa * d, FPMIN);
        c = ClampAwayFromZero(1 + aa / c, FPMIN);
        double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < EPS) {
            return h;
        }
    }
    MathErrorState::Report(MATH_ITERATION_OVERFLOW);
    return h;
}

double OMath::BetaI(double a, double b, double x) {
    if (x < 0) {
        MathErrorState::Report(MATH_ARG_BELOW_0);
        return 0;
    }
    if (x > 1) {
        MathErrorState::Report(MATH_ARG_ABOVE_1);
        return 1;
    }
    // The ends are answered directly because Ln(x) or Ln(1 - x) would hit the singularity at 0.
    if (x == 0 || x == 1) {
        return x;
    }
    double bt = Exp(GammaLn(a + b) - GammaLn(a) - GammaLn(b) + a * Ln(x) + b * Ln(1 - x));
    // The fraction converges fast only below this point; above it the symmetry I(a, b, x) = 1 -
    // I(b, a, 1 - x) is used. For a = b = 2 and x = 0.9 the limit is 0.5, so the tail at 0.1,
    // 0.028, gives 0.972.
    if (x < (a + 1) / (a + b + 2)) {
        return bt * BetaIFrac(a, b, x) / a;
    }
    return 1 - bt * BetaIFrac(b, a, 1 - x) / b;
}

double OMath::StudentCdf(double t, double n) {
    double f = n / (n + t * t);
    // p is the area of one tail beyond |t|, so a positive t needs the complement. For t = 1 and n
    // = 1, f is 0.5 and p is 0.25, giving 0.75.
    double p = 0.5 * BetaI(n / 2, 0.5, f);
    return t > 0 ? 1 - p : p;
}

double OMath::InvStudent(double q, double n) {
    constexpr int MAX_STEPS = 100;
    q = std::fabs(q);
    double t = 0;
    double diff = q - StudentCdf(0, n);
    double lg = GammaLn((n + 1) * 0.5) - GammaLn(0.5 * n);
    int steps = 0;
    // Newton's method from t = 0: the density is the derivative of StudentCdf, so diff / density
    // is the next step. A q below 0.5 makes diff negative and leads to a negative t. Reaching the
    // step limit reports, and the last t is returned.
    while (std::fabs(diff) > 1e-15 && steps < MAX_STEPS) {
        double density = Exp(lg - ((n + 1) * 0.5) * Ln(1 + t * t / n)) / Sqrt(n * PI);
        t += diff / density;
        diff = q - StudentCdf(t, n);
        ++steps;
    }
    if (steps == MAX_STEPS) {
        MathErrorState::Report(MATH_ITERATION_OVERFLOW);
    }
    return t;
}

// [SECTION] Random numbers

double OMath::RandomUniform() {
    // The cast makes this a floating-point division, so the fraction is kept.
    return RandomGenerator::Next() / static_cast<double>(RandomGenerator::MAXIMUM);
}

namespace {
// Shared by all callers of RandomGauss: every second call returns this value and draws nothing
// from the generator.
double s_cached_deviate = 0;
bool s_cache_full = false;
} // namespace

double OMath::RandomGauss() {
    if (s_cache_full) {
        s_cache_full = false;
        return s_cached_deviate;
    }
    double u = 0;
    double v = 0;
    double s = 0;
    do {
        u = 2 * RandomUniform() - 1;
        v = 2 * RandomUniform() - 1;
        // Only points strictly inside the unit circle are kept, and the centre is refused because
        // the logarithm and the division below need s above 0. With u = v = 0.5, s is 0.5, m about
        // 1.665 and both deviates about 0.833.
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    double m = std::sqrt(-2 * std::log(s) / s);
    s_cached_deviate = u * m;
    s_cache_full = true;
    return v * m;
}

} // namespace orvela
