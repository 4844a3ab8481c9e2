// Numbers to text and back for the whole system. Every conversion goes through one
// decimal digit string rounded halves away from zero on the exact binary value, so the
// general text, Str and Format agree to the last digit; text becomes a number through
// one correctly rounded decimal parse.
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "CheckedMath.h"
#include "Error.h"

namespace halvo {
namespace {

std::atomic<char> gDecimal{'.'};
std::atomic<char> gThousands{','};

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// Magnitudes of order above 1E+308 always overflow a double (of that order, some do);
// below 1E-330 they always round to zero.
constexpr int kMaxDecimalExponent = 308;
constexpr int kUnderflowDecimalExponent = -330;

// A magnitude as significant digits without trailing zeros and a decimal exponent:
// digits "15", exponent -3 is 1.5E-03. No digits means zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Copies of digits take a whole block of this many bytes: of a fixed size, they are made
// without a call.
constexpr std::size_t kDigitBlock = 16;

// Rounded digits held in a buffer of their own, without a text made for them. They lie
// in its first half, or begin there, so that a block read from any of them stays inside.
struct ShortDigits {
    std::array<char, 2 * kDigitBlock> buffer{};
    const char* digits = nullptr;
    int count = 0;
    int exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last digit, carrying; a carry out of the first digit makes
// "1" and raises the exponent.
void RoundUp(Decimal& d) {
    for (auto it = d.digits.rbegin(); it != d.digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
}

void StripTrailingZeros(Decimal& d) {
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
}

// Keeps `keep` leading digits, rounding halves away from zero on the digits dropped.
// Keeping none leaves zero, or one unit of the place above the first digit.
void RoundDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.erase(static_cast<std::size_t>(keep));
    if (up) {
        if (d.digits.empty()) {
            d.digits = "1";
            ++d.exponent;
        } else {
            RoundUp(d);
        }
    }
    StripTrailingZeros(d);
}

// Scientific digits of a non-negative finite value with `precision` digits after the
// point, split into digits and exponent.
Decimal ScientificDigits(double magnitude, int precision, char* first, char* last) {
    const std::to_chars_result r =
        std::to_chars(first, last, magnitude, std::chars_format::scientific, precision);
    Decimal d;
    const char* p = first;
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, r.ptr, exponent);
    d.exponent = exponent;
    return d;
}

// The magnitude rounded to `significant` digits, halves away from zero, through its
// exact decimal digits.
Decimal DecimalSignificantDigits(double magnitude, int significant) {
    // Sixteen guard digits decide the rounding unless they read exactly "5000...",
    // which a tie and a near-tie both produce; only then are the exact digits needed
    // (a double's exact decimal expansion has at most 767 significant digits).
    std::array<char, 64> shortBuffer{};
    Decimal d = ScientificDigits(magnitude, significant + 15, shortBuffer.data(),
                                 shortBuffer.data() + shortBuffer.size());
    const std::string_view guard =
        std::string_view(d.digits).substr(static_cast<std::size_t>(significant));
    if (guard[0] == '5' && guard.find_first_not_of('0', 1) == std::string_view::npos) {
        std::array<char, 1024> exactBuffer{};
        d = ScientificDigits(magnitude, 800, exactBuffer.data(),
                             exactBuffer.data() + exactBuffer.size());
    }
    RoundDigits(d, significant);
    return d;
}

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "00" to "99", the two digits of each number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// The decimal places k that give a normal magnitude times 10^k `digits` whole digits, or
// one more: 2^e <= magnitude < 2^(e + 1), its decimal order is that of 2^e or one more,
// and 1233 / 4096 is log10(2) to well within the orders a double has.
int PlacesForDigits(double magnitude, int digits) {
    const int binaryOrder =
        static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    return digits - 1 - ((binaryOrder * 1233) >> 12);
}

bool HasExactPowerOfTen(int places) {
    return places >= 0 && places < static_cast<int>(kExactPowersOfTen.size());
}

double ExactPowerOfTen(int places) { return kExactPowersOfTen[static_cast<std::size_t>(places)]; }

// The digits of a whole number of at most 16 digits, its trailing zeros dropped, that
// stands for the magnitude times 10^places. A number of at most eight digits comes as a
// 32-bit one, whose divisions by ten and its powers cost less.
template <typename Whole>
void PutWholeDigits(Whole whole, int places, ShortDigits& d) {
    // At most 15 trailing zeros: dropped eight, four, two and one at a time.
    int zeros = 0;
    const auto drop = [&whole, &zeros](Whole power, int count) {
        if (whole % power == 0) {
            whole /= power;
            zeros += count;
        }
    };
    drop(100'000'000, 8);
    drop(10'000, 4);
    drop(100, 2);
    drop(10, 1);
    // Its digits, written from the last two at a time, to end where the block does.
    char* const end = d.buffer.data() + kDigitBlock;
    char* first = end;
    while (whole >= 100) {
        const auto pair = static_cast<std::size_t>(whole % 100);
        whole /= 100;
        first -= 2;
        first[0] = kDigitPairs[2 * pair];
        first[1] = kDigitPairs[2 * pair + 1];
    }
    if (whole >= 10) {
        first -= 2;
        first[0] = kDigitPairs[2 * whole];
        first[1] = kDigitPairs[2 * whole + 1];
    } else {
        *--first = static_cast<char>('0' + whole);
    }
    d.digits = first;
    d.count = static_cast<int>(end - first);
    d.exponent = d.count + zeros - 1 - places;
}

// The shortest digits of a normal magnitude from about 1E-07 up to 1E+15, when they are
// no more than 15, found without a general conversion; false, for the general way,
// otherwise. The magnitude times 10^k, k chosen so that it has 15 whole digits, is
// rounded to a whole number n; when n / 10^k gives the magnitude back (both exact, the
// division correctly rounded), the text of n with k decimals reads back as the
// magnitude. Two such texts of no more than 15 digits lie within one unit in the last
// place of the magnitude, less than a step of the 15-digit grid apart (the bound of
// ShortestDigits), so they are one number: the shortest text.
//
// Most numbers written have few digits: they are tried first on a grid of seven whole
// digits, or eight, where n fits 32 bits. The same bound makes n, when it reads back, the
// shortest text.
bool ScaledShortestDigits(double magnitude, ShortDigits& d) {
    const int fewPlaces = PlacesForDigits(magnitude, kSingleDigits);
    if (HasExactPowerOfTen(fewPlaces)) {
        const auto few = static_cast<std::uint32_t>(magnitude * ExactPowerOfTen(fewPlaces) + 0.5);
        if (ExactlyEqual(static_cast<double>(few) / ExactPowerOfTen(fewPlaces), magnitude)) {
            PutWholeDigits(few, fewPlaces, d);
            return true;
        }
    }
    int places = PlacesForDigits(magnitude, kDoubleDigits);
    if (!HasExactPowerOfTen(places)) {
        return false;
    }
    double scaled = magnitude * ExactPowerOfTen(places);
    if (scaled >= ExactPowerOfTen(kDoubleDigits)) {
        if (places == 0) {
            return false;
        }
        --places;
        scaled = magnitude * ExactPowerOfTen(places);
    }
    const auto whole = static_cast<std::uint64_t>(scaled + 0.5);
    if (!ExactlyEqual(static_cast<double>(whole) / ExactPowerOfTen(places), magnitude)) {
        return false;
    }
    PutWholeDigits(whole, places, d);
    return true;
}

// A normal magnitude from about 1E-07 up to 1E+15 rounded to `significant` digits (at most
// 15), halves away from zero on its exact value, without a general conversion; false,
// for the general way, otherwise. The magnitude times 10^k, k chosen so that it has
// `significant` whole digits, is exactly hi + lo: hi the rounded product, lo its rounding
// error, which a fused multiply-add gives exactly. hi is below 2^50, so its fraction f is
// exact and a multiple of its unit in the last place, 1/8 or finer; |lo| is at most half
// that unit. Unless f is one half exactly, lo cannot carry the exact fraction across one
// half; when it is, the sign of lo decides, and lo = 0 is a tie, rounded up.
bool ScaledRoundedDigits(double magnitude, int significant, ShortDigits& d) {
    int places = PlacesForDigits(magnitude, significant);
    if (significant < 1 || significant > kDoubleDigits || !HasExactPowerOfTen(places)) {
        return false;
    }
    const double limit = ExactPowerOfTen(significant);
    double hi = magnitude * ExactPowerOfTen(places);
    double lo = std::fma(magnitude, ExactPowerOfTen(places), -hi);
    if (hi > limit || (ExactlyEqual(hi, limit) && lo >= 0.0)) {
        // The exact product has one whole digit too many.
        if (places == 0) {
            return false;
        }
        --places;
        hi = magnitude * ExactPowerOfTen(places);
        lo = std::fma(magnitude, ExactPowerOfTen(places), -hi);
    }
    const double below = std::floor(hi);
    const double fraction = hi - below;
    const bool up = fraction > 0.5 || (ExactlyEqual(fraction, 0.5) && lo >= 0.0);
    PutWholeDigits(static_cast<std::uint64_t>(below) + (up ? 1u : 0u), places, d);
    return true;
}

// The shortest digits that read back as the magnitude, when they are no more than
// `significant` (at most 15) and the magnitude is a normal double; false otherwise.
//
// They are then the magnitude rounded to `significant` digits. Let s be the shortest
// text, D its decimal exponent, v the magnitude. s reads back as v, so it lies within
// half a unit in the last place of v: |s - v| <= 2^-53 v. With no more than N digits, s
// lies on the grid of N-digit numbers of its decade, spaced 10^(D - N + 1).
// - When v lies in the same decade, v < 10^(D + 1), so |s - v| < 2^-53 10^(D + 1), which
//   is below half the spacing, 10^(D - N + 1) / 2, exactly when 10^N < 2^52, that is
//   N <= 15. s is then the one nearest grid point: v rounds to it, and no tie is
//   possible.
// - v cannot lie in another decade unless s = 10^D and v is just below it: a power of
//   ten between v and s would read back as v with one digit, and be nearer to v than
//   any other text of one digit, so it would be the shortest text. v then rounds on the
//   grid of decade D - 1, spaced 10^(D - N), and 10^D is on it; the same bound holds.
// A subnormal double has a unit in the last place far above 2^-53 of its value, so its
// shortest text may lie further than half a grid step away (5E-324 is
// 4.94065645841247E-324 to 15 digits): it takes the exact way.
bool ShortestDigits(double magnitude, int significant, ShortDigits& d) {
    if (significant > kDoubleDigits || magnitude < std::numeric_limits<double>::min()) {
        return false;
    }
    if (ScaledShortestDigits(magnitude, d)) {
        return d.count <= significant;
    }
    char* const first = d.buffer.data();
    const std::to_chars_result r =
        std::to_chars(first, first + d.buffer.size(), magnitude, std::chars_format::scientific);
    const char* e =
        std::find(static_cast<const char*>(first), static_cast<const char*>(r.ptr), 'e');
    // "d" or "d.ddd": the first digit moves onto the point.
    const int mantissa = static_cast<int>(e - first);
    d.digits = first;
    d.count = mantissa;
    if (mantissa > 1) {
        first[1] = first[0];
        d.digits = first + 1;
        d.count = mantissa - 1;
    }
    if (d.count > significant) {
        return false;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    std::from_chars(*(e + 1) == '+' ? e + 2 : e + 1, r.ptr, d.exponent);
    return true;
}

// A magnitude that is not zero rounded to `significant` digits (at most 15), halves away
// from zero on its exact value, in the short buffer: its shortest digits when they are no
// more, scaled where it can be, through its decimal digits otherwise.
void RoundedDigits(double magnitude, int significant, ShortDigits& d) {
    if (ShortestDigits(magnitude, significant, d) ||
        (magnitude >= std::numeric_limits<double>::min() &&
         ScaledRoundedDigits(magnitude, significant, d))) {
        return;
    }
    const Decimal exact = DecimalSignificantDigits(magnitude, significant);
    std::copy(exact.digits.begin(), exact.digits.end(), d.buffer.begin());
    d.digits = d.buffer.data();
    d.count = static_cast<int>(exact.digits.size());
    d.exponent = exact.exponent;
}

// The magnitude of a finite value rounded to `significant` digits, halves away from
// zero on its exact binary value.
Decimal SignificantDigits(double value, int significant) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        return {};
    }
    ShortDigits rounded;
    RoundedDigits(magnitude, significant, rounded);
    return {std::string(rounded.digits, static_cast<std::size_t>(rounded.count)), rounded.exponent};
}

void CheckFinite(double value, const char* source) {
    if (!std::isfinite(value)) {
        Raise(kErrOverflow, source);
    }
}

void AppendExponent(std::string& text, int exponent, bool plusSign, std::size_t minDigits) {
    if (exponent < 0) {
        text.push_back('-');
    } else if (plusSign) {
        text.push_back('+');
    }
    std::array<char, 16> buffer{};
    const std::to_chars_result r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(exponent));
    const std::size_t length = static_cast<std::size_t>(r.ptr - buffer.data());
    if (length < minDigits) {
        text.append(minDigits - length, '0');
    }
    text.append(buffer.data(), length);
}

// The general text, appended: fixed notation from 1E-04 up to the last whole number
// with `significant` digits, exponent notation outside.
void AppendGeneralDigits(std::string& text, double value, int significant, char separator) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        text.push_back('0');
        return;
    }
    ShortDigits rounded;
    RoundedDigits(magnitude, significant, rounded);
    const char* const digits = rounded.digits;
    const int count = rounded.count;
    const int exponent = rounded.exponent;
    // Put together in a buffer of its own and appended once: at most 20 characters, a
    // sign, 15 digits, the separator and three zeros, or the "E" before an exponent.
    // Digits and zeros go in whole blocks, of which the first n count; the last block
    // begins at the 18th character at the latest.
    std::array<char, 3 * kDigitBlock> buffer;
    char* out = buffer.data();
    const auto put = [&out](const char* from, int n) {
        std::memcpy(out, from, kDigitBlock);
        out += n;
    };
    const auto zeros = [&out](int n) {
        std::memset(out, '0', kDigitBlock);
        out += n;
    };
    if (value < 0.0) {
        *out++ = '-';
    }
    if (exponent <= -5 || exponent >= significant) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = separator;
            put(digits + 1, count - 1);
        }
        *out++ = 'E';
        text.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
        AppendExponent(text, exponent, true, 2);
        return;
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        put(digits, std::min(count, whole));
        if (count < whole) {
            zeros(whole - count);
        } else if (count > whole) {
            *out++ = separator;
            put(digits + whole, count - whole);
        }
    } else {
        *out++ = '0';
        *out++ = separator;
        zeros(-exponent - 1);
        put(digits, count);
    }
    text.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

std::string GeneralDigitsText(double value, int significant, char separator) {
    std::string text;
    AppendGeneralDigits(text, value, significant, separator);
    return text;
}

// A decimal number read from text: whole and fraction digits and an exponent (already
// limited to a range that cannot overflow an int).
struct DecimalText {
    bool negative = false;
    std::string wholeDigits;
    std::string fractionDigits;
    long long exponent = 0;
};

enum class ParseOutcome { kOk, kOutOfRange };

// Appends one exponent digit, saturating far beyond any double's range.
void AddExponentDigit(long long& exponent, char digit) {
    constexpr long long kLimit = 1'000'000'000;
    if (exponent < kLimit) {
        exponent = exponent * 10 + (digit - '0');
    }
}

// The nearest double to a decimal text; out of range when its magnitude is beyond the
// largest double. Magnitudes below the smallest subnormal become zero.
[[nodiscard]] ParseOutcome DecimalToDouble(const DecimalText& t, double& value) {
    // Decimal order of the first significant digit decides overflow and underflow
    // before the digits are handed over, so huge exponents never reach the parser.
    const std::size_t firstWhole = t.wholeDigits.find_first_not_of('0');
    const std::size_t firstFraction = t.fractionDigits.find_first_not_of('0');
    long long order = 0;
    if (firstWhole != std::string::npos) {
        order = static_cast<long long>(t.wholeDigits.size() - firstWhole) - 1;
    } else if (firstFraction != std::string::npos) {
        order = -static_cast<long long>(firstFraction) - 1;
    } else {
        value = t.negative ? -0.0 : 0.0;
        return ParseOutcome::kOk;
    }
    const long long magnitudeOrder = order + t.exponent;
    if (magnitudeOrder > kMaxDecimalExponent) {
        return ParseOutcome::kOutOfRange;
    }
    if (magnitudeOrder < kUnderflowDecimalExponent) {
        value = t.negative ? -0.0 : 0.0;
        return ParseOutcome::kOk;
    }
    std::string text = t.wholeDigits;
    if (text.empty()) {
        text.push_back('0');
    }
    text.push_back('.');
    text.append(t.fractionDigits);
    text.push_back('e');
    std::array<char, 24> buffer{};
    const std::to_chars_result e =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), t.exponent);
    text.append(buffer.data(), e.ptr);
    double magnitude = 0.0;
    const std::from_chars_result r =
        std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitudeOrder >= kMaxDecimalExponent) {
            return ParseOutcome::kOutOfRange;
        }
        magnitude = 0.0;
    }
    value = t.negative ? -magnitude : magnitude;
    return ParseOutcome::kOk;
}

// The hexadecimal or octal digits at the start of a text: how many there are.
std::size_t RadixDigitCount(std::string_view digits, int radix) {
    std::size_t count = 0;
    for (const char c : digits) {
        int digit = -1;
        if (IsDigit(c)) {
            digit = c - '0';
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0 || digit >= radix) {
            break;
        }
        ++count;
    }
    return count;
}

// Whole numbers after "&H" or "&O" in Val, from the digits RadixDigitCount found: a
// 16-bit pattern while it fits, else a 32-bit one, read as signed as the integer types
// hold them. Out of range beyond 32 bits.
[[nodiscard]] ParseOutcome RadixToDouble(std::string_view digits, int radix, double& value) {
    std::uint64_t pattern = 0;
    for (const char c : digits) {
        int digit = c - '0';
        if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        pattern = pattern * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        if (pattern > 0xFFFFFFFFu) {
            return ParseOutcome::kOutOfRange;
        }
    }
    if (pattern <= 0xFFFFu) {
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(pattern));
    } else {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    }
    return ParseOutcome::kOk;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimWhitespace(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The characters Val reads: blanks, tabs and line feeds do not count anywhere, even
// between digits.
std::string ValCharacters(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s.push_back(c);
        }
    }
    return s;
}

// The number at the start of Val's characters: decimal, or the digits of a "&H" or "&O"
// whole number, and how many characters it spans (0 when the text begins with none).
struct ValNumber {
    DecimalText decimal;
    int radix = 10;
    std::string_view radixDigits;
    std::size_t taken = 0;
};

// Whether Val's number reads "," between groups of three digits of its whole part.
enum class Grouping { None, Thousands };

// Whether the "," at s[comma] stands between groups of three digits, after the whole
// digits read so far. A first group that starts with 0 takes no separator: "0,800" is a
// comma typed for a point, not 800.
bool IsGroupSeparator(std::string_view s, std::size_t comma, const std::string& whole,
                      bool grouped) {
    const auto digitAt = [&](std::size_t k) { return k < s.size() && IsDigit(s[k]); };
    const bool groupBefore = grouped || (!whole.empty() && whole.size() <= 3 && whole[0] != '0');
    return groupBefore && digitAt(comma + 1) && digitAt(comma + 2) && digitAt(comma + 3) &&
           !digitAt(comma + 4);
}

ValNumber ReadValNumber(std::string_view s, Grouping grouping) {
    ValNumber n;
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = LowerAscii(s[1]);
        if (kind == 'h' || kind == 'o') {
            n.radix = kind == 'h' ? 16 : 8;
            n.radixDigits = s.substr(2, RadixDigitCount(s.substr(2), n.radix));
            n.taken = n.radixDigits.empty() ? 0 : 2 + n.radixDigits.size();
        }
        return n;
    }
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
    DecimalText& t = n.decimal;
    if (at(i) == '+' || at(i) == '-') {
        t.negative = at(i) == '-';
        ++i;
    }
    bool grouped = false;
    while (true) {
        if (IsDigit(at(i))) {
            t.wholeDigits.push_back(at(i++));
        } else if (grouping == Grouping::Thousands && at(i) == ',' &&
                   IsGroupSeparator(s, i, t.wholeDigits, grouped)) {
            grouped = true;
            ++i;
        } else {
            break;
        }
    }
    if (at(i) == '.') {
        ++i;
        while (IsDigit(at(i))) {
            t.fractionDigits.push_back(at(i++));
        }
    }
    if (t.wholeDigits.empty() && t.fractionDigits.empty()) {
        return n;
    }
    n.taken = i;
    // An exponent counts only with at least one digit; "1E" and "1E+" read as 1.
    const char mark = LowerAscii(at(i));
    if (mark == 'e' || mark == 'd') {
        std::size_t k = i + 1;
        const bool negativeExponent = at(k) == '-';
        if (at(k) == '+' || at(k) == '-') {
            ++k;
        }
        if (IsDigit(at(k))) {
            while (IsDigit(at(k))) {
                AddExponentDigit(t.exponent, at(k++));
            }
            n.taken = k;
        }
        if (negativeExponent) {
            t.exponent = -t.exponent;
        }
    }
    return n;
}

// The value of Val's number; 0 when there is none.
[[nodiscard]] ParseOutcome ValNumberToDouble(const ValNumber& n, double& value) {
    if (n.radix != 10) {
        return RadixToDouble(n.radixDigits, n.radix, value);
    }
    if (n.taken == 0) {
        value = 0.0;
        return ParseOutcome::kOk;
    }
    return DecimalToDouble(n.decimal, value);
}

// The leading number of a text by Val's syntax with the grouping given; 0 when there is
// none.
double ValOf(std::string_view text, Grouping grouping, const char* source) {
    double value = 0.0;
    if (ValNumberToDouble(ReadValNumber(ValCharacters(text), grouping), value) ==
        ParseOutcome::kOutOfRange) {
        Raise(kErrOverflow, source);
    }
    return value;
}

// What a text holds by Val's syntax with the grouping given.
NumberTextKind KindOfValNumber(std::string_view text, Grouping grouping) {
    const std::string s = ValCharacters(text);
    if (s.empty()) {
        return NumberTextKind::Blank;
    }
    const ValNumber n = ReadValNumber(s, grouping);
    if (n.taken == 0) {
        return NumberTextKind::NotANumber;
    }
    double ignored = 0.0;
    if (ValNumberToDouble(n, ignored) == ParseOutcome::kOutOfRange) {
        return NumberTextKind::OutOfRange;
    }
    return n.taken == s.size() ? NumberTextKind::Number : NumberTextKind::LeadingNumber;
}

// The longest number by CDbl's locale-aware syntax at the start of a text that begins
// with no white space: the characters it takes, 0 when the text does not begin with one.
// An exponent mark without digits is no part of the number.
[[nodiscard]] std::size_t ParseLocalePrefix(std::string_view text, DecimalText& t) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    if (at(i) == '+' || at(i) == '-') {
        t.negative = at(i) == '-';
        ++i;
    }
    const char decimal = DecimalSeparator();
    const char thousands = ThousandsSeparator();
    // A thousands separator counts only between two digits of the whole part.
    for (; i < text.size(); ++i) {
        const bool grouping = at(i) == thousands && thousands != decimal &&
                              !t.wholeDigits.empty() && IsDigit(at(i + 1));
        if (IsDigit(at(i))) {
            t.wholeDigits.push_back(at(i));
        } else if (!grouping) {
            break;
        }
    }
    if (at(i) == decimal && i < text.size()) {
        ++i;
        while (IsDigit(at(i))) {
            t.fractionDigits.push_back(at(i));
            ++i;
        }
    }
    if (t.wholeDigits.empty() && t.fractionDigits.empty()) {
        return 0;
    }
    if (at(i) == 'E' || at(i) == 'e') {
        std::size_t k = i + 1;
        bool negativeExponent = false;
        if (at(k) == '+' || at(k) == '-') {
            negativeExponent = at(k) == '-';
            ++k;
        }
        if (!IsDigit(at(k))) {
            return i;
        }
        while (IsDigit(at(k))) {
            AddExponentDigit(t.exponent, at(k));
            ++k;
        }
        if (negativeExponent) {
            t.exponent = -t.exponent;
        }
        i = k;
    }
    return i;
}

// The strict locale-aware number syntax of CDbl; false for anything else.
[[nodiscard]] bool ParseLocaleNumber(std::string_view text, DecimalText& t) {
    text = TrimWhitespace(text);
    return !text.empty() && ParseLocalePrefix(text, t) == text.size();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (LowerAscii(a[k]) != LowerAscii(b[k])) {
            return false;
        }
    }
    return true;
}

// Rounds half to even onto a whole number of type Int; 6 (overflow) beyond its range.
// Working on the magnitude keeps the fraction exact (x - floor(x) can round for small
// negative x).
template <typename Int>
Int RoundHalfEven(double value, const char* source) {
    if (std::isnan(value)) {
        Raise(kErrOverflow, source);
    }
    const double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    if (value < 0.0) {
        whole = -whole;
    }
    if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max()) {
        Raise(kErrOverflow, source);
    }
    return static_cast<Int>(whole);
}

// ---- Format ----

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// What a numeric mask asks for, found in one pass before any digit is placed.
struct MaskLayout {
    std::size_t wholeEnd = 0;   // end of the whole-number part (the "." or "E")
    int wholePlaces = 0;        // digit places before the point
    int minWholeDigits = 0;     // places from the first "0" on
    int fractionPlaces = 0;     // digit places after the point
    int minFractionDigits = 0;  // places up to the last "0" after the point
    bool grouping = false;
    bool percent = false;
    bool scientific = false;
    std::size_t exponentAt = 0;  // the "E" or "e" of the exponent
    int minExponentDigits = 0;
};

bool IsExponentMark(std::string_view mask, std::size_t k) {
    return (mask[k] == 'E' || mask[k] == 'e') && k + 1 < mask.size() &&
           (mask[k + 1] == '+' || mask[k + 1] == '-');
}

MaskLayout ReadMask(std::string_view mask) {
    MaskLayout m;
    m.wholeEnd = mask.size();
    bool inFraction = false;
    for (std::size_t k = 0; k < mask.size(); ++k) {
        const char c = mask[k];
        if (c == '%') {
            m.percent = true;
        }
        if (m.scientific) {
            if (c == '0') {
                ++m.minExponentDigits;
            }
            continue;
        }
        if (IsExponentMark(mask, k)) {
            m.scientific = true;
            m.exponentAt = k;
            if (!inFraction) {
                m.wholeEnd = k;
            }
            ++k;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            m.wholeEnd = k;
        } else if (c == ',' && !inFraction) {
            m.grouping = true;
        } else if (IsPlaceholder(c) && !inFraction) {
            ++m.wholePlaces;
            if (c == '0' && m.minWholeDigits == 0) {
                m.minWholeDigits = 1;
            } else if (m.minWholeDigits > 0) {
                ++m.minWholeDigits;
            }
        } else if (IsPlaceholder(c)) {
            ++m.fractionPlaces;
            if (c == '0') {
                m.minFractionDigits = m.fractionPlaces;
            }
        }
    }
    return m;
}

// Whole and fraction digits of a rounded decimal with the mask's minimum counts.
void SplitDigits(const Decimal& d, const MaskLayout& m, std::string& whole, std::string& fraction) {
    const int count = static_cast<int>(d.digits.size());
    for (int place = d.exponent; place >= 0; --place) {
        const int k = d.exponent - place;
        whole.push_back(k < count ? d.digits[static_cast<std::size_t>(k)] : '0');
    }
    if (d.digits.empty()) {
        whole.clear();
    }
    if (static_cast<int>(whole.size()) < m.minWholeDigits) {
        whole.insert(0, static_cast<std::size_t>(m.minWholeDigits) - whole.size(), '0');
    }
    for (int place = 1; place <= m.fractionPlaces; ++place) {
        const int k = d.exponent + place;
        fraction.push_back(
            k >= 0 && k < count && !d.digits.empty() ? d.digits[static_cast<std::size_t>(k)] : '0');
    }
    while (static_cast<int>(fraction.size()) > m.minFractionDigits && fraction.back() == '0') {
        fraction.pop_back();
    }
}

// Places the whole digits on the mask's whole-part places, right-aligned: extra digits
// go to the first place, grouping marks between thousands.
void EmitWhole(std::string& out, std::string_view mask, const MaskLayout& m,
               const std::string& whole) {
    const int length = static_cast<int>(whole.size());
    int place = 0;
    const auto emitDigit = [&](int k) {
        out.push_back(whole[static_cast<std::size_t>(k)]);
        const int fromRight = length - 1 - k;
        if (m.grouping && fromRight > 0 && fromRight % 3 == 0) {
            out.push_back(ThousandsSeparator());
        }
    };
    for (std::size_t k = 0; k < m.wholeEnd; ++k) {
        const char c = mask[k];
        if (IsPlaceholder(c)) {
            const int digit = length - m.wholePlaces + place;
            if (place == 0) {
                for (int extra = 0; extra < digit; ++extra) {
                    emitDigit(extra);
                }
            }
            if (digit >= 0) {
                emitDigit(digit);
            }
            ++place;
        } else if (c != ',') {
            out.push_back(c);
        }
    }
    // A mask without whole-part places still shows the whole digits, before the point.
    if (m.wholePlaces == 0) {
        for (int k = 0; k < length; ++k) {
            emitDigit(k);
        }
    }
}

std::string FormatMask(double value, std::string_view mask) {
    const MaskLayout m = ReadMask(mask);
    Decimal d = SignificantDigits(value, kDoubleDigits);
    if (m.percent && !d.digits.empty()) {
        d.exponent += 2;
    }
    int exponent = 0;
    if (m.scientific) {
        // Keep whole places plus fraction places of significant digits; the exponent
        // puts the first significant digit on the first whole place.
        RoundDigits(d, std::max(1, m.wholePlaces + m.fractionPlaces));
        if (!d.digits.empty()) {
            exponent = d.exponent - std::max(1, m.wholePlaces) + 1;
            d.exponent -= exponent;
        }
    } else {
        RoundDigits(d, d.exponent + 1 + m.fractionPlaces);
    }
    std::string whole;
    std::string fraction;
    SplitDigits(d, m, whole, fraction);

    // A negative value keeps its sign even when it rounds to zero.
    std::string out = value < 0.0 ? "-" : "";
    EmitWhole(out, mask, m, whole);
    std::size_t k = m.wholeEnd;
    std::size_t fractionPlace = 0;
    const std::size_t fractionEnd = m.scientific ? m.exponentAt : mask.size();
    for (; k < fractionEnd; ++k) {
        const char c = mask[k];
        if (c == '.' && k == m.wholeEnd) {
            out.push_back(DecimalSeparator());
        } else if (IsPlaceholder(c)) {
            if (fractionPlace < fraction.size()) {
                out.push_back(fraction[fractionPlace]);
            }
            ++fractionPlace;
        } else {
            out.push_back(c);
        }
    }
    if (m.scientific) {
        out.push_back(mask[k]);
        std::string exponentText;
        AppendExponent(exponentText, exponent, mask[k + 1] == '+',
                       static_cast<std::size_t>(m.minExponentDigits));
        const std::size_t digitsAt = exponentText.find_first_not_of("+-");
        out.append(exponentText, 0, digitsAt);
        bool placed = false;
        for (k += 2; k < mask.size(); ++k) {
            if (IsPlaceholder(mask[k])) {
                if (!placed) {
                    out.append(exponentText, digitsAt);
                    placed = true;
                }
            } else {
                out.push_back(mask[k]);
            }
        }
        if (!placed) {
            out.append(exponentText, digitsAt);
        }
    }
    return out;
}

}  // namespace

char DecimalSeparator() { return gDecimal.load(); }

char ThousandsSeparator() { return gThousands.load(); }

void SetLocaleSeparators(char decimalSeparator, char thousandsSeparator) {
    gDecimal.store(decimalSeparator);
    gThousands.store(thousandsSeparator);
}

std::string GeneralText(double value) {
    CheckFinite(value, "GeneralText");
    return GeneralDigitsText(value, kDoubleDigits, '.');
}

std::string GeneralTextSingle(float value) {
    CheckFinite(value, "GeneralTextSingle");
    return GeneralDigitsText(value, kSingleDigits, '.');
}

std::string CStr(double value) {
    CheckFinite(value, "CStr");
    return GeneralDigitsText(value, kDoubleDigits, DecimalSeparator());
}

void AppendCStr(std::string& text, double value) {
    CheckFinite(value, "CStr");
    AppendGeneralDigits(text, value, kDoubleDigits, DecimalSeparator());
}

std::string CStrSingle(float value) {
    CheckFinite(value, "CStr");
    return GeneralDigitsText(value, kSingleDigits, DecimalSeparator());
}

std::string CStr(bool value) { return value ? "True" : "False"; }

std::string Str(double value) {
    CheckFinite(value, "Str");
    std::string text = GeneralDigitsText(value, kDoubleDigits, '.');
    if (text[0] != '-') {
        text.insert(text.begin(), ' ');
    }
    return text;
}

std::string StrNoLeadingZero(double value) {
    std::string text = Str(value);
    if (text.size() > 2 && text[1] == '0' && text[2] == '.') {
        text.erase(1, 1);
    }
    return text;
}

std::string Hex(std::uint64_t value) {
    std::string text;
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

double Val(std::string_view text) { return ValOf(text, Grouping::None, "Val"); }

double GroupedVal(std::string_view text) { return ValOf(text, Grouping::Thousands, "GroupedVal"); }

NumberTextKind KindOfGroupedText(std::string_view text) {
    return KindOfValNumber(text, Grouping::Thousands);
}

double GroupedNumber(std::string_view text) {
    const NumberTextKind kind = KindOfGroupedText(text);
    if (kind == NumberTextKind::OutOfRange) {
        Raise(kErrOverflow, "GroupedNumber");
    }
    if (kind != NumberTextKind::Number) {
        Raise(kErrTypeMismatch, "GroupedNumber");
    }
    return GroupedVal(text);
}

double CDbl(std::string_view text) {
    DecimalText t;
    if (!ParseLocaleNumber(text, t)) {
        Raise(kErrTypeMismatch, "CDbl");
    }
    double value = 0.0;
    if (DecimalToDouble(t, value) == ParseOutcome::kOutOfRange) {
        Raise(kErrOverflow, "CDbl");
    }
    return value;
}

bool TryCDbl(std::string_view text, double& value) {
    DecimalText t;
    double parsed = 0.0;
    if (!ParseLocaleNumber(text, t) || DecimalToDouble(t, parsed) != ParseOutcome::kOk) {
        return false;
    }
    value = parsed;
    return true;
}

bool IsNumeric(std::string_view text) {
    double ignored = 0.0;
    return TryCDbl(text, ignored);
}

NumberTextKind KindOfNumberText(std::string_view text) {
    text = TrimWhitespace(text);
    if (text.empty()) {
        return NumberTextKind::Blank;
    }
    DecimalText t;
    const std::size_t taken = ParseLocalePrefix(text, t);
    if (taken == 0) {
        return NumberTextKind::NotANumber;
    }
    double ignored = 0.0;
    if (DecimalToDouble(t, ignored) == ParseOutcome::kOutOfRange) {
        return NumberTextKind::OutOfRange;
    }
    return taken == text.size() ? NumberTextKind::Number : NumberTextKind::LeadingNumber;
}

float CSng(double value) {
    if (std::isnan(value)) {
        Raise(kErrOverflow, "CSng");
    }
    // Rounding to nearest only gives infinity beyond the largest float's rounding range.
    const float single = static_cast<float>(value);
    if (std::isinf(single)) {
        Raise(kErrOverflow, "CSng");
    }
    return single;
}

std::int16_t CInt(double value) { return RoundHalfEven<std::int16_t>(value, "CInt"); }

std::int32_t CLng(double value) { return RoundHalfEven<std::int32_t>(value, "CLng"); }

bool CBool(std::string_view text) {
    const std::string_view trimmed = TrimWhitespace(text);
    if (EqualsIgnoringCase(trimmed, "True")) {
        return true;
    }
    if (EqualsIgnoringCase(trimmed, "False")) {
        return false;
    }
    double value = 0.0;
    if (!TryCDbl(trimmed, value)) {
        Raise(kErrTypeMismatch, "CBool");
    }
    return value != 0.0;
}

std::string Format(double value, std::string_view mask) {
    CheckFinite(value, "Format");
    if (mask.empty()) {
        return CStr(value);
    }
    return FormatMask(value, mask);
}

}  // namespace halvo
