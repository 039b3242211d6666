#pragma once
// The built-in functions callable from expressions, in four tables by number
// of arguments; one name may exist at several arities ("log"). Filled once at
// construction and never changed. Functions report domain errors to
// MathErrorState and return their documented fallback.

#include "engine/NameTable.h"

#include <string_view>
#include <vector>

namespace orvela {

using Function0 = double (*)();
using Function1 = double (*)(double);
using Function2 = double (*)(double, double);
using Function3 = double (*)(double, double, double);

// One entry of a table: the arity says which member is set.
struct OFunction {
    int arity = -1;
    union {
        Function0 f0;
        Function1 f1;
        Function2 f2;
        Function3 f3;
    };
    OFunction() : f0(nullptr) {}
};

class OFunctionTable {
public:
    static constexpr int MAX_ARITY = 3;

    OFunctionTable();

    // The function of that arity and lower-case name; arity -1 when absent.
    OFunction FindFunction(int arity, std::string_view name) const;

    // Every name of every arity, for syntax colouring; each name once.
    std::vector<std::string_view> Names() const;
    int Count() const;

    // The two guarded operations the "/" and "^" operators share with the tables.
    static double Divide(double x, double y);

private:
    NameTable<OFunction> m_tables[MAX_ARITY + 1];
};

} // namespace orvela
