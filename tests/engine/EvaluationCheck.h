#pragma once
// Table-driven checks of expression evaluation: one row gives the text and
// either the expected value (with a relative tolerance, 0 for exact) or the
// expected compile or math message.

#include "engine/OCalc.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace orvela::testing {

struct EvaluationCase {
    const char* expression;
    double value;
    const char* error = nullptr;
    double tolerance = 0;
};

inline EvaluationCase Error(const char* expression, const char* message) {
    return {expression, 0, message};
}

inline EvaluationCase About(const char* expression, double value, double tolerance = 1e-10) {
    return {expression, value, nullptr, tolerance};
}

// The error text of evaluating the expression, or "" when it gave a value.
inline std::string Evaluate(OCalc& calc, const char* expression, double& value) {
    value = 0;
    if (calc.Compile(expression) != 0) {
        return std::string(calc.CompileErrorText());
    }
    value = calc.Run();
    return OCalc::MathErrorCount() != 0 ? std::string(OCalc::MathErrorText()) : std::string();
}

inline void Check(OCalc& calc, const EvaluationCase& row) {
    SCOPED_TRACE(std::string("expression '") + row.expression + "'");
    double value = 0;
    std::string error = Evaluate(calc, row.expression, value);
    if (row.error != nullptr) {
        EXPECT_EQ(error, row.error);
        return;
    }
    ASSERT_EQ(error, "");
    if (row.tolerance == 0) {
        EXPECT_EQ(value, row.value);
    } else {
        EXPECT_NEAR(value, row.value, std::fabs(row.value) * row.tolerance + 1e-300);
    }
}

inline void CheckAll(OCalc& calc, std::initializer_list<EvaluationCase> rows) {
    for (const auto& row : rows) {
        Check(calc, row);
    }
}

} // namespace orvela::testing
