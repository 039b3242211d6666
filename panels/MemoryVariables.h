#pragma once
// The variables that the memory panel shows, in the order of its rows. The
// main window's "Clear All" zeroes the same ones.

#include <array>
#include <string_view>

namespace orvela {

inline constexpr std::array<std::string_view, 8> MEMORY_VARIABLES = {"a", "x", "b", "y",
                                                                     "c", "z", "d", "t"};

} // namespace orvela
