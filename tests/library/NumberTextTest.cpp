/*
 * Checks the conversions between numbers and text in both directions: general text, masks, the
 * parsers, and the rounding to whole numbers, singles and Booleans. Tables of named cases pin down
 * the edges by hand, with RaisedNumber turning a raised error into a number that can be compared.
 * Many sampled doubles are then written, read back and compared with RoundedTo15, which rounds by
 * a different route than the code under test. The locale separators are shared state: a test that
 * changes them has to put the point and comma back, because the other tests expect those.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Error.h"
#include "NumberText.h"

namespace {

using halvo::CBool;
using halvo::CDbl;
using halvo::CInt;
using halvo::CLng;
using halvo::CSng;
using halvo::CStr;
using halvo::Format;
using halvo::GeneralText;
using halvo::GeneralTextSingle;
using halvo::Str;
using halvo::StrNoLeadingZero;
using halvo::Val;

// Google Test takes these names as part of the test names, so within one table they must be unique
// and made of letters and digits. Any case type with a name field fits.
template <typename T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// The error number a call raises, 0 when it returns.
int RaisedNumber(const std::function<void()>& call) {
    // Only halvo::Error is turned into a number. Any other exception passes through to the test
    // framework and fails the test there. A call that returns gives 0, so comparing with an
    // expected error number also fails when nothing was raised.
    try {
        call();
    } catch (const halvo::Error& e) {
        return e.Number();
    }
    return 0;
}

// Whether |x| equals M * 10^e exactly, in integer arithmetic. With M below 10^16 the
// powers of five on either side exceed any 53-bit mantissa beyond |e| = 22.
bool EqualsDecimal(double x, std::uint64_t m10, int e10) {
    using U128 = unsigned __int128;
    // The limit also keeps the products below in range: 5^22 is about 2.4e15, so with M below
    // 10^16 the larger product stays near 2.4e31, well inside 128 bits. Zero is refused as it has
    // no digits to form a tie.
    if (e10 > 22 || e10 < -22 || x == 0.0) {
        return false;
    }
    int e2 = 0;
    const double fraction = std::frexp(std::fabs(x), &e2);
    // frexp gives a fraction from 0.5 up to but not including 1. A double has 53 significant bits,
    // so scaling by 2^53 yields a whole number and the cast loses nothing. The exponent is lowered
    // by 53 to match.
    const U128 m2 = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    e2 -= 53;
    U128 fives = 1;
    for (int k = 0; k < std::abs(e10); ++k) {
        fives *= 5;
    }
    // m2 * 2^e2 == m10 * 2^e10 * 5^e10, both sides below 2^106 before the shift.
    const U128 left = e10 < 0 ? m2 * fives : m2;
    const U128 right = e10 < 0 ? U128{m10} : U128{m10} * fives;
    // The factor 2^e10 is moved into the shift. For x = 0.5 as 5 * 10^-1, m2 is 2^52 and e2 is
    // -53, so left is 5 * 2^52, right is 5 and the shift is -53 + 1 = -52. Shifting right up by 52
    // places makes the two equal.
    const int shift = e2 - e10;
    // The side with the higher power of two is shifted left, so no division is needed. The count
    // is tested before the shift because shifting a 128-bit value by 128 places or more is
    // undefined.
    if (shift >= 0) {
        return shift < 110 && (left << shift) == right;
    }
    return -shift < 110 && (right << -shift) == left;
}

// A second route to "x rounded to 15 significant digits, halves away from zero": the
// standard library's scientific form rounds exact ties to even, so an exact tie
// (checked above) takes the next 15-digit value up by hand. False when the rounded
// value lies beyond the double range.
bool RoundedTo15(double x, double& rounded) {
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = buffer.data() + buffer.size();
    // Precision 15 counts the digits after the point, so this writes 16 significant digits, one
    // more than wanted. That last digit shows whether a tie is possible. The value must be finite:
    // the text of an infinity has no "e" for the loop below to stop at.
    auto w = std::to_chars(first, last, x, std::chars_format::scientific, 15);
    std::string digits;
    const char* p = x < 0.0 ? first + 1 : first;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits.push_back(*p);
        }
    }
    int exponent = 0;
    // from_chars accepts a leading minus but not a plus, so a plus is stepped over here while a
    // minus is left in place.
    std::from_chars(p[1] == '+' ? p + 2 : p + 1, w.ptr, exponent);
    std::uint64_t m16 = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), m16);
    // A final 5 alone proves nothing, since the 16 digits may themselves be rounded. EqualsDecimal
    // confirms that the value is exactly those digits; otherwise the normal rounding further down
    // already goes the right way.
    if (digits.back() == '5' && EqualsDecimal(x, m16, exponent - 15)) {
        std::string text = x < 0.0 ? "-" : "";
        // Dividing by 10 drops the 5 and adding 1 rounds away from zero. For 123456789012344.5 the
        // digits are 1234567890123445 with exponent 14, which gives 123456789012345 and "e0". If
        // the 15 digits are all nines the sum is 10^15, which still reads correctly with the same
        // exponent.
        w = std::to_chars(first, last, m16 / 10 + 1);
        text.append(first, w.ptr);
        text.push_back('e');
        w = std::to_chars(first, last, exponent - 14);
        text.append(first, w.ptr);
        return std::from_chars(text.data(), text.data() + text.size(), rounded).ec == std::errc();
    }
    // Precision 14 writes 15 significant digits. Reading them back can fail at the very top: the
    // largest double becomes 1.79769313486232e+308, which lies above it, and the caller is told by
    // a false result.
    w = std::to_chars(first, last, x, std::chars_format::scientific, 14);
    return std::from_chars(first, w.ptr, rounded).ec == std::errc();
}

TEST(SecondRoute, MovesOnlyExactTiesAwayFromZero) {
    double rounded = 0.0;
    // All three values end in 5 at the sixteenth digit as typed, but only this one is an exact
    // tie, as one half is exact in binary. The second is stored just below its half and goes down,
    // the third just above and goes up.
    ASSERT_TRUE(RoundedTo15(123456789012344.5, rounded));
    EXPECT_EQ(rounded, 123456789012345.0);
    ASSERT_TRUE(RoundedTo15(-0.1234567890123455, rounded));
    EXPECT_EQ(rounded, -0.123456789012345);
    ASSERT_TRUE(RoundedTo15(0.0001234567890123455, rounded));
    EXPECT_EQ(rounded, 0.000123456789012346);
}

// ---- General text ----

struct TextCase {
    const char* name;
    double value;
    const char* expected;
};

class GeneralTextOfDouble : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneralTextOfDouble, MatchesTheRuntimeText) {
    EXPECT_EQ(GeneralText(GetParam().value), GetParam().expected);
}

// Fixed notation runs from 0.0001 to just below 1E+15, and the choice is made after rounding to 15
// digits. So 0.000099999999999999996 is written as 0.0001, and 999999999999999.9 becomes 1E+15. An
// exponent has a sign and at least two digits. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralTextOfDouble,
    ::testing::Values(
        TextCase{"Zero", 0.0, "0"}, TextCase{"NegativeZero", -0.0, "0"},
        TextCase{"SumOfTenths", 0.1 + 0.2, "0.3"}, TextCase{"Negative", -1.5, "-1.5"},
        TextCase{"Whole", 2000.0, "2000"}, TextCase{"Third", 1.0 / 3.0, "0.333333333333333"},
        TextCase{"TwoThirdsRoundsUp", 2.0 / 3.0, "0.666666666666667"},
        TextCase{"LastFixedSmall", 0.0001, "0.0001"},
        TextCase{"FirstExponentSmall", 0.00001, "1E-05"},
        TextCase{"SmallWithDigits", -0.000012345, "-1.2345E-05"},
        TextCase{"RoundsUpIntoFixed", 0.000099999999999999996, "0.0001"},
        TextCase{"FifteenDigitWhole", 123456789012345.0, "123456789012345"},
        TextCase{"FirstExponentLarge", 1e15, "1E+15"},
        TextCase{"RoundsUpIntoExponent", 999999999999999.9, "1E+15"},
        TextCase{"SixteenDigitWhole", 1234567890123456.0, "1.23456789012346E+15"},
        TextCase{"TwoDigitExponent", 1.5e20, "1.5E+20"},
        TextCase{"ThreeDigitExponent", 1e100, "1E+100"},
        TextCase{"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        TextCase{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(),
                 "4.94065645841247E-324"},
        // Exact binary ties at the sixteenth digit round away from zero, as a digit
        // string rounds; ties to even would give ...344 and ...344E+15.
        TextCase{"ExactTieFraction", 123456789012344.5, "123456789012345"},
        TextCase{"ExactTieWhole", 1234567890123445.0, "1.23456789012345E+15"},
        TextCase{"ExactTieNegative", -1234567890123445.0, "-1.23456789012345E+15"},
        // Both read "...455" in their shortest form; the stored values lie just below
        // and just above the half, so rounding that form would be wrong for the first.
        TextCase{"StoredJustBelowHalf", 0.1234567890123455, "0.123456789012345"},
        TextCase{"StoredJustAboveHalf", 0.0001234567890123455, "0.000123456789012346"}),
    CaseName<TextCase>);

// Values whose shortest text has no more than 15 digits are written from that text;
// all others, and every subnormal, from the exact digits. Both ways meet here.
class GeneralTextOfShortestForms : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneralTextOfShortestForms, RoundsTheExactValue) {
    EXPECT_EQ(GeneralText(GetParam().value), GetParam().expected);
    // The bracket shows that AppendCStr adds to the text it is given and keeps what is there. With
    // the point as decimal separator it must agree with GeneralText to the last digit.
    std::string text = "[";
    halvo::AppendCStr(text, GetParam().value);
    EXPECT_EQ(text, std::string("[") + GetParam().expected);
}

// Trailing zeros are dropped after rounding, not before. The whole number 4503599627370497 has 16
// digits and rounds to 450359962737050 at 15, whose last zero then goes, leaving
// 4.5035996273705E+15. In the same way 0.1 + 0.2 is 0.30000000000000004 and shrinks to 0.3.
// JustBelowLargestPowerOfTen carries through all its nines into the next decade.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralTextOfShortestForms,
    ::testing::Values(
        TextCase{"FifteenDigits", 0.123456789012345, "0.123456789012345"},
        TextCase{"SixteenDigits", 0.1234567890123456, "0.123456789012346"},
        TextCase{"SeventeenDigits", 0.12345678901234567, "0.123456789012346"},
        TextCase{"SeventeenDigitsRoundingToOne", 0.1 + 0.2, "0.3"},
        TextCase{"FifteenDigitWhole", 999999999999999.0, "999999999999999"},
        TextCase{"SixteenDigitWhole", 4503599627370497.0, "4.5035996273705E+15"},
        TextCase{"HalfAboveFifteenDigits", 1e15 + 0.5, "1E+15"},
        TextCase{"SevenDigitsRounded", 123.4567, "123.4567"},
        TextCase{"SevenDigitsRoundedNegative", -0.3546833, "-0.3546833"},
        TextCase{"SevenDigitsBelowOne", 0.1254686, "0.1254686"},
        TextCase{"WholeHundred", 100.0, "100"}, TextCase{"ShortBelowFixed", 7e-5, "7E-05"},
        // A decimal order one above that of the power of two below: 1000 lies above 2^9,
        // which has three whole digits, and 0.001 above 2^-10 = 0.000977.
        TextCase{"OrderAboveItsPowerOfTwo", 1000.0, "1000"},
        TextCase{"OrderAbovePowerOfTwoNegative", -1020.25, "-1020.25"},
        TextCase{"ThousandthAbovePowerOfTwo", 0.001, "0.001"},
        TextCase{"AllTrailingZeros", 1e14, "100000000000000"},
        TextCase{"FifteenDigitsBelowWhole", 99999999999999.9, "99999999999999.9"},
        TextCase{"SevenDigitsTiny", 5.123456e-8, "5.123456E-08"},
        TextCase{"SevenDigitsTinyBelow", 1.234567e-8, "1.234567E-08"},
        TextCase{"SevenDigitsTinier", -9.876543e-10, "-9.876543E-10"},
        TextCase{"NinesBelowOne", 0.9999999, "0.9999999"},
        // Up to eight digits, and just past them, about the top of a decade.
        TextCase{"EightDigitWhole", 99999999.0, "99999999"},
        TextCase{"EightNinesBelowOne", -0.99999999, "-0.99999999"},
        TextCase{"NineDigits", 1.00000001, "1.00000001"},
        TextCase{"NineDigitWhole", 999999999.0, "999999999"},
        // 1E+23 is stored just below 10^23: its shortest text is in the decade above.
        TextCase{"PowerOfTenStoredBelow", 1e23, "1E+23"},
        TextCase{"LargeShort", 8.41e21, "8.41E+21"}, TextCase{"LargestPowerOfTen", 1e308, "1E+308"},
        TextCase{"JustBelowLargestPowerOfTen", 9.999999999999999e307, "1E+308"},
        TextCase{"SmallestNormal", std::numeric_limits<double>::min(), "2.2250738585072E-308"},
        TextCase{"ShortNormalNearTheEdge", 3e-308, "3E-308"},
        // Shortest "1e-310", but the stored subnormal is 9.99999999999997E-311 to 15 digits.
        TextCase{"SubnormalWithShortText", 1e-310, "9.99999999999997E-311"},
        TextCase{"SubnormalOfFewUnits", 5e-324 * 3, "1.48219693752374E-323"}),
    CaseName<TextCase>);

TEST(AppendCStr, AddsTheLocaleTextAndRaisesForNoNumber) {
    std::string text = "a\t";
    halvo::AppendCStr(text, -2.5);
    halvo::AppendCStr(text, 0.0);
    // The two numbers are joined without a separator: "-2.5" followed by the "0" of zero reads
    // "-2.50". Putting tabs or blanks between numbers is left to the caller.
    EXPECT_EQ(text, "a\t-2.50");
    halvo::SetLocaleSeparators(',', '.');
    halvo::AppendCStr(text, 1.25);
    // The separators go back before any check, so that a failing check cannot leave the comma
    // locale behind for later tests.
    halvo::SetLocaleSeparators('.', ',');
    EXPECT_EQ(text, "a\t-2.501,25");
    // The error has to come before anything is appended, since the check that follows expects the
    // text to be unchanged.
    EXPECT_EQ(
        RaisedNumber([&text] { halvo::AppendCStr(text, std::numeric_limits<double>::infinity()); }),
        halvo::kErrOverflow);
    EXPECT_EQ(text, "a\t-2.501,25");
}

struct SingleCase {
    const char* name;
    float value;
    const char* expected;
};

class GeneralTextOfSingle : public ::testing::TestWithParam<SingleCase> {};

TEST_P(GeneralTextOfSingle, HasSevenSignificantDigits) {
    EXPECT_EQ(GeneralTextSingle(GetParam().value), GetParam().expected);
}

// Singles change to exponents at 1E+07, where doubles do so at 1E+15. The literal 16777217 is 2^24
// + 1, which a float cannot hold; it is stored as 16777216 and rounds to 1.677722E+07 at seven
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralTextOfSingle,
    ::testing::Values(
        SingleCase{"Tenth", 0.1f, "0.1"}, SingleCase{"Third", 1.0f / 3.0f, "0.3333333"},
        SingleCase{"SevenDigitWhole", 1234567.0f, "1234567"},
        SingleCase{"FirstExponentLarge", 1e7f, "1E+07"},
        SingleCase{"BeyondExactWholes", 16777217.0f, "1.677722E+07"},
        SingleCase{"FirstExponentSmall", 0.00001f, "1E-05"}, SingleCase{"Negative", -2.5f, "-2.5"},
        SingleCase{"LargestSingle", std::numeric_limits<float>::max(), "3.402823E+38"}),
    CaseName<SingleCase>);

class StrOfDouble : public ::testing::TestWithParam<TextCase> {};

TEST_P(StrOfDouble, ReservesTheSignPlace) { EXPECT_EQ(Str(GetParam().value), GetParam().expected); }

// A value that is not negative gets a blank where the minus would stand, and negative zero counts
// as not negative. The digits after that place are the general text, exponent form included.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrOfDouble,
    ::testing::Values(TextCase{"Positive", 5.0, " 5"}, TextCase{"Negative", -5.0, "-5"},
                      TextCase{"Zero", 0.0, " 0"}, TextCase{"NegativeZero", -0.0, " 0"},
                      TextCase{"Fraction", 0.5, " 0.5"}, TextCase{"Exponent", 1e-5, " 1E-05"}),
    CaseName<TextCase>);

class StrWithoutLeadingZero : public ::testing::TestWithParam<TextCase> {};

TEST_P(StrWithoutLeadingZero, DropsOnlyTheZeroBeforeThePoint) {
    EXPECT_EQ(StrNoLeadingZero(GetParam().value), GetParam().expected);
}

// The sign place stays when the zero goes, so 0.8 gives " .8" and -0.25 gives "-.25". A zero that
// is the whole number, or part of 10, is kept, and 1E-05 has no zero before a point to drop.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrWithoutLeadingZero,
    ::testing::Values(TextCase{"Fraction", 0.8, " .8"}, TextCase{"NegativeFraction", -0.25, "-.25"},
                      TextCase{"Whole", 10.0, " 10"}, TextCase{"Mixed", 1.5, " 1.5"},
                      TextCase{"Zero", 0.0, " 0"}, TextCase{"Small", 1e-5, " 1E-05"}),
    CaseName<TextCase>);

TEST(Hex, WritesUpperCaseDigitsWithoutLeadingZeros) {
    EXPECT_EQ(halvo::Hex(0), "0");
    EXPECT_EQ(halvo::Hex(10), "A");
    EXPECT_EQ(halvo::Hex(255), "FF");
    EXPECT_EQ(halvo::Hex(0x1000), "1000");
    EXPECT_EQ(halvo::Hex(0xCBF43926u), "CBF43926");
    // All 64 bits set must give sixteen digits, which shows that the argument is not cut to 32
    // bits on the way.
    EXPECT_EQ(halvo::Hex(~std::uint64_t{0}), "FFFFFFFFFFFFFFFF");
}

// ---- Val ----

struct ValCase {
    const char* name;
    const char* text;
    double expected;
};

// Val reads as far as the text makes sense and ignores the rest, and text without a number gives 0
// and not an error. Blanks, tabs and line feeds are skipped even between digits, so " \t\n- 1\t2 .
// 5 E 1" is read as -12.5E1, which is -125. A carriage return ends the number. An exponent mark
// without digits is left unread, so "1E" is 1.
class ValOfText : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValOfText, ReadsTheLeadingNumber) {
    // Exact comparison: the parse must be correctly rounded to the last bit.
    EXPECT_EQ(Val(GetParam().text), GetParam().expected) << GetParam().text;
}

// Hexadecimal and octal texts wrap as signed numbers. Values up to &HFFFF are taken as 16 bits, so
// &HFFFF is -1 and &H8000 is -32768; larger ones are taken as 32 bits, so &H10000 is 65536 and
// &HFFFFFFFF is -1. The value decides and not the count of digits, as &H00000000000000FF is still
// 255. Octal follows the same rule: &O177777 is 65535 and reads as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValOfText,
    ::testing::Values(
        ValCase{"TrailingUnit", "12.5mm", 12.5}, ValCase{"CommaStops", "1,5", 1.0},
        ValCase{"NoNumber", "abc", 0.0}, ValCase{"Empty", "", 0.0},
        ValCase{"LeadingPointNegative", "-.5", -0.5}, ValCase{"ExponentWithoutDigits", "1E", 1.0},
        ValCase{"ExponentSignWithoutDigits", "12.5E+", 12.5}, ValCase{"DExponent", "1.5D2", 150.0},
        ValCase{"LowerExponent", "1e3", 1000.0}, ValCase{"NegativeExponent", "25e-1x", 2.5},
        ValCase{"BlanksInsideDigits", "1 2 3", 123.0},
        ValCase{"TabsAndLineFeeds", " \t\n- 1\t2 . 5 E 1", -125.0},
        ValCase{"CarriageReturnStops", "1\r2", 1.0}, ValCase{"SecondPointStops", "1.5.3", 1.5},
        ValCase{"PlusSign", "+5", 5.0}, ValCase{"DoubleSign", "--5", 0.0},
        ValCase{"LonePoint", ".", 0.0}, ValCase{"Underflow", "1e-400", 0.0},
        ValCase{"TenthCorrectlyRounded", "0.1", 0.1},
        ValCase{"ExactTenthDigits", "0.1000000000000000055511151231257827021181583404541015625",
                0.1},
        // Halfway between two doubles: ties to even, which digit-by-digit
        // accumulation gets wrong.
        ValCase{"HalfwayRoundsToEven", "9007199254740993", 9007199254740992.0},
        ValCase{"Hex", "&HFF", 255.0}, ValCase{"HexLowerCase", "&hff", 255.0},
        ValCase{"HexStopsAtNonDigit", "&H1G", 1.0}, ValCase{"HexNoDigits", "&H", 0.0},
        ValCase{"HexLargestPositiveInteger", "&H7FFF", 32767.0},
        ValCase{"HexWrapsAsInteger", "&HFFFF", -1.0},
        ValCase{"HexSmallestInteger", "&H8000", -32768.0},
        ValCase{"HexBeyondIntegerIsLong", "&H10000", 65536.0},
        ValCase{"HexWrapsAsLong", "&HFFFFFFFF", -1.0},
        ValCase{"HexSmallestLong", "&H80000000", -2147483648.0},
        ValCase{"HexLeadingZeros", "&H00000000000000FF", 255.0}, ValCase{"Octal", "&O17", 15.0},
        ValCase{"OctalStopsAtEight", "&O178", 15.0},
        ValCase{"OctalWrapsAsInteger", "&O177777", -1.0}, ValCase{"AmpersandAlone", "&5", 0.0}),
    CaseName<ValCase>);

// ---- CDbl, IsNumeric ----

class CDblOfText : public ::testing::TestWithParam<ValCase> {};

TEST_P(CDblOfText, ReadsTheWholeText) {
    EXPECT_EQ(CDbl(GetParam().text), GetParam().expected) << GetParam().text;
    EXPECT_TRUE(halvo::IsNumeric(GetParam().text));
}

// Blanks, tabs and line ends around the number are allowed. Thousands separators may stand
// anywhere between digits of the whole part, so "12,34" is 1234; GroupedNumber is stricter about
// this. A value too small for a double becomes 0 without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CDblOfText,
    ::testing::Values(
        ValCase{"Plain", "1.5", 1.5}, ValCase{"Blanks", "  -2.5\t ", -2.5},
        ValCase{"PlusSign", "+3", 3.0}, ValCase{"TableRowStart", "\r\n\t4", 4.0},
        ValCase{"LineEndAfter", "4\r\n", 4.0}, ValCase{"Thousands", "1,234,567.5", 1234567.5},
        ValCase{"ThousandsAnywhereInWholePart", "12,34", 1234.0},
        ValCase{"Exponent", "1e3", 1000.0}, ValCase{"NegativeExponent", "1E-3", 0.001},
        ValCase{"SignedExponent", "2.5E+2", 250.0}, ValCase{"LeadingPoint", ".5", 0.5},
        ValCase{"TrailingPoint", "5.", 5.0}, ValCase{"Tenth", "0.1", 0.1},
        ValCase{"SmallestSubnormal", "4.94065645841247E-324",
                std::numeric_limits<double>::denorm_min()},
        ValCase{"Underflow", "1E-400", 0.0},
        ValCase{"LargestDouble", "1.7976931348623157E+308", std::numeric_limits<double>::max()}),
    CaseName<ValCase>);

struct BadTextCase {
    const char* name;
    const char* text;
    int error;
};

class CDblRejects : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(CDblRejects, WithTheRuntimeError) {
    const BadTextCase& c = GetParam();
    try {
        (void)CDbl(c.text);
        FAIL() << "accepted \"" << c.text << "\"";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), c.error);
        // The table holds errors 13 and 6 alone, so two descriptions cover it. A case with another
        // number would need its own text here.
        EXPECT_EQ(e.Description(), c.error == 13 ? "Type mismatch" : "Overflow");
    }
    // The value 42 is a marker: TryCDbl has to report failure through its result and leave the
    // target as it was, so a caller can keep a default there.
    double value = 42.0;
    EXPECT_FALSE(halvo::TryCDbl(c.text, value));
    EXPECT_EQ(value, 42.0) << "a failed parse must leave the target alone";
    EXPECT_FALSE(halvo::IsNumeric(c.text));
}

// Several of these texts are fine for Val but not here: "1.5mm" and "1 000" because the whole text
// must be a plain number, "&HFF" and "1d5" because their notations are not taken. A separator must
// have a digit on both sides, which rules out ",100", "100," and "1,,000". Blanks may surround the
// number but not follow its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, CDblRejects,
    ::testing::Values(BadTextCase{"Empty", "", 13}, BadTextCase{"OnlyBlanks", "  \t", 13},
                      BadTextCase{"Word", "abc", 13}, BadTextCase{"TrailingUnit", "1.5mm", 13},
                      BadTextCase{"TwoPoints", "1.2.3", 13}, BadTextCase{"DoubleSign", "--1", 13},
                      BadTextCase{"SignAlone", "+", 13}, BadTextCase{"PointAlone", ".", 13},
                      BadTextCase{"ExponentWithoutDigits", "1e", 13},
                      BadTextCase{"ExponentSignWithoutDigits", "1e+", 13},
                      BadTextCase{"DoubledThousands", "1,,000", 13},
                      BadTextCase{"LeadingThousands", ",100", 13},
                      BadTextCase{"TrailingThousands", "100,", 13},
                      BadTextCase{"ThousandsInFraction", "1.5,0", 13},
                      BadTextCase{"BlankInsideDigits", "1 000", 13},
                      BadTextCase{"BlankAfterSign", "- 5", 13}, BadTextCase{"Hex", "&HFF", 13},
                      BadTextCase{"DExponent", "1d5", 13}, BadTextCase{"Infinity", "inf", 13},
                      BadTextCase{"NotANumber", "nan", 13}, BadTextCase{"TrailingSign", "1.5-", 13},
                      BadTextCase{"TooLarge", "1e309", 6},
                      BadTextCase{"TooLargeNegative", "-1E400", 6},
                      // The largest double's 15-digit text lies beyond the double range.
                      BadTextCase{"LargestDoubleGeneralText", "1.79769313486232E+308", 6}),
    CaseName<BadTextCase>);

// ---- What a text holds where a number is expected ----

struct KindCase {
    const char* name;
    const char* text;
    halvo::NumberTextKind kind;
};

class KindOfNumberText : public ::testing::TestWithParam<KindCase> {};

// A number as a whole is exactly what CDbl reads; every other kind is text CDbl refuses.
TEST_P(KindOfNumberText, TellsTextFromNumbers) {
    const KindCase& c = GetParam();
    EXPECT_EQ(halvo::KindOfNumberText(c.text), c.kind) << c.text;
    EXPECT_EQ(halvo::IsNumeric(c.text), c.kind == halvo::NumberTextKind::Number) << c.text;
}

using Kind = halvo::NumberTextKind;

// LeadingNumber means that a readable number starts the text and something else follows, as in
// "1e", where the 1 counts and the "e" does not. Being too large outranks trailing text, so
// "1e309mm" is OutOfRange, while a value too small stays a Number. The words for infinity and NaN
// count as words.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindOfNumberText,
    ::testing::Values(
        KindCase{"Plain", "1.5", Kind::Number}, KindCase{"Blanks", "  -2.5\t ", Kind::Number},
        KindCase{"LeadingPoint", "-.5", Kind::Number},
        KindCase{"Thousands", "1,234.5", Kind::Number},
        KindCase{"Underflow", "1e-400", Kind::Number},
        KindCase{"Unit", "12.5mm", Kind::LeadingNumber},
        KindCase{"ExponentWithoutDigits", "1e", Kind::LeadingNumber},
        KindCase{"TwoNumbers", "25\t30", Kind::LeadingNumber},
        KindCase{"TwoPoints", "1.2.3", Kind::LeadingNumber},
        KindCase{"TooLarge", "1e309", Kind::OutOfRange},
        KindCase{"TooLargeNegative", "-1E400", Kind::OutOfRange},
        KindCase{"TooLargeLeading", "1e309mm", Kind::OutOfRange},
        KindCase{"Empty", "", Kind::Blank}, KindCase{"OnlyBlanks", " \t\r\n", Kind::Blank},
        KindCase{"Word", "abc", Kind::NotANumber}, KindCase{"NotANumber", "NaN", Kind::NotANumber},
        KindCase{"Infinity", "inf", Kind::NotANumber},
        KindCase{"NegativeInfinity", "-Infinity", Kind::NotANumber},
        KindCase{"SignAlone", "+", Kind::NotANumber}, KindCase{"PointAlone", ".", Kind::NotANumber},
        KindCase{"Hex", "&H10", Kind::NotANumber},
        KindCase{"LeadingThousands", ",100", Kind::NotANumber}),
    CaseName<KindCase>);

class KindOfTypedText : public ::testing::TestWithParam<KindCase> {};

// The boxes read Val's syntax: a number as a whole is a text whose every character Val's
// number takes; a text of another kind reads as 0 or as a leading part of it.
TEST_P(KindOfTypedText, TellsWhatValReads) {
    const KindCase& c = GetParam();
    EXPECT_EQ(halvo::KindOfGroupedText(c.text), c.kind) << c.text;
}

// The same text can be of another kind here than for CDbl. "1 000.5" and "&H1F" are whole numbers
// in this syntax, although CDbl refuses both. A carriage return goes the other way: CDbl drops one
// at the end, but here "12\r" is just a leading number. Hexadecimal texts beyond 32 bits are
// OutOfRange.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindOfTypedText,
    ::testing::Values(
        KindCase{"Plain", "-12.5", Kind::Number}, KindCase{"LeadingPoint", ".5", Kind::Number},
        KindCase{"BlanksInside", " 1 000.5\t", Kind::Number},
        KindCase{"Exponent", "2.5E3", Kind::Number}, KindCase{"DExponent", "1d-2", Kind::Number},
        KindCase{"Hex", "&H1F", Kind::Number}, KindCase{"Octal", "&o17", Kind::Number},
        KindCase{"LetterForZero", "3O0", Kind::LeadingNumber},
        KindCase{"Comma", "1,5", Kind::LeadingNumber},
        KindCase{"Unit", "12.5mm", Kind::LeadingNumber},
        KindCase{"ExponentWithoutDigits", "1E+", Kind::LeadingNumber},
        KindCase{"TwoPoints", "1.2.3", Kind::LeadingNumber},
        KindCase{"CarriageReturn", "12\r", Kind::LeadingNumber},
        KindCase{"HexThenText", "&H1G", Kind::LeadingNumber},
        KindCase{"TooLarge", "1E309", Kind::OutOfRange},
        KindCase{"HexTooLarge", "&H100000000", Kind::OutOfRange},
        KindCase{"Empty", "", Kind::Blank}, KindCase{"OnlyBlanks", " \t\n", Kind::Blank},
        KindCase{"Word", "abc", Kind::NotANumber}, KindCase{"SignAlone", "-", Kind::NotANumber},
        KindCase{"PointAlone", ".", Kind::NotANumber},
        KindCase{"HexWithoutDigits", "&Hz", Kind::NotANumber},
        KindCase{"CarriageReturnFirst", "\r12", Kind::NotANumber}),
    CaseName<KindCase>);

// ---- Number text as the user types it ----

struct GroupedCase {
    const char* name;
    const char* text;
    halvo::NumberTextKind kind;
    double leading;  // what GroupedVal reads
};

class GroupedText : public ::testing::TestWithParam<GroupedCase> {};

// "," counts only between groups of three digits; any other ends the number, so that a
// comma typed for a point never reads as a larger number.
TEST_P(GroupedText, TakesCommasOnlyBetweenGroupsOfThree) {
    const GroupedCase& c = GetParam();
    EXPECT_EQ(halvo::KindOfGroupedText(c.text), c.kind) << c.text;
    EXPECT_EQ(halvo::GroupedVal(c.text), c.leading) << c.text;
    // GroupedVal takes what it can from the start of the text, whereas GroupedNumber refuses
    // anything that is not a number as a whole. OutOfRange has no place in this table, because
    // GroupedVal raises for it; the test after the table covers that kind.
    if (c.kind == Kind::Number) {
        EXPECT_EQ(halvo::GroupedNumber(c.text), c.leading) << c.text;
    } else {
        EXPECT_EQ(RaisedNumber([&] { (void)halvo::GroupedNumber(c.text); }),
                  halvo::kErrTypeMismatch)
            << c.text;
    }
}

// A comma that does not fit ends the number at that comma. In "12,34.5" two digits follow where
// three are needed, so 12 is read; in "1,234,5" the first comma fits and the second does not,
// which leaves 1234. The first group has one to three digits and does not start with zero, so
// "1234,567" gives 1234 and "0,800" gives 0. Blanks are skipped before digits are counted, so " 1,
// 234 " is 1234.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupedText,
    ::testing::Values(GroupedCase{"Plain", "-12.5", Kind::Number, -12.5},
                      GroupedCase{"Thousands", "1,234.5", Kind::Number, 1234.5},
                      GroupedCase{"Millions", "-12,345,678.25", Kind::Number, -12345678.25},
                      GroupedCase{"GroupsThenExponent", "+1,234E3", Kind::Number, 1234000.0},
                      GroupedCase{"BlanksAsValSkipsThem", " 1, 234 ", Kind::Number, 1234.0},
                      GroupedCase{"Ungrouped", "1234567", Kind::Number, 1234567.0},
                      GroupedCase{"Hex", "&H1F", Kind::Number, 31.0},
                      GroupedCase{"CommaForPoint", "0,8", Kind::LeadingNumber, 0.0},
                      GroupedCase{"GroupOfTwo", "1,23", Kind::LeadingNumber, 1.0},
                      GroupedCase{"GroupOfTwoBeforePoint", "12,34.5", Kind::LeadingNumber, 12.0},
                      GroupedCase{"GroupOfFour", "1,2345", Kind::LeadingNumber, 1.0},
                      GroupedCase{"FirstGroupOfFour", "1234,567", Kind::LeadingNumber, 1234.0},
                      GroupedCase{"FirstGroupStartsWithZero", "0,800", Kind::LeadingNumber, 0.0},
                      GroupedCase{"DoubledComma", "1,,234", Kind::LeadingNumber, 1.0},
                      GroupedCase{"CommaInFraction", "1,234,5", Kind::LeadingNumber, 1234.0},
                      GroupedCase{"CommaAfterPoint", "1.234,567", Kind::LeadingNumber, 1.234},
                      GroupedCase{"TrailingComma", "100,", Kind::LeadingNumber, 100.0},
                      GroupedCase{"Unit", "1,234.5mm", Kind::LeadingNumber, 1234.5},
                      GroupedCase{"CommaFirst", ",5", Kind::NotANumber, 0.0},
                      GroupedCase{"Word", "abc", Kind::NotANumber, 0.0},
                      GroupedCase{"Blank", " \t", Kind::Blank, 0.0}),
    CaseName<GroupedCase>);

TEST(GroupedText, BeyondTheRangeOverflows) {
    // The grouping is valid, so the text counts as 1000e308, or 1e311, which is too large for a
    // double. The kind is reported as a result, while both readers raise overflow.
    EXPECT_EQ(halvo::KindOfGroupedText("1,000e308"), Kind::OutOfRange);
    EXPECT_EQ(RaisedNumber([] { (void)halvo::GroupedVal("1,000e308"); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)halvo::GroupedNumber("-1e999"); }), halvo::kErrOverflow);
}

// ---- Whole numbers, singles, Booleans ----

struct WholeCase {
    const char* name;
    double value;
    std::int64_t expected;  // ignored when overflow
    bool overflow;
};

class CIntOfDouble : public ::testing::TestWithParam<WholeCase> {};

TEST_P(CIntOfDouble, RoundsHalfToEvenWithinRange) {
    const WholeCase& c = GetParam();
    if (c.overflow) {
        EXPECT_EQ(RaisedNumber([&] { (void)CInt(c.value); }), halvo::kErrOverflow);
    } else {
        EXPECT_EQ(CInt(c.value), c.expected);
    }
}

// Rounding comes before the range check. So 32767.49 becomes 32767 and fits, 32767.5 goes to the
// even 32768 and overflows, and -32768.5 goes to the even -32768 and fits. JustBelowHalf guards
// against rounding by adding 0.5 and cutting off: 0.49999999999999994 + 0.5 is exactly 1 in double
// arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, CIntOfDouble,
    ::testing::Values(
        WholeCase{"HalfDownToEven", 2.5, 2, false}, WholeCase{"HalfUpToEven", 3.5, 4, false},
        WholeCase{"NegativeHalfToEven", -2.5, -2, false},
        WholeCase{"NegativeHalfAway", -3.5, -4, false}, WholeCase{"HalfToZero", 0.5, 0, false},
        WholeCase{"NegativeHalfToZero", -0.5, 0, false},
        WholeCase{"JustBelowHalf", 0.49999999999999994, 0, false},
        WholeCase{"NegativeJustBelowHalf", -0.49999999999999994, 0, false},
        WholeCase{"AboveHalf", 1.51, 2, false}, WholeCase{"Largest", 32767.49, 32767, false},
        WholeCase{"HalfBelowLargest", 32766.5, 32766, false},
        WholeCase{"RoundsBeyondLargest", 32767.5, 0, true},
        WholeCase{"SmallestByEvenHalf", -32768.5, -32768, false},
        WholeCase{"BeyondSmallest", -32768.51, 0, true},
        WholeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0, true},
        WholeCase{"Infinity", std::numeric_limits<double>::infinity(), 0, true}),
    CaseName<WholeCase>);

class CLngOfDouble : public ::testing::TestWithParam<WholeCase> {};

TEST_P(CLngOfDouble, RoundsHalfToEvenWithinRange) {
    const WholeCase& c = GetParam();
    if (c.overflow) {
        EXPECT_EQ(RaisedNumber([&] { (void)CLng(c.value); }), halvo::kErrOverflow);
    } else {
        EXPECT_EQ(CLng(c.value), c.expected);
    }
}

// The same rules hold at the 32-bit limits: 2147483646.5 goes down to its even neighbour, and
// 2147483647.5 goes up to 2147483648 and overflows. For 1e300 and NaN the range has to be judged
// on the double, because converting such a value to an integer type is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, CLngOfDouble,
    ::testing::Values(WholeCase{"HalfDownToEven", 2.5, 2, false},
                      WholeCase{"NegativeHalfAway", -3.5, -4, false},
                      WholeCase{"BeyondInteger", 40000.4, 40000, false},
                      WholeCase{"HalfBelowLargest", 2147483646.5, 2147483646, false},
                      WholeCase{"RoundsBeyondLargest", 2147483647.5, 0, true},
                      WholeCase{"SmallestByEvenHalf", -2147483648.5, -2147483648LL, false},
                      WholeCase{"BeyondSmallest", -2147483649.0, 0, true},
                      WholeCase{"Huge", 1e300, 0, true},
                      WholeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0, true}),
    CaseName<WholeCase>);

TEST(CSngOfDouble, NearestSingleUpToTheRoundingEdgeOfTheLargest) {
    const double largest = std::numeric_limits<float>::max();
    // Halfway to the next power of two's place, a double rounds to infinity as a float.
    const double edge = largest + std::ldexp(1.0, 103);
    EXPECT_EQ(CSng(0.1), 0.1f);
    EXPECT_EQ(CSng(-largest), -std::numeric_limits<float>::max());
    // The largest single is 2^128 - 2^104, so edge is 2^128 - 2^103, halfway to 2^128, and a tie
    // there goes up. The next double towards zero is nearer to the largest single and must still
    // be accepted. At the small end there is no such error: 1e-50 becomes 0.
    EXPECT_EQ(CSng(std::nextafter(edge, 0.0)), std::numeric_limits<float>::max());
    EXPECT_EQ(CSng(1e-50), 0.0f);
    EXPECT_EQ(RaisedNumber([&] { (void)CSng(edge); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)CSng(-1e39); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)CSng(std::numeric_limits<double>::quiet_NaN()); }),
              halvo::kErrOverflow);
}

struct BoolCase {
    const char* name;
    const char* text;
    bool expected;
};

class CBoolOfText : public ::testing::TestWithParam<BoolCase> {};

TEST_P(CBoolOfText, ReadsNamesAndNumbers) {
    EXPECT_EQ(CBool(GetParam().text), GetParam().expected);
}

// The two names are read without regard to case or surrounding blanks. Any other text is read as a
// number, and whatever is not zero is true, even 0.001.
INSTANTIATE_TEST_SUITE_P(
    Cases, CBoolOfText,
    ::testing::Values(BoolCase{"True", "True", true}, BoolCase{"FalseTrimmed", "  false ", false},
                      BoolCase{"UpperCase", "TRUE", true}, BoolCase{"Zero", "0", false},
                      BoolCase{"ZeroWithFraction", "0.0", false}, BoolCase{"MinusOne", "-1", true},
                      BoolCase{"Fraction", "0.001", true}),
    CaseName<BoolCase>);

TEST(CBoolOfText, RejectsOtherWords) {
    // A shortened or lengthened name is refused, and so is a number with text after it. The empty
    // text raises too and does not count as False.
    for (const char* text : {"", "yes", "Tru", "True1", "1x"}) {
        EXPECT_EQ(RaisedNumber([&] { (void)CBool(text); }), halvo::kErrTypeMismatch) << text;
    }
}

TEST(NumberText, NonFiniteValuesRaiseOverflowInsteadOfText) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Text such as "inf" could not be read back, as CDbl refuses it, so the writers raise before
    // any text is made. Format has to do so even with a mask that would fit.
    EXPECT_EQ(RaisedNumber([&] { (void)GeneralText(inf); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([&] { (void)CStr(-inf); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([&] { (void)Str(nan); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([&] { (void)Format(nan, "0.00"); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)GeneralTextSingle(std::numeric_limits<float>::infinity()); }),
              halvo::kErrOverflow);
}

TEST(ValOfText, OverflowRaises) {
    // Val gives 0 for text without a number, but a number too large for a double is an error and
    // not a silent 0 or infinity. The 400 nines show that this holds without an exponent, and
    // &H100000000 is the first value past 32 bits.
    EXPECT_EQ(RaisedNumber([] { (void)Val("1E309"); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)Val("-1D400"); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)Val(std::string(400, '9')); }), halvo::kErrOverflow);
    EXPECT_EQ(RaisedNumber([] { (void)Val("&H100000000"); }), halvo::kErrOverflow);
}

// ---- Format ----

struct FormatCase {
    const char* name;
    double value;
    const char* mask;
    const char* expected;
};

class FormatWithMask : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithMask, ShowsTheRoundedDigits) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.value, c.mask), c.expected);
}

// A "0" in the mask forces a digit, while "#" shows one only if it is needed; the point stays
// either way, so 1 with "0.##" is "1.". Places before the point set a minimum, and further digits
// are shown. Grouping follows rounding, so 999.5 becomes 1000 and then "1,000". In the scientific
// masks a carry moves the exponent: 99999 would round to 10.00E+04 and is shown as 1.00E+05. With
// "E-" a positive exponent has no sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatWithMask,
    ::testing::Values(
        // Halves round away from zero on the 15-digit text, not on the binary value
        // (2.675 and 1.005 are stored slightly below the half).
        FormatCase{"ExactHalf", 0.125, "0.00", "0.13"},
        FormatCase{"BinaryBelowHalf", 2.675, "0.00", "2.68"},
        FormatCase{"BinaryBelowHalfSmall", 1.005, "0.00", "1.01"},
        FormatCase{"ThreeDecimals", 0.0625, "0.000", "0.063"},
        FormatCase{"OneDecimal", 0.05, "0.0", "0.1"},
        FormatCase{"FiveDecimals", 0.000005, "0.00000", "0.00001"},
        FormatCase{"PadsDecimals", 5.0, "0.00000", "5.00000"},
        FormatCase{"WholeRoundsUp", 1234.6, "###0", "1235"},
        FormatCase{"WholeHalfAway", 2.5, "0", "3"}, FormatCase{"NegativeHalfAway", -2.5, "0", "-3"},
        FormatCase{"ZeroShowsZeroPlace", 0.4, "####0", "0"},
        FormatCase{"NegativeOneDecimal", -1234.56, "###0.0", "-1234.6"},
        FormatCase{"Grouping", 1234567.891, "###,##0", "1,234,568"},
        FormatCase{"GroupingAfterCarry", 999.5, "###,##0", "1,000"},
        FormatCase{"GroupingSmall", 12.0, "###,##0", "12"},
        FormatCase{"GroupingWithDecimals", -1234.5, "#,##0.00", "-1,234.50"},
        FormatCase{"MoreDigitsThanPlaces", 123456.0, "0", "123456"},
        FormatCase{"LargeWhole", 1e20, "0", "100000000000000000000"},
        FormatCase{"WholeBeyondFifteenDigits", 123456789012345678.0, "0", "123456789012346000"},
        FormatCase{"TinyIsZero", 1e-300, "0.00", "0.00"},
        // A negative value that rounds to zero keeps its sign, as the runtime shows it.
        FormatCase{"NegativeRoundsToZero", -0.001, "0.00", "-0.00"},
        FormatCase{"NegativeZero", -0.0, "0.00", "0.00"},
        FormatCase{"OptionalDecimalsKeepPoint", 1.0, "0.##", "1."},
        FormatCase{"OptionalDecimalsShown", 1.5, "0.0#", "1.5"},
        FormatCase{"SeparatorOnly", 0.1, ".", "."}, FormatCase{"Percent", 0.25, "0%", "25%"},
        FormatCase{"PercentDecimals", 0.125, "0.0%", "12.5%"},
        FormatCase{"Scientific", 12345.0, "0.00E+00", "1.23E+04"},
        FormatCase{"ScientificNegativeExponent", 0.00012345, "0.00E+00", "1.23E-04"},
        FormatCase{"ScientificMinusOnlyWhenNegative", 12345.0, "0.00E-00", "1.23E04"},
        FormatCase{"ScientificMinusMaskNegative", 0.00012345, "0.00E-00", "1.23E-04"},
        FormatCase{"ScientificCarry", 99999.0, "0.00E+00", "1.00E+05"},
        FormatCase{"ScientificZero", 0.0, "0.00E+00", "0.00E+00"},
        FormatCase{"ScientificWideExponent", 1.5e-123, "0.0E+00", "1.5E-123"},
        FormatCase{"LiteralText", 25.4, "0.0 mm", "25.4 mm"},
        FormatCase{"EmptyMaskIsGeneralText", 0.1 + 0.2, "", "0.3"}),
    CaseName<FormatCase>);

// ---- A comma locale ----

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override { halvo::SetLocaleSeparators(',', '.'); }
    // Google Test calls TearDown even after a failed assertion in the test body, so the point and
    // comma come back in that case too.
    void TearDown() override { halvo::SetLocaleSeparators('.', ','); }
};

TEST_F(CommaLocale, LocaleAwareTextUsesItsSeparators) {
    // The texts are made while this array is built, after SetUp has changed the separators. Masks
    // keep the point and comma notation in any locale, so "###,##0.00" still means grouping with
    // two decimals and yields "1.234,50". GeneralText and Str keep the point, which Val needs to
    // read them.
    const struct {
        const char* name;
        std::string actual;
        const char* expected;
    } cases[] = {
        {"CStrFraction", CStr(1.5), "1,5"},
        {"CStrSmall", CStr(-0.001), "-0,001"},
        {"CStrExponent", CStr(1.5e20), "1,5E+20"},
        {"CStrSingle", halvo::CStrSingle(0.1f), "0,1"},
        {"FormatGrouping", Format(1234.5, "###,##0.00"), "1.234,50"},
        {"FormatSeparatorOnly", Format(0.1, "."), ","},
        {"FormatEmptyMask", Format(2.5, ""), "2,5"},
        {"GeneralTextKeepsPoint", GeneralText(1.5), "1.5"},
        {"StrKeepsPoint", Str(1.5), " 1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST_F(CommaLocale, LocaleAwareParsingUsesItsSeparators) {
    EXPECT_EQ(CDbl("1,5"), 1.5);
    EXPECT_EQ(CDbl("-1.234,5"), -1234.5);
    EXPECT_EQ(CDbl("1.5"), 15.0) << "a point is the thousands separator here";
    // The comma is the decimal separator here, so the second one is an error and not a thousands
    // separator.
    EXPECT_EQ(RaisedNumber([] { (void)CDbl("1,5,0"); }), halvo::kErrTypeMismatch);
    EXPECT_EQ(halvo::KindOfNumberText(",5"), halvo::NumberTextKind::Number);
    EXPECT_TRUE(CBool("0,5"));
    EXPECT_EQ(Val("1,5"), 1.0) << "Val reads a point only";
    EXPECT_EQ(Val("1.5"), 1.5);
}

// ---- Round trips over many doubles ----

// Random bit patterns cover every binade, subnormals included; log-uniform magnitudes
// cover the fixed-notation range an engineer's numbers live in.
std::vector<double> SampleDoubles() {
    // The fixed seed gives the same values on each call, so a failure can be repeated and the
    // separate loops over the samples see the same doubles.
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    while (values.size() < 20000) {
        const double x = std::bit_cast<double>(random());
        // Patterns whose exponent bits are all set are infinities or NaN. They are dropped because
        // RoundedTo15 needs a finite value and the writers raise for the others, and the loop goes
        // on until the count is reached.
        if (std::isfinite(x)) {
            values.push_back(x);
        }
    }
    // From 10^-7 to 10^17 the samples cross both points where the notation changes, 0.0001 and
    // 1E+15, with room on either side.
    std::uniform_real_distribution<double> exponent(-7.0, 17.0);
    for (int k = 0; k < 20000; ++k) {
        const double sign = (random() & 1u) != 0 ? -1.0 : 1.0;
        values.push_back(sign * std::pow(10.0, exponent(random)));
    }
    // Numbers typed or rounded in decimal: 1 to 17 digits, so their shortest text is
    // often short enough to be written from.
    for (int k = 0; k < 20000; ++k) {
        std::string text(1 + random() % 17, '0');
        for (char& digit : text) {
            digit = static_cast<char>('0' + random() % 10);
        }
        // The remainder is cast to int before 30 is taken off, since an unsigned subtraction would
        // wrap. Exponents thus run from -30 to 29, and with at most 17 digits the text stays far
        // inside the range of a double.
        text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        double x = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), x);
        values.push_back((random() & 1u) != 0 ? -x : x);
    }
    return values;
}

void ExpectRoundTrips(const std::function<std::string(double)>& write) {
    for (const double x : SampleDoubles()) {
        const std::string text = write(x);
        double expected = 0.0;
        // A false result means that the 15-digit text names a number above the largest double. The
        // right outcome is then an overflow from CDbl, and there is no value to compare.
        if (!RoundedTo15(x, expected)) {
            // Near the largest double, the 15-digit text is beyond the range.
            EXPECT_EQ(RaisedNumber([&] { (void)CDbl(text); }), halvo::kErrOverflow) << text;
            continue;
        }
        // The comparison is with the value rounded to 15 digits and not with x, whose further
        // digits are lost in the text. ASSERT leaves the function at the first mismatch, which
        // avoids thousands of messages for a single fault.
        ASSERT_EQ(CDbl(text), expected) << text;
        // Writing the value that was read must give the same text again, so saving and loading a
        // number repeatedly does not make it drift.
        ASSERT_EQ(write(CDbl(text)), text) << "not idempotent";
    }
}

TEST(NumberTextRoundTrip, GeneralTextReadsBackAsTheValueRoundedTo15Digits) {
    ExpectRoundTrips([](double x) { return GeneralText(x); });
    // Val is a separate parser from CDbl, so the same texts go through it too. Values whose text
    // lies beyond the range are passed over, since Val raises for them.
    for (const double x : SampleDoubles()) {
        double expected = 0.0;
        if (RoundedTo15(x, expected)) {
            ASSERT_EQ(Val(GeneralText(x)), expected) << GeneralText(x);
        }
    }
}

// What the program shows where a number is typed reads back as that number: mask texts
// grouped in thousands, and the short forms of an acceleration. CDbl, which takes
// thousands separators anywhere in the whole part, is the second route.
TEST(NumberTextRoundTrip, ShownTextReadsBackAsTypedText) {
    const std::vector<std::function<std::string(double)>> writers = {
        [](double x) { return Format(x, "###,##0"); },
        [](double x) { return Format(x, "#,##0.00"); },
        [](double x) { return Format(x, "0.000"); },
        [](double x) { return StrNoLeadingZero(x); },
        [](double x) { return Str(x); },
    };
    for (const auto& write : writers) {
        for (const double x : SampleDoubles()) {
            // The masks drop decimals, so the text may stand for another number than x. Both
            // parsers therefore read this same text and are compared with each other, not with x.
            const std::string text = write(x);
            double expected = 0.0;
            if (!halvo::TryCDbl(text, expected)) {
                continue;  // a 15-digit text beyond the largest double
            }
            // The kind is checked first, because GroupedNumber raises for anything but a whole
            // number and the failure would then not show the text.
            ASSERT_EQ(halvo::KindOfGroupedText(text), Kind::Number) << text;
            ASSERT_EQ(halvo::GroupedNumber(text), expected) << text;
        }
    }
}

TEST_F(CommaLocale, CStrReadsBackThroughCDbl) {
    // CStr and CDbl both follow the comma set by the fixture. RoundedTo15 works with to_chars and
    // from_chars, which ignore any locale, so the expected values are the same as with a point.
    ExpectRoundTrips([](double x) { return CStr(x); });
}

}  // namespace
