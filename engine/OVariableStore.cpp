/*
 * Binds fixed lists of names to storage inside the object, so that a lookup gives a direct pointer
 * to a value. The constructor fills both tables and then seals them; afterwards the finders only
 * read them. Variables come back writable and constants as pointers to const.
 */
#include "engine/OVariableStore.h"

namespace orvela {

namespace {

// The position here is also the index into m_variables. Too few names would still compile and
// leave empty ones at the end, so VARIABLE_COUNT must change with the list.
constexpr std::array<std::string_view, OVariableStore::VARIABLE_COUNT> VARIABLE_NAMES = {
    "x",      "y",      "z",      "t",    "a",        "b",    "c",      "d",         "v",
    "num",    "sum",    "min",    "max",  "range",    "mean", "sigma",  "deviation", "dev",
    "lquart", "median", "uquart", "mode", "skewness", "skew", "excess", "p1",        "p2",
    "p3",     "p4",     "p5",     "p6",   "p7",       "p8",   "p9",     "p10"};

constexpr std::array<std::string_view, OVariableStore::CONSTANT_COUNT> CONSTANT_NAMES = {"pi", "e",
                                                                                         "g"};
// Paired by index with CONSTANT_NAMES, so both must keep the same order.
constexpr std::array<double, OVariableStore::CONSTANT_COUNT> CONSTANT_VALUES = {
    3.141592653589793, 2.718281828459045, 0.5772156649015329};

} // namespace

OVariableStore::OVariableStore() : m_constants(CONSTANT_VALUES) {
    for (int i = 0; i < VARIABLE_COUNT; ++i) {
        // The table stores addresses of this object's own array elements, which is why the class
        // cannot be copied.
        m_variable_table.Add(VARIABLE_NAMES[i], &m_variables[i]);
    }
    for (int i = 0; i < CONSTANT_COUNT; ++i) {
        m_constant_table.Add(CONSTANT_NAMES[i], &m_constants[i]);
    }
    m_variable_table.Seal();
    m_constant_table.Seal();
}

double* OVariableStore::FindVariable(std::string_view name) {
    double* const* found = m_variable_table.Find(name);
    // Find gives a pointer to the stored pointer, so it is tested before being followed.
    return found ? *found : nullptr;
}

const double* OVariableStore::FindConstant(std::string_view name) const {
    const double* const* found = m_constant_table.Find(name);
    return found ? *found : nullptr;
}

const std::array<std::string_view, OVariableStore::VARIABLE_COUNT>&
OVariableStore::VariableNames() {
    return VARIABLE_NAMES;
}

const std::array<std::string_view, OVariableStore::CONSTANT_COUNT>&
OVariableStore::ConstantNames() {
    return CONSTANT_NAMES;
}

} // namespace orvela
