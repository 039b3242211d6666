/*
 * Keeps one error count and one message for the whole process. A report stores the text of its
 * code only while the count is zero, then raises the count.
 */
#include "engine/MathErrorState.h"

#include <array>

namespace orvela {

namespace {

// The index is the error code, so the empty entries 12 to 19 must stay to keep code 20 at
// "iteration overflow".
constexpr std::array<std::string_view, 29> MATH_MESSAGES = {
    "unknown error",
    "division by zero",
    "sqrt: negative argument",
    "exp: argument too big (>709.78)",
    "x^y: y must be integer for negative x",
    "overflow",
    "log: negative argument",
    "sin: argument too big (arg>5e15)",
    "cos: argument too big (arg>5e15)",
    "gamma: argument too big (arg>171)",
    "gamma: invalid argument (0,-1,..)",
    "indeterminate expression: 0^0",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "iteration overflow",
    "arg<-1.0 or arg>1.0",
    "arg<0",
    "arg>1",
    "arg<1",
    "arg<2",
    "arg<-1",
    "wrong logical argument",
    "undefined result (not a number)",
};

int s_count = 0;
std::string_view s_text;

} // namespace

int MathErrorState::Report(int code) {
    if (s_count == 0) {
        s_text = MessageOf(code);
    }
    return ++s_count;
}

// The text stays as it was, so it describes a current error only while the count is above zero.
void MathErrorState::Clear() {
    s_count = 0;
}

int MathErrorState::Count() {
    return s_count;
}

std::string_view MathErrorState::Text() {
    return s_text;
}

std::string_view MathErrorState::MessageOf(int code) {
    // Codes such as -1 or 29 fall back to "unknown error" instead of reading outside the table.
    if (code < 0 || code >= static_cast<int>(MATH_MESSAGES.size())) {
        return MATH_MESSAGES[MATH_UNKNOWN];
    }
    return MATH_MESSAGES[code];
}

} // namespace orvela
