// The conversion panel's units against the exact definitions of the units:
// every unit in its place and with its name, worth what its definition says
// to the digits its table gives, both ways and back; temperatures with their
// offsets; the examples as the panel's fields show them; a field's text read
// as a decimal number only; values that are not finite shown as overflow.

#include "panels/UnitTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace orvela {
namespace {

// The enumerators serve as indexes into UnitCategories() and into the counters of the order test,
// so their order must be that of the table's categories.
enum CategoryIndex { LENGTH, MASS, AREA, VOLUME, TEMPERATURE };

// Exact definitions, in the base units (metre, kilogram).
constexpr double INCH = 0.0254;
// The lengths below are all built up from the inch, so an error in one definition shows in several
// rows at once.
constexpr double FOOT = 12 * INCH;
constexpr double YARD = 3 * FOOT;
constexpr double MILE = 1760 * YARD;
constexpr double ROD = 16.5 * FOOT;
// This is about two parts in a million longer than FOOT. The rows for survey feet and us stat
// miles need it, since their tolerances of 5e-13 and 5e-11 are far too tight for the ordinary foot
// to pass.
constexpr double SURVEY_FOOT = 1200.0 / 3937.0;
constexpr double POUND = 0.45359237;
// Needed for the slug, the mass that one pound of force accelerates by one foot per second
// squared: 0.45359237 * 9.80665 / 0.3048, or about 14.594 kilograms.
constexpr double STANDARD_GRAVITY = 9.80665;
constexpr double US_GALLON = 3.785411784e-3;
constexpr double IMPERIAL_GALLON = 4.54609e-3;
constexpr double US_BUSHEL = 2150.42 * INCH * INCH * INCH;
constexpr double ACRE = 4840 * YARD * YARD;

// One expected unit. The position of a row among the rows of its category is also the unit's
// expected index, so rows can't be reordered freely.
struct UnitRow {
    CategoryIndex category;
    const char* name;
    // What one unit is worth in the category's base unit.
    double base_per_unit;
    // The significant digits to which the table gives the factor: it must be
    // the definition rounded to them, so within 5e-digits relative.
    int digits;
};

// Every unit in table order; the base units lead their categories.
const std::vector<UnitRow> UNIT_ROWS = {
    {LENGTH, "meters", 1, 16},
    {LENGTH, "feet", FOOT, 13},
    {LENGTH, "inches", INCH, 13},
    {LENGTH, "centimeters", 0.01, 16},
    {LENGTH, "millimeters", 0.001, 16},
    {LENGTH, "miles", MILE, 11},
    {LENGTH, "nautical miles", 1852, 11},
    {LENGTH, "kilometrs", 1000, 16},
    {LENGTH, "furlongs", 220 * YARD, 15},
    {LENGTH, "yards", YARD, 13},
    {LENGTH, "fathoms", 6 * FOOT, 12},
    {LENGTH, "us stat miles", 5280 * SURVEY_FOOT, 11},
    {LENGTH, "rods", ROD, 12},
    {LENGTH, "chains", 4 * ROD, 10},
    {LENGTH, "survey feet", SURVEY_FOOT, 13},
    {MASS, "kilograms", 1, 16},
    {MASS, "pounds", POUND, 13},
    {MASS, "ounces", POUND / 16, 13},
    {MASS, "grams", 0.001, 16},
    {MASS, "milligrams", 1e-6, 16},
    {MASS, "tons", 2000 * POUND, 11},
    {MASS, "long tons", 2240 * POUND, 11},
    {MASS, "cweight", 100 * POUND, 11},
    {MASS, "long cweight", 112 * POUND, 11},
    {MASS, "metric tons", 1000, 16},
    {MASS, "slugs", POUND* STANDARD_GRAVITY / FOOT, 11},
    {MASS, "stones", 14 * POUND, 12},
    {MASS, "troy ounces", 0.0311034768, 13},
    {MASS, "drams", POUND / 256, 13},
    {MASS, "grains", POUND / 7000, 13},
    {AREA, "meters^2", 1, 16},
    {AREA, "hectare", 10000, 16},
    {AREA, "yards^2", YARD* YARD, 13},
    {AREA, "feet^2", FOOT* FOOT, 13},
    {AREA, "inches^2", INCH* INCH, 13},
    {AREA, "centimeters^2", 1e-4, 16},
    {AREA, "miles^2", MILE* MILE, 11},
    {AREA, "acres", ACRE, 11},
    {AREA, "rods^2", ROD* ROD, 11},
    {AREA, "kilometers^2", 1e6, 16},
    {VOLUME, "meters^3", 1, 16},
    {VOLUME, "gallons", US_GALLON, 13},
    {VOLUME, "imprl gallons", IMPERIAL_GALLON, 13},
    {VOLUME, "quarts", US_GALLON / 4, 13},
    {VOLUME, "pints", US_GALLON / 8, 13},
    {VOLUME, "liters", 0.001, 16},
    {VOLUME, "yards^3", YARD* YARD* YARD, 13},
    {VOLUME, "feet^3", FOOT* FOOT* FOOT, 13},
    {VOLUME, "inches^3", INCH* INCH* INCH, 13},
    {VOLUME, "acre feet", ACRE* FOOT, 11},
    {VOLUME, "cups", US_GALLON / 16, 12},
    {VOLUME, "tablespoons", US_GALLON / 256, 13},
    {VOLUME, "teaspoons", US_GALLON / 768, 13},
    {VOLUME, "fluid ounces", US_GALLON / 128, 13},
    {VOLUME, "milliliters", 1e-6, 16},
    {VOLUME, "bushels", US_BUSHEL, 12},
    {VOLUME, "pecks", US_BUSHEL / 4, 13},
    {VOLUME, "dry gallons", US_BUSHEL / 8, 13},
    {VOLUME, "board feet", 144 * INCH* INCH* INCH, 13},
    {VOLUME, "oil barrels", 42 * US_GALLON, 13},
};

const UnitCategory& Category(CategoryIndex index) {
    return UnitCategories()[static_cast<std::size_t>(index)];
}

// The expected value is the divisor and must not be zero, which holds for the unit worths and
// their reciprocals.
double RelativeError(double actual, double expected) {
    return std::fabs(actual - expected) / std::fabs(expected);
}

TEST(UnitTablesTest, CategoriesAndUnitsStandInTheirOrderWithTheirNames) {
    const std::vector<std::string_view> categories = {"Length", "Mass", "Area", "Volume",
                                                      "Temperature"};
    ASSERT_EQ(UnitCategories().size(), categories.size());
    for (std::size_t index = 0; index < categories.size(); ++index)
        EXPECT_EQ(UnitCategories()[index].name, categories[index]);

    // One counter for each category, holding the index at which its next row must stand. After the
    // loop it holds the number of rows seen.
    std::vector<int> next(categories.size(), 0);
    for (const UnitRow& row : UNIT_ROWS) {
        SCOPED_TRACE(row.name);
        const UnitCategory& category = Category(row.category);
        const int index = next[row.category]++;
        // Stops the test when the table has fewer units than the rows, before the index is used on
        // it.
        ASSERT_TRUE(category.IsUnit(index));
        EXPECT_EQ(category.units[static_cast<std::size_t>(index)].name, row.name);
        // Units outside the temperatures convert by a factor alone; an offset would make zero of
        // one unit something other than zero of another.
        EXPECT_EQ(category.units[static_cast<std::size_t>(index)].offset, 0.0);
    }
    // The loop above checks only units that have a row. Comparing the counts also catches a unit
    // added to the table without one.
    for (CategoryIndex index : {LENGTH, MASS, AREA, VOLUME})
        EXPECT_EQ(Category(index).Count(), next[index]) << Category(index).name;
    ASSERT_EQ(Category(TEMPERATURE).Count(), 4);
    const char* temperatures[] = {"Celsius", "Fahrenheit", "Kelvin", "Rankine"};
    for (std::size_t index = 0; index < 4; ++index)
        EXPECT_EQ(Category(TEMPERATURE).units[index].name, temperatures[index]);
}

// One unit into the base unit and the base unit into each unit, against the
// definitions; the worst row is reported.
TEST(UnitTablesTest, EveryUnitIsWorthItsDefinitionBothWays) {
    for (const UnitRow& row : UNIT_ROWS) {
        SCOPED_TRACE(row.name);
        const UnitCategory& category = Category(row.category);
        int index = 0;
        // The unit is looked up by name, so a misplaced unit fails the order test and not this
        // one. The string_view makes this a comparison of characters, and a name that isn't found
        // leaves the index one past the end for the assertion to catch.
        while (category.IsUnit(index) &&
               category.units[static_cast<std::size_t>(index)].name != std::string_view(row.name))
            ++index;
        ASSERT_TRUE(category.IsUnit(index));
        // Rounding to d significant digits moves a number by at most half a unit in the last
        // digit, which is relatively largest when the number begins with 1: 5 * 10^-d. Thirteen
        // digits allow 5e-13, eleven allow 5e-11, and sixteen leave room for little more than the
        // rounding of doubles.
        const double tolerance = 5 * std::pow(10.0, -row.digits);
        EXPECT_LE(RelativeError(Convert(category, 1, index, 0), row.base_per_unit), tolerance);
        // Index 0 is the base unit, so this takes the path from base to unit, where the worth
        // becomes a divisor.
        EXPECT_LE(RelativeError(Convert(category, 1, 0, index), 1 / row.base_per_unit), tolerance);
        // A factor of 13 digits or more is good to 1e-12.
        if (row.digits >= 13) {
            EXPECT_LE(RelativeError(Convert(category, 1, index, 0), row.base_per_unit), 1e-12);
        }
    }
}

// The error is measured against the largest magnitude on the way: the value,
// its conversion and the offsets, through which a temperature passes.
TEST(UnitTablesTest, EveryPairOfUnitsConvertsThereAndBack) {
    // Only the worst pair is kept, so a failure gives one message naming it and not one for each
    // of the many combinations.
    double worst = 0;
    std::string worst_case;
    for (const UnitCategory& category : UnitCategories()) {
        for (int source = 0; source < category.Count(); ++source) {
            for (int target = 0; target < category.Count(); ++target) {
                const double offsets =
                    std::max(std::fabs(category.units[static_cast<std::size_t>(source)].offset),
                             std::fabs(category.units[static_cast<std::size_t>(target)].offset));
                // The values cover both signs and very different magnitudes. None is zero, so the
                // scale below can't be zero either.
                for (double value : {1.0, -273.15, 123.456, 2.5e-7, 9.87e12}) {
                    const double there = Convert(category, value, source, target);
                    const double back = Convert(category, there, target, source);
                    // Take 2.5e-7 degrees Celsius: in Kelvin it is about 273.15, where
                    // neighbouring doubles lie some 5.7e-14 apart. The digits lost there are about
                    // 2e-7 of the original value, yet only 2e-16 of 273.15. Measured against the
                    // value alone, a correct conversion would fail.
                    const double scale = std::max({std::fabs(value), std::fabs(there), offsets});
                    if (std::fabs(back - value) / scale > worst) {
                        worst = std::fabs(back - value) / scale;
                        worst_case = std::string(category.name) + " " + std::to_string(source) +
                                     " to " + std::to_string(target);
                    }
                }
            }
        }
    }
    // About 45 times the spacing of doubles at 1, which leaves room for the few roundings of two
    // conversions.
    EXPECT_LE(worst, 1e-14) << worst_case;
}

TEST(UnitTablesTest, TemperaturesFollowTheirScalesWithOffsets) {
    const UnitCategory& temperature = Category(TEMPERATURE);
    for (double celsius : {-273.15, -40.0, 0.0, 37.0, 100.0, 1234.5}) {
        SCOPED_TRACE(celsius);
        // The expected readings all come from the Celsius value by the definitions of the scales,
        // independently of the table. At -40 the first two agree: -72 + 32 = -40. At -273.15
        // Kelvin and Rankine are both zero.
        const double fahrenheit = celsius * 9 / 5 + 32;
        const double kelvin = celsius + 273.15;
        const double rankine = kelvin * 9 / 5;
        const double expected[] = {celsius, fahrenheit, kelvin, rankine};
        // Each reading is converted to each scale, its own included. The tolerance is relative for
        // large results but stays at 1e-12 below 1, because absolute zero reached from Fahrenheit
        // may leave a small remainder that no relative bound around zero would accept.
        for (int source = 0; source < 4; ++source)
            for (int target = 0; target < 4; ++target)
                EXPECT_NEAR(Convert(temperature, expected[source], source, target),
                            expected[target], 1e-12 * std::max(1.0, std::fabs(expected[target])))
                    << temperature.units[static_cast<std::size_t>(source)].name << " to "
                    << temperature.units[static_cast<std::size_t>(target)].name;
    }
}

// The examples as a field of 10 characters shows them.
TEST(UnitTablesTest, ExamplesShowAsTheFieldsShowThem) {
    // Source and target are positions in the category's table, so a unit inserted before them
    // changes what a case converts.
    struct Case {
        CategoryIndex category;
        int source;
        int target;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {LENGTH, 0, 1, 1, "3.2808399"},
        {LENGTH, 1, 0, 1, "0.3048"},
        {LENGTH, 0, 4, 1e17, "1e+20"},
        {LENGTH, 5, 1, 1, "5280"},
        {LENGTH, 6, 0, 1, "1852"},
        {MASS, 0, 1, 1, "2.20462262"},
        {MASS, 1, 2, 1, "16"},
        {MASS, 11, 1, 1, "14"},
        {AREA, 7, 3, 1, "43560"},
        {VOLUME, 1, 8, 1, "231"},
        {VOLUME, 6, 7, 1, "27"},
        {VOLUME, 0, 6, 1, "1.30795062"},
        {VOLUME, 16, 17, 1, "2"},
        {TEMPERATURE, 0, 1, 100, "212"},
        {TEMPERATURE, 1, 0, 98.6, "37"},
        {TEMPERATURE, 0, 2, 0, "273.15"},
        {TEMPERATURE, 0, 3, 0, "491.67"},
        {TEMPERATURE, 0, 1, -40, "-40"},
        {TEMPERATURE, 2, 1, 0, "-459.67"},
        {TEMPERATURE, 3, 2, 0, "0"},
    };
    for (const Case& c : cases) {
        const UnitCategory& category = Category(c.category);
        SCOPED_TRACE(std::string(category.units[static_cast<std::size_t>(c.source)].name) + " to " +
                     std::string(category.units[static_cast<std::size_t>(c.target)].name));
        // The width limits the characters, not the decimals, and trailing zeros go. One meter is
        // 3.280839895 feet; eight decimals fill the field as 3.28083990, shown as 3.2808399. 1e20
        // would need 21 plain digits and takes the exponent form. The rounding also hides binary
        // remainders, so 98.6 Fahrenheit shows as exactly 37.
        EXPECT_EQ(FieldText(Convert(category, c.value, c.source, c.target), 10), c.shown);
    }
}

// There are four temperatures, so 4 is the first index past the end, and -1 lies before the start.
// An invalid source or target returns the value unchanged, not zero or an error.
TEST(UnitTablesTest, UnitsOutsideTheCategoryLeaveTheValue) {
    EXPECT_EQ(Convert(Category(TEMPERATURE), 12.5, 0, 4), 12.5);
    EXPECT_EQ(Convert(Category(LENGTH), 12.5, -1, 1), 12.5);
}

// Reading stops at the first character that can't continue a decimal number and keeps what came
// before: "1,5" gives 1, and "2e+" gives 2 because its exponent has no digits. The standard strtod
// would also accept "0x1A" as 26, as well as "nan" and "inf", so those spellings have to be kept
// from it. Numbers too large become an infinity with their sign, and those too small become 0.
TEST(UnitTablesTest, FieldTextReadsAsADecimalNumberOnly) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},
        {"12.5", 12.5},
        {"  -3", -3},
        {"+4", 4},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {".5", 0.5},
        {"5.", 5},
        {"2e", 2},
        {"2e+", 2},
        {"12 m", 12},
        {"1,5", 1},
        {"3.2808399", 3.2808399},
        {"1e+20", 1e20},
        // Not decimal numbers: 0, or the leading decimal part.
        {".", 0},
        {"-", 0},
        {"e5", 0},
        {"abc", 0},
        {"nan", 0},
        {"-NaN", 0},
        {"inf", 0},
        {"+INF", 0},
        {"Infinity", 0},
        {"0x1A", 0},
        {"0x1p4", 0},
        {"-0X10", 0},
        // Past the range of a double.
        {"1e999", infinity},
        {"-1e999", -infinity},
        {"1e-999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // Equal infinities compare equal, while a NaN would fail in any row. A negative zero
        // passes as 0, so the sign of a zero result isn't fixed here.
        EXPECT_EQ(ReadFieldNumber(c.text), c.value);
    }
}

// A NaN also shows as overflow, with its sign taken from the sign bit, since comparing a NaN with
// zero is false for both signs. In the conversion case 1e306 meters are 1e309 millimeters, beyond
// the largest double of about 1.8e308.
TEST(UnitTablesTest, ValuesThatAreNotFiniteShowAsOverflow) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FieldText(infinity, 10), "+INF");
    EXPECT_EQ(FieldText(-infinity, 10), "-INF");
    EXPECT_EQ(FieldText(nan, 10), "+INF");
    EXPECT_EQ(FieldText(-nan, 10), "-INF");
    // A finite value that overflows on the way.
    EXPECT_EQ(FieldText(Convert(Category(LENGTH), 1e306, 0, 4), 10), "+INF");
    // Follows a field's text all the way: it reads as minus infinity, stays so through the factor
    // and is shown with its sign.
    EXPECT_EQ(FieldText(Convert(Category(LENGTH), ReadFieldNumber("-1e999"), 0, 1), 10), "-INF");
    // Fifteen characters: the zero, the point and thirteen digits.
    EXPECT_EQ(FieldText(1.0 / 3.0, 15), "0.3333333333333");
}

} // namespace
} // namespace orvela
