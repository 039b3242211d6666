#pragma once
// The calculator's fixed set of variables (writable by assignment) and
// constants (read only). The set never grows or shrinks; values live here as
// long as the evaluator. Persistence across runs belongs to the main window.

#include "engine/NameTable.h"

#include <array>
#include <string_view>

namespace orvela {

class OVariableStore {
public:
    static constexpr int VARIABLE_COUNT = 35;
    static constexpr int CONSTANT_COUNT = 3;

    OVariableStore();
    OVariableStore(const OVariableStore&) = delete;
    OVariableStore& operator=(const OVariableStore&) = delete;

    // The variable's storage, or nullptr when no variable has that name.
    double* FindVariable(std::string_view name);
    // The constant's storage, or nullptr when no constant has that name.
    const double* FindConstant(std::string_view name) const;

    // The variable names in their documented order (x, y, z, ... p10).
    static const std::array<std::string_view, VARIABLE_COUNT>& VariableNames();
    static const std::array<std::string_view, CONSTANT_COUNT>& ConstantNames();

private:
    std::array<double, VARIABLE_COUNT> m_variables{};
    std::array<double, CONSTANT_COUNT> m_constants{};
    NameTable<double*> m_variable_table;
    NameTable<const double*> m_constant_table;
};

} // namespace orvela
