#pragma once
// The process-wide math error state: a count and the first message since the
// count was last cleared. Every numeric routine reports here and returns its
// documented fallback, so an evaluation always runs to its end. Not guarded:
// the program computes on its one user-interface thread.

#include <string_view>

namespace orvela {

// Codes of the math message table; the numbers are part of the contract.
enum MathErrorCode : int {
    MATH_UNKNOWN = 0,
    MATH_DIVISION_BY_ZERO = 1,
    MATH_SQRT_NEGATIVE = 2,
    MATH_EXP_TOO_BIG = 3,
    MATH_POWER_NEGATIVE_BASE = 4,
    MATH_OVERFLOW = 5,
    MATH_LOG_NEGATIVE = 6,
    MATH_SIN_TOO_BIG = 7,
    MATH_COS_TOO_BIG = 8,
    MATH_GAMMA_TOO_BIG = 9,
    MATH_GAMMA_INVALID = 10,
    MATH_ZERO_POWER_ZERO = 11,
    MATH_ITERATION_OVERFLOW = 20,
    MATH_ARG_OUTSIDE_UNIT = 21,
    MATH_ARG_BELOW_0 = 22,
    MATH_ARG_ABOVE_1 = 23,
    MATH_ARG_BELOW_1 = 24,
    MATH_ARG_BELOW_2 = 25,
    MATH_ARG_BELOW_MINUS_1 = 26,
    MATH_WRONG_LOGICAL = 27,
    // A result that is not a number (such as infinity minus infinity).
    MATH_UNDEFINED_RESULT = 28,
};

class MathErrorState {
public:
    // Records an error; only the first since the last Clear keeps its message.
    // Returns the new count.
    static int Report(int code);
    static void Clear();
    static int Count();
    static std::string_view Text();
    // The message of a code; the empty text for codes without one.
    static std::string_view MessageOf(int code);
};

} // namespace orvela
