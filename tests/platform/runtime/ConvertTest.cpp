/*
 * Pins the conversions between Value, numbers and text against tables of edge cases. The expected
 * results are those of ECMAScript's number, string and boolean conversions, except that text is
 * measured in code points.
 */
#include "platform/runtime/Convert.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform::runtime;

namespace {
// NaN is unequal to itself, so results that should be NaN are tested with std::isnan.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(Convert, ToInt32CutsTowardZeroAndWraps) {
    // Out-of-range numbers wrap modulo 2^32: 2147483648 becomes the lowest int32, and 4294967301
    // leaves 5. Text must be a number as a whole, so "12abc" gives 0 and not 12. An array goes
    // through its text, so one holding 7 gives 7.
    struct Case {
        Value in;
        int32_t out;
    } cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {2147483648.0, -2147483648},
        {4294967296.0 + 5, 5},
        {-2147483649.0, 2147483647},
        {NaN, 0},
        {Inf, 0},
        {-Inf, 0},
        {"12", 12},
        {" 12 ", 12},
        {"12abc", 0},
        {"", 0},
        {"0x1F", 31},
        {"-7.5", -7},
        {true, 1},
        {false, 0},
        {Value(), 0},
        {Value::null(), 0},
        {Value::object(), 0},
        {Value::array({Value(7)}), 7},
    };
    for (auto& c : cases) EXPECT_EQ(toInt32(c.in), c.out) << toString(c.in);
    EXPECT_EQ(toUint32(Value(-1)), 4294967295u);
}

TEST(Convert, ToNumberReadsTextStrictly) {
    EXPECT_EQ(toNumber(Value("1e3")), 1000);
    EXPECT_EQ(toNumber(Value("  -0.5\n")), -0.5);
    EXPECT_EQ(toNumber(Value("")), 0);
    EXPECT_EQ(toNumber(Value("Infinity")), Inf);
    EXPECT_EQ(toNumber(Value("-Infinity")), -Inf);
    // "inf" and "nan" are spellings that strtod accepts, so a plain call to it would not pass;
    // only "Infinity" counts as text for an infinite number.
    for (const char* s : {"abc", "1,5", "inf", "nan", "1e", "--1", "0x", "1 2"})
        EXPECT_TRUE(std::isnan(toNumber(Value(s)))) << s;
    EXPECT_TRUE(std::isnan(toNumber(Value())));
    EXPECT_EQ(toNumber(Value::null()), 0);
    EXPECT_EQ(toNumber(Value(true)), 1);
}

TEST(Convert, NumbersPrintInShortestExactForm) {
    // The exponent form starts at 1e21 and below 0.000001, so 1e20 is written out in full. The sum
    // 0.1 + 0.2 needs 17 digits to read back as the same double.
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {123456789012, "123456789012"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {NaN, "NaN"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
        {2.5, "2.5"},
        {-1234.5678, "-1234.5678"},
    };
    for (auto& c : cases) EXPECT_EQ(numberToString(c.in), c.out);
    // Includes the smallest and the largest positive double.
    for (double d : {0.1, 1.0 / 3, 5e-324, 1.7976931348623157e308, 123.456e10})
        EXPECT_EQ(stringToNumber(numberToString(d)), d);
}

TEST(Convert, TextAndTruth) {
    EXPECT_EQ(toString(Value()), "undefined");
    EXPECT_EQ(toString(Value::null()), "null");
    EXPECT_EQ(toString(Value(true)), "true");
    // A null element prints as empty text, though null alone prints as "null".
    EXPECT_EQ(toString(Value::array({Value(1), Value("a"), Value::null()})), "1,a,");
    EXPECT_EQ(toString(Value::object()), "[object Object]");

    // Only empty text is false, so "false" and "0" are true, and so are an empty array and an
    // empty object.
    struct Case {
        Value in;
        bool out;
    } cases[] = {{Value(), false},
                 {Value::null(), false},
                 {false, false},
                 {0, false},
                 {NaN, false},
                 {"", false},
                 {"false", true},
                 {"0", true},
                 {-1, true},
                 {Value::array(), true},
                 {Value::object(), true}};
    for (auto& c : cases) EXPECT_EQ(toBoolean(c.in), c.out) << toString(c.in);
}

TEST(Convert, CodePoints) {
    // Four characters of three bytes and two of one: 14 bytes, but 6 code points.
    std::string s = "背包已满ab";
    EXPECT_EQ(utf8Length(s), 6u);
    EXPECT_EQ(utf8Substr(s, 1, 2), "包已");
    // With no count the rest of the text is taken, and a start past the end gives empty text.
    EXPECT_EQ(utf8Substr(s, 4), "ab");
    EXPECT_EQ(utf8Substr(s, 10), "");
    EXPECT_EQ(utf8Encode(utf8Decode(s)), s);
    EXPECT_EQ(Value(s).get("length").asNumber(), 6);
}
