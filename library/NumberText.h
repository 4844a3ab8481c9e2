// Conversion between numbers and text, as the whole system writes and reads them:
// general number text with at most 15 significant digits, Str and Val, Format masks,
// and the integer and Boolean conversions with banker's rounding and overflow errors.
// Nothing here goes through printf, strtod, iostreams or the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvo {

// The user's decimal and thousands separators, as the locale-aware conversions use
// them (CStr, CDbl, Format). One provider for the whole process; "." and "," unless
// set. Tests set them to try a comma locale.
char DecimalSeparator();
char ThousandsSeparator();
void SetLocaleSeparators(char decimalSeparator, char thousandsSeparator);

// General number text of a double: rounded to 15 significant digits (halves away from
// zero on the exact binary value), no trailing zeros, "." as separator, "-0" written
// "0". Exponent form when the rounded value is below 1E-4 or has more than 15 whole
// digits, with a signed exponent of at least two digits: 0.0001 -> "0.0001",
// 0.00001 -> "1E-05", 123456789012345 -> "123456789012345", 1E15 -> "1E+15".
// Infinity and NaN raise 6 (overflow): they have no text that reads back.
std::string GeneralText(double value);

// The same for a 32-bit float: at most 7 significant digits, exponent form from 1E+07
// (16777217 -> "1.677722E+07").
std::string GeneralTextSingle(float value);

// CStr: general number text with the locale's decimal separator.
std::string CStr(double value);
// CStr appended to a text, which is left as it was when the value has no text.
void AppendCStr(std::string& text, double value);
std::string CStrSingle(float value);
std::string CStr(bool value);  // "True" / "False"

// Str: general number text with "." and a leading blank for zero and positive numbers
// (" 5", "-5", " 0.5").
std::string Str(double value);
// Str with the zero before the point of a fraction left out, as a text box shows an
// acceleration in g (" .8", "-.25", " 1.5").
std::string StrNoLeadingZero(double value);

// Hex: the upper-case hexadecimal digits of a whole number, without leading zeros
// (0 -> "0", 255 -> "FF").
std::string Hex(std::uint64_t value);

// Val: the leading number of a text. Blanks, tabs and line feeds are skipped anywhere,
// "." is the only decimal separator, reading stops at the first character that cannot
// continue the number; "&H" and "&O" prefixes read hexadecimal and octal whole
// numbers; "E" and "D" exponents. 0 when there is no number. "12.5mm" -> 12.5,
// "1,5" -> 1, "abc" -> 0. A hexadecimal or octal number is a 16-bit pattern while it
// fits and a 32-bit one after, read signed ("&HFFFF" -> -1, "&H10000" -> 65536).
// Raises 6 (overflow) beyond the double range or 32 bits.
double Val(std::string_view text);

// CDbl of a text: locale-aware; an optional sign, digits with the locale's decimal
// separator (thousands separators accepted between digits of the whole part), an
// optional exponent "E"/"e", surrounding blanks, tabs, carriage returns and line feeds.
// Raises 13 (type mismatch) for anything else, 6 when out of range; values below the
// smallest double read as 0.
double CDbl(std::string_view text);

// As CDbl, but reports whether the text is a number instead of raising; `value` is
// left alone when it is not.
[[nodiscard]] bool TryCDbl(std::string_view text, double& value);

// IsNumeric of a text: what TryCDbl accepts.
bool IsNumeric(std::string_view text);

// What a text holds where a number is expected, by CDbl's syntax, white space around it
// passed over: a number as a whole (what TryCDbl accepts), a number followed by other
// text ("12.5mm"), a number beyond the double range, alone or leading ("1e309"), white
// space only, or no number at its start ("abc", "NaN", "inf").
enum class NumberTextKind { Number, LeadingNumber, OutOfRange, Blank, NotANumber };
[[nodiscard]] NumberTextKind KindOfNumberText(std::string_view text);

// Number text as the user types it into a box or cell that shows a number, one syntax
// for them all: Val's ("." whatever the locale, blanks, tabs and line feeds passed over
// anywhere, "&H" and "&O" whole numbers), with "," between groups of three digits of the
// whole part after a first group of one to three digits that does not start with 0
// ("1,234.5", "-12,345,678.25"), so that a text written with a thousands mask reads back
// as its number. Any other "," ends the number: "0,8", "1,23", "12,34.5", "1,234,5" and
// "1,,234" hold a leading number only, ",5" none.
[[nodiscard]] NumberTextKind KindOfGroupedText(std::string_view text);

// The leading number of a text by that syntax, as Val reads it: 0 when there is none, 6
// (overflow) beyond the range.
double GroupedVal(std::string_view text);

// The whole text as a number by that syntax: 13 (type mismatch) for anything else, white
// space alone included; 6 (overflow) beyond the range.
double GroupedNumber(std::string_view text);

// CSng: the nearest 32-bit float; 6 (overflow) when that is beyond its range or for NaN.
float CSng(double value);

// CInt and CLng: rounded half to even; 6 (overflow) when the rounded value is beyond
// the 16- or 32-bit range, and for NaN.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

// CBool of a text: "True"/"False" in any letter case, or a number (0 is False);
// 13 (type mismatch) otherwise.
bool CBool(std::string_view text);

// Format with a numeric mask: "0" a digit always shown, "#" a digit shown when
// significant, "." the locale's decimal separator, "," thousands grouping with the
// locale's separator, "%" multiplies by 100, "E+00"/"E-00" scientific. The value is
// rounded halves away from zero on its 15-digit decimal form (0.125 with "0.00" gives
// "0.13", 2.675 gives "2.68"). A negative value keeps its "-" even when it rounds to
// zero ("-0.00"); a point with no digit after it stays ("0.##" shows 1 as "1.").
// Other mask characters are copied. The mask "." yields the decimal separator alone;
// an empty mask gives CStr.
std::string Format(double value, std::string_view mask);

}  // namespace halvo
