#pragma once
// The calculator's numeric library: the guarded power operator, the gamma
// family, incomplete gamma and beta, Student and chi-square distributions, the
// error function and normal random numbers. Every routine reports problems to
// MathErrorState and returns a number; nothing throws. Constants and branch
// points are fixed so that results agree to the last digit on every machine.

#include <cstdint>

namespace orvela {

class OMath {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double SQRT_2PI = 2.5066282746310007;
    static constexpr double SQRT_PI = 1.772453850905516;
    static constexpr double LN_10 = 2.302585092994046;
    static constexpr double LN_2 = 0.6931471805599453;
    static constexpr double MAX_DOUBLE = 1.7976931348623157e308;
    static constexpr double EXP_LIMIT = 709.78;

    // Elementary functions with the error mapping of the math channel:
    // a domain error of Sqrt reports 2 and gives the root of the negated argument,
    // of Ln reports 6 and gives the logarithm of the negated argument; Ln(0) is a
    // singularity (code 0, result 0); an overflowing Exp reports 3 and gives 0; an
    // underflowing Exp gives 0 silently; Fmod with a zero divisor or an infinite
    // dividend reports 0 and gives 0.
    static double Sqrt(double x);
    static double Ln(double x);
    static double Exp(double x);
    static double Fmod(double x, double y);

    static double Power(double x, double y);
    static double IntPower(double x, std::int64_t n);
    static double Gamma(double x);
    static double GammaLn(double x);
    static double StirlingFactor(double x);
    static double Beta(double a, double b);
    static double Erf(double x);
    static double GammaP(double a, double x);
    static double ChiSquare(double x, double n);
    static double BetaIFrac(double a, double b, double x);
    static double BetaI(double a, double b, double x);
    static double StudentCdf(double t, double n);
    static double InvStudent(double q, double n);
    // Standard normal deviate by the polar method; keeps the second deviate.
    static double RandomGauss();
    // Uniform in [0, 1], both ends included.
    static double RandomUniform();
};

} // namespace orvela
