#include "panels/UnitTables.h"

#include "engine/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace orvela {

namespace {

// Each factor is the number of units in one base unit, to the digits given.

constexpr std::array LENGTH = {
    Unit{"meters", 1},
    Unit{"feet", 3.280839895013},
    Unit{"inches", 39.37007874016},
    Unit{"centimeters", 100},
    Unit{"millimeters", 1000},
    Unit{"miles", 0.00062137119224},
    Unit{"nautical miles", 0.00053995680346},
    Unit{"kilometrs", 0.001},
    Unit{"furlongs", 0.00497096953789867},
    Unit{"yards", 1.093613298338},
    Unit{"fathoms", 0.546806649169},
    Unit{"us stat miles", 0.00062136994949},
    Unit{"rods", 0.198838781516},
    Unit{"chains", 0.04970969538},
    Unit{"survey feet", 3.280833333333},
};

constexpr std::array MASS = {
    Unit{"kilograms", 1},
    Unit{"pounds", 2.204622621849},
    Unit{"ounces", 35.27396194958},
    Unit{"grams", 1000},
    Unit{"milligrams", 1000000},
    Unit{"tons", 0.0011023113109},
    Unit{"long tons", 0.00098420652761},
    Unit{"cweight", 0.022046226218},
    Unit{"long cweight", 0.019684130552},
    Unit{"metric tons", 0.001},
    Unit{"slugs", 0.068521765857},
    Unit{"stones", 0.157473044418},
    Unit{"troy ounces", 32.15074656863},
    Unit{"drams", 564.3833911933},
    Unit{"grains", 15432.35835294},
};

constexpr std::array AREA = {
    Unit{"meters^2", 1},
    Unit{"hectare", 0.0001},
    Unit{"yards^2", 1.195990046301},
    Unit{"feet^2", 10.76391041671},
    Unit{"inches^2", 1550.003100006},
    Unit{"centimeters^2", 10000},
    Unit{"miles^2", 3.8610215854e-07},
    Unit{"acres", 0.00024710538147},
    Unit{"rods^2", 0.039536861035},
    Unit{"kilometers^2", 1e-06},
};

// A cubic yard is 0.764554857984 m^3 exactly, so a cubic metre is
// 1.307950619314 cubic yards (not 1.306830223033, which is 0.09 % short).
constexpr std::array VOLUME = {
    Unit{"meters^3", 1},
    Unit{"gallons", 264.1720523581},
    Unit{"imprl gallons", 219.9692482991},
    Unit{"quarts", 1056.688209433},
    Unit{"pints", 2113.376418865},
    Unit{"liters", 1000},
    Unit{"yards^3", 1.307950619314},
    Unit{"feet^3", 35.31466672149},
    Unit{"inches^3", 61023.74409473},
    Unit{"acre feet", 0.00081071319379},
    Unit{"cups", 4226.75283773},
    Unit{"tablespoons", 67628.04540369},
    Unit{"teaspoons", 202884.1362111},
    Unit{"fluid ounces", 33814.02270184},
    Unit{"milliliters", 1000000},
    Unit{"bushels", 28.3775932584},
    Unit{"pecks", 113.5103730336},
    Unit{"dry gallons", 227.0207460672},
    Unit{"board feet", 423.7760006579},
    Unit{"oil barrels", 6.289810770432},
};

// 0 degrees Celsius is 273.15 K, and so 273.15 * 1.8 = 491.67 degrees Rankine.
constexpr std::array TEMPERATURE = {
    Unit{"Celsius", 1, 0},
    Unit{"Fahrenheit", 1.8, 32},
    Unit{"Kelvin", 1, 273.15},
    Unit{"Rankine", 1.8, 491.67},
};

constexpr std::array CATEGORIES = {
    UnitCategory{"Length", LENGTH},
    UnitCategory{"Mass", MASS},
    UnitCategory{"Area", AREA},
    UnitCategory{"Volume", VOLUME},
    UnitCategory{"Temperature", TEMPERATURE},
};

bool IsDigit(std::string_view text, std::size_t position) {
    return position < text.size() && text[position] >= '0' && text[position] <= '9';
}

// Moves position past a run of digits; the number of digits passed.
std::size_t SkipDigits(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (IsDigit(text, position))
        ++position;
    return position - start;
}

// The length of the decimal number at the start of text (after any sign):
// digits, a point and digits, then "e" or "E", an optional sign and digits.
// 0 when no digit comes before the exponent.
std::size_t DecimalLength(std::string_view text) {
    std::size_t position = 0;
    std::size_t digits = SkipDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        digits += SkipDigits(text, position);
    }
    if (digits == 0)
        return 0;
    // "2e" and "2e+" read as 2: an exponent needs a digit.
    std::size_t exponent = position;
    if (exponent < text.size() && (text[exponent] == 'e' || text[exponent] == 'E')) {
        ++exponent;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (SkipDigits(text, exponent) > 0)
            position = exponent;
    }
    return position;
}

} // namespace

std::span<const UnitCategory> UnitCategories() {
    return CATEGORIES;
}

double Convert(const UnitCategory& category, double value, int source, int target) {
    if (!category.IsUnit(source) || !category.IsUnit(target))
        return value;
    const Unit& from = category.units[static_cast<std::size_t>(source)];
    const Unit& to = category.units[static_cast<std::size_t>(target)];
    const double base = (value - from.offset) / from.factor;
    return base * to.factor + to.offset;
}

double ReadFieldNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0.0;
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::string_view number = text.substr(0, DecimalLength(text));
    if (number.empty())
        return 0.0;
    double value = 0.0;
    // from_chars ignores the locale; it takes neither a sign nor hexadecimal here.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        // Beyond the range of a double: the C conversion gives infinity or 0.
        value = std::strtod(std::string(number).c_str(), nullptr);
    return negative ? -value : value;
}

std::string FieldText(double value, int width) {
    if (std::isnan(value))
        return std::signbit(value) ? "-INF" : "+INF";
    return FormatFieldNumber(value, width, 10);
}

} // namespace orvela
