#pragma once
// The units of the conversion panel: five categories, each a table of units
// defined against the category's first unit (its base unit), and the
// conversion between two units of one category. Also how the panel reads a
// field's text as a number and writes a value into a field. Plain data and
// functions: the window only shows them.

#include <span>
#include <string>
#include <string_view>

namespace orvela {

// A value b in the base unit is b * factor + offset in this unit.
struct Unit {
    std::string_view name;
    double factor = 1.0;
    double offset = 0.0;
};

struct UnitCategory {
    std::string_view name;
    std::span<const Unit> units;

    int Count() const { return static_cast<int>(units.size()); }
    bool IsUnit(int index) const { return index >= 0 && index < Count(); }
};

// "Length", "Mass", "Area", "Volume" and "Temperature", in this order; the
// units of each in the order of its table (the panel's menus show that order).
std::span<const UnitCategory> UnitCategories();

// The value given in unit `source` expressed in unit `target`, through the
// base unit: b = (value - offset(source)) / factor(source), then
// b * factor(target) + offset(target). E.g. Temperature, 100 from Celsius (0)
// to Fahrenheit (1) is 212. An index outside the category gives the value back.
double Convert(const UnitCategory& category, double value, int source, int target);

// A field's text as a decimal number: blanks, an optional sign, digits with
// an optional point, an optional exponent; the longest such start counts and
// the rest is ignored ("12 m" is 12). Text that starts otherwise reads as 0,
// so "nan", "inf" and "abc" are 0, and "0x1A" is its leading 0. A number past
// the range of a double reads as an infinity of its sign ("1e999").
double ReadFieldNumber(std::string_view text);

// The value as a field of `width` characters shows it (base 10, exponent
// written with "e", e.g. "1e+20"). Every value that is not finite shows as
// the overflow text "+INF" or "-INF" (a NaN by its sign bit), never as "NaN".
std::string FieldText(double value, int width);

} // namespace orvela
