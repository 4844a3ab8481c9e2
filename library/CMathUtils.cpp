/*
 * Compares, checks, searches and copies numbers and arrays held in Value objects, and packs 16-bit
 * words into 32-bit ones. The methods keep no state between calls: results come back as return
 * values or through reference arguments, and a raised Error reaches the caller except in
 * ArraysAreEqual, which turns it into false. Both ArrayLocate overloads supply only a way to read
 * one element and leave the search to LocateInTable. IsInBounds phrases each check as the
 * condition that fails it and asks Holds, which rests on CompareValues, so a comparison with null
 * cannot fail a check. ArraysAreEqual judges each pair of elements with NumbersAreEqual, and
 * SelfTest runs fixed samples through the public methods.
 */
#include "CMathUtils.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "App.h"
#include "CheckedMath.h"
#include "NumberText.h"

namespace halvo {
namespace {

// The range of a signed 16-bit word, which DWordMake accepts and the two DWordGet methods return.
constexpr std::int32_t kWordMin = -32768;
constexpr std::int32_t kWordMax = 32767;

// The element after `index`; an array can never reach past the largest index.
std::int32_t NextIndex(std::int32_t index) {
    // Adding 1 to the largest index would be signed overflow, which is undefined, so it is
    // reported as a subscript error instead.
    if (index == std::numeric_limits<std::int32_t>::max()) {
        Raise(kErrSubscript, "CMathUtils");
    }
    return index + 1;
}

// IsNumeric of a value: empty counts as a number, a date and null do not.
bool ReadsAsNumber(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Empty:
        case Value::Kind::Boolean:
        case Value::Kind::Integer:
        case Value::Kind::Long:
        case Value::Kind::Single:
        case Value::Kind::Double:
            return true;
        case Value::Kind::Text:
            return IsNumeric(value.Text());
        // Null, arrays and omitted arguments end here too, so IsInBounds leaves them unconverted
        // and CompareValues decides what becomes of them.
        default:
            return false;
    }
}

// Comparison of two values by the value rules: numbers as numbers, texts as texts
// (case-sensitively), empty as 0 or "" after its partner, a number below any text.
// No answer when either is null; an array or an omitted argument is a type mismatch.
std::optional<int> CompareValues(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    // Tested before the type check below, so null against an array or an omitted argument gives no
    // answer instead of a type mismatch.
    if (a.IsNull() || b.IsNull()) {
        return std::nullopt;
    }
    for (const Value* v : {&a, &b}) {
        if (v->IsArray() || v->IsMissing()) {
            Raise(kErrTypeMismatch, "CMathUtils.IsInBounds");
        }
    }
    const Kind ka = a.GetKind();
    const Kind kb = b.GetKind();
    if (ka == Kind::Empty && kb == Kind::Empty) {
        return 0;
    }
    // An empty value takes the side of its partner: text beside a text, otherwise a number. Two
    // empties have already returned, so the two flags cannot wait on each other.
    const bool aText = ka == Kind::Text || (ka == Kind::Empty && kb == Kind::Text);
    const bool bText = kb == Kind::Text || (kb == Kind::Empty && ka == Kind::Text);
    if (aText && bText) {
        // compare may return any positive or negative number; this reduces it to 1, 0 or -1, as
        // the numeric branch at the end does.
        const int c = a.ToText().compare(b.ToText());
        return (c > 0) - (c < 0);
    }
    // Texts on both sides have returned above, so from here at most one side is text, and that
    // side is the greater whatever it contains.
    if (aText) {
        return 1;
    }
    if (bText) {
        return -1;
    }
    const double da = a.ToDouble();
    const double db = b.ToDouble();
    return (da > db) - (da < db);
}

// A comparison that holds; one without an answer does not.
template <typename Predicate>
bool Holds(const Value& a, const Value& b, Predicate predicate) {
    // The predicate sees only -1, 0 or 1, the sign of a against b. Without an answer it is not
    // called and the result is false.
    const std::optional<int> c = CompareValues(a, b);
    return c.has_value() && predicate(*c);
}

// A limit in a status text: leading blank for 0 and above, "." as separator.
std::string SignBlank(const Value& limit) {
    // A null limit cannot fail a check itself, but a between check can fail on its other limit and
    // still has to print this one.
    if (limit.IsNull()) {
        return std::string();
    }
    return Str(limit.ToDouble());
}

const Value& ElementAt(const ValueArray& a, const std::array<std::int32_t, 3>& index,
                       std::int32_t order) {
    // The order must be 1 to 3, which ArraysAreEqual checks before it walks; the default branch
    // serves order 3.
    switch (order) {
        case 1:
            return a(index[0]);
        case 2:
            return a(index[0], index[1]);
        default:
            return a(index[0], index[1], index[2]);
    }
}

ValueArray ZeroArray(std::vector<ArrayBounds> bounds) {
    ValueArray a(std::move(bounds));
    // Every element is set to a double zero explicitly, so numeric code can read the array at
    // once.
    for (Value& v : a.Elements()) {
        v = 0.0;
    }
    return a;
}

// The bisection of ArrayLocate over the elements lo..hi that `x` reads.
template <typename XAt>
bool LocateInTable(std::int32_t lo, std::int32_t hi, XAt x, double arX, std::int32_t& anIndex) {
    // An empty vector arrives with hi = -1 and is turned away here, before any element is read.
    if (lo < 0 || hi < 0) {
        Raise(static_cast<std::int32_t>(EErrorsMathUtil::eErrMathUtilInvalidArrayLimts),
              std::string(kAppTitle) + "MathUtils.ArrayLocate",
              "One or more array bounds are below 0");
    }

    // Direction from the ends; outside the span the descending rule steers the search.
    bool inside = false;
    bool ascending = false;
    // The direction is judged from the two end elements alone, so the table must already be
    // ordered for the result to mean anything. When both ends equal arX, the table counts as
    // ascending.
    if (x(lo) <= arX && arX <= x(hi)) {
        inside = true;
        ascending = true;
    } else if (x(hi) <= arX && arX <= x(lo)) {
        inside = true;
    }

    // Tested before any bisection, so X equal to the second element gives the first
    // segment.
    if (ascending && arX <= x(NextIndex(lo))) {
        anIndex = lo;
        return true;
    }

    // Halves the range until lo and hi are neighbours; lo is then the start of the segment. In an
    // ascending table 10, 20, 30, 40 from index 0, arX = 30 moves lo to 1 and then to 2, so an
    // inner element belongs to the segment it starts. The second element is the exception, because
    // the test above has already answered it with lo.
    while (hi - lo > 1) {
        // The sum is formed in 64 bits, since two large 32-bit indices could overflow before the
        // division.
        const auto mid = static_cast<std::int32_t>((static_cast<std::int64_t>(lo) + hi) / 2);
        if (ascending) {
            if (arX >= x(mid)) {
                lo = mid;
            } else {
                hi = mid;
            }
        } else {
            // The strict test puts an element equal to arX at the end of its segment: in 40, 30,
            // 20, 10 from index 0, arX = 30 sets hi to 1 and gives index 0.
            if (arX < x(mid)) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
    }
    // The index is written even when the result is false, and then it is only where the search
    // stopped. For 1, 2, 3, 4 from index 0, arX = 5 gives 0 and arX = 0 gives 2, so callers have
    // to test the result before using the index.
    anIndex = lo;
    return inside;
}

}  // namespace

// The array's own bounds are searched, so anIndex counts from its lower bound, not necessarily
// from 0.
bool CMathUtils::ArrayLocate(const ValueArray& arXVals, double arX, std::int32_t& anIndex) const {
    return LocateInTable(
        arXVals.LBound(), arXVals.UBound(),
        [&arXVals](std::int32_t i) { return arXVals(i).ToDouble(); }, arX, anIndex);
}

bool CMathUtils::ArrayLocate(const std::vector<double>& arXVals, double arX,
                             std::int32_t& anIndex) const {
    // Checked before the size is cast below, where a larger count would not fit the 32-bit index.
    if (arXVals.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        Raise(kErrSubscript, "CMathUtils");
    }
    // The element after the first is read even for a table of one element, as for an
    // array: it is out of range there.
    auto x = [&arXVals](std::int32_t i) {
        if (static_cast<std::size_t>(i) >= arXVals.size()) {
            Raise(kErrSubscript, "CMathUtils");
        }
        return arXVals[static_cast<std::size_t>(i)];
    };
    return LocateInTable(0, static_cast<std::int32_t>(arXVals.size()) - 1, x, arX, anIndex);
}

bool CMathUtils::ArraysAreEqual(const Value& avArray1, const Value& avArray2, std::int32_t anOrder,
                                std::int32_t anNDPs) const {
    // An order outside 1 to 3 counts as equal without either argument being looked at.
    if (anOrder < 1 || anOrder > 3) {
        return true;
    }
    // A missing array, a missing dimension or index, or an element that is no number
    // all mean the arrays differ.
    try {
        const ValueArray& a = avArray1.Array();
        const ValueArray& b = avArray2.Array();
        for (int d = 1; d <= anOrder; ++d) {
            // Only the lower bounds are compared up front. A second array that ends earlier is
            // found during the walk, when reading past its end raises an Error and the handler
            // below returns false.
            if (a.LBound(d) != b.LBound(d)) {
                return false;
            }
        }
        std::array<std::int32_t, 3> index{};
        // Walks every index combination of the first array, last dimension innermost.
        auto walk = [&](auto& self, int dimension) -> bool {
            // Past the last dimension the index is complete, so this level compares one pair of
            // elements. The lambda receives itself as an argument because it cannot refer to its
            // own name while auto is being deduced.
            if (dimension > anOrder) {
                return NumbersAreEqual(ElementAt(a, index, anOrder), ElementAt(b, index, anOrder),
                                       anNDPs);
            }
            // The counter is 64 bits wide so that it can step past an upper bound equal to the
            // largest 32-bit index and end the loop.
            for (std::int64_t i = a.LBound(dimension); i <= a.UBound(dimension); ++i) {
                index[static_cast<std::size_t>(dimension - 1)] = static_cast<std::int32_t>(i);
                if (!self(self, dimension + 1)) {
                    return false;
                }
            }
            return true;
        };
        return walk(walk, 1);
    } catch (const Error&) {
        return false;
    }
}

bool CMathUtils::ArrayIsMonotonic1D(const Value& avArray, EMonotonicScale aeScaleType,
                                    const std::string& asName, std::string& asStatusMsg) const {
    const ValueArray& a = avArray.Array();
    // Each element is compared with the one before it, starting at the second. An array of one
    // element never enters the loop and passes for either scale.
    for (std::int64_t i = static_cast<std::int64_t>(a.LBound()) + 1; i <= a.UBound(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const double d = Checked(a(index).ToDouble() - a(index - 1).ToDouble());
        // A difference of 0 fails both scales, so 1, 1, 2 is not positive: the second element
        // gives d = 0. The message is written only on failure, so after a success the caller's
        // text is unchanged.
        if (aeScaleType == EMonotonicScale::emsPositive && d <= 0.0) {
            asStatusMsg = asName + " must be monotonic positive";
            return false;
        }
        if (aeScaleType == EMonotonicScale::emsNegative && d >= 0.0) {
            asStatusMsg = asName + " must be monotonic negative";
            return false;
        }
    }
    return true;
}

bool CMathUtils::ArrayIsMonotonic1D(const Value& avArray, EMonotonicScale aeScaleType,
                                    const std::string& asName) const {
    // Takes the status text that this overload's callers do not want.
    std::string ignored;
    return ArrayIsMonotonic1D(avArray, aeScaleType, asName, ignored);
}

void CMathUtils::CopyArray(ValueArray& target, const Value& source, int dimensions) const {
    // An empty source is a valid input here and becomes a one-element array holding 0, for example
    // bounds 0..0 by 0..0 for two dimensions.
    if (source.IsEmpty()) {
        target = ZeroArray(
            std::vector<ArrayBounds>(static_cast<std::size_t>(dimensions), ArrayBounds{0, 0}));
        return;
    }
    const ValueArray& s = source.Array();
    std::vector<ArrayBounds> bounds;
    for (int d = 1; d <= dimensions; ++d) {
        bounds.push_back(ArrayBounds{s.LBound(d), s.UBound(d)});
    }
    // Built aside, so that an element that is no number leaves the target as it was.
    ValueArray copy(std::move(bounds));
    // The flat copy below needs the same number of elements on both sides, which a source with
    // further dimensions would not guarantee. When the copy has no elements there is nothing to
    // read, so the difference is let through.
    if (s.Dimensions() != dimensions && copy.Count() > 0) {
        Raise(kErrSubscript, "CMathUtils.CopyArray");
    }
    // Equal bounds, so both arrays hold their elements in the same order.
    for (std::size_t k = 0; k < copy.Count(); ++k) {
        copy.Elements()[k] = s.Elements()[k].ToDouble();
    }
    target = std::move(copy);
}

void CMathUtils::CopyArray1D(ValueArray& arTargetArray, const Value& avArraySource) const {
    CopyArray(arTargetArray, avArraySource, 1);
}

void CMathUtils::CopyArray2D(ValueArray& arTargetArray, const Value& avTableSource) const {
    CopyArray(arTargetArray, avTableSource, 2);
}

void CMathUtils::CopyArray3D(ValueArray& arTargetArray, const Value& avTableSource) const {
    CopyArray(arTargetArray, avTableSource, 3);
}

std::int32_t CMathUtils::DWordGetHighWord(std::int32_t anDWord) const {
    // The low word is cleared first so that the division is exact. For -1 the cleared value is
    // -65536 and the result -1, while dividing -1 directly would round towards zero and give 0.
    const auto cleared =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(anDWord) & 0xFFFF0000u);
    return cleared / 65536;
}

std::int32_t CMathUtils::DWordGetLowWord(std::int32_t anDWord) const {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(anDWord) & 0xFFFFu);
    // Restores the sign of the low word: bits 0xFFFF read as 65535 and become -1, and 40000
    // becomes -25536.
    return low > kWordMax ? low - 65536 : low;
}

std::int32_t CMathUtils::DWordMake(std::int32_t anHighWord, std::int32_t anLowWord) const {
    if (anHighWord < kWordMin || anHighWord > kWordMax || anLowWord < kWordMin ||
        anLowWord > kWordMax) {
        Raise(kErrOverflow, "CMathUtils.DWordMake");
    }
    // The mask keeps a negative low word from borrowing from the high word. High 1 and low -1 give
    // 65536 + 65535 = 131071, from which the DWordGet methods recover 1 and -1.
    const std::int64_t low = static_cast<std::uint32_t>(anLowWord) & 0xFFFFu;
    // Computed in 64 bits; with both words in range the sum runs from -2147483648 to 2147483647,
    // so the final cast loses nothing.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(anHighWord) * 65536 + low);
}

bool CMathUtils::IsInBounds(const Value& avValue, const std::string& asName,
                            std::string& asStatusMsg, EBoundsChecks aeMode,
                            const Value& avFirstLimit, const Value& avSecondLimit) const {
    Value value = avValue;
    Value first = avFirstLimit;
    const Value& second = avSecondLimit;
    // When the value reads as a number, the first limit is turned into a double as well, so "10"
    // against "9" is compared by size and not as text. A null limit stays null and so cannot fail
    // the check.
    if (ReadsAsNumber(value)) {
        value = value.ToDouble();
        if (!first.IsNull()) {
            first = first.ToDouble();
        }
    }
    auto lessOrEqual = [](int c) { return c <= 0; };
    auto less = [](int c) { return c < 0; };
    auto greaterOrEqual = [](int c) { return c >= 0; };
    auto greater = [](int c) { return c > 0; };

    // The reason is written only for a failed check: a limit that is no number fails
    // to print, but may still be compared.
    const auto mode = static_cast<std::int32_t>(aeMode);
    bool fails = false;
    std::function<std::string()> reason;
    switch (mode) {
        case 1:
        case 9:
            // The tests ask whether the check fails, so the exclusive mode uses "less or equal"
            // and the inclusive one "less". With limit 10, a value of 10 fails mode 1 and passes
            // mode 9.
            fails = mode == 1 ? Holds(value, first, lessOrEqual) : Holds(value, first, less);
            reason = [&] { return " must be greater than " + SignBlank(first); };
            break;
        case 2:
        case 10:
            fails = mode == 2 ? Holds(value, first, greaterOrEqual) : Holds(value, first, greater);
            reason = [&] { return " must be less than " + SignBlank(first); };
            break;
        case 4: {
            // Both sides are compared, as an Or of two comparisons does.
            const bool low = Holds(value, first, lessOrEqual);
            const bool high = Holds(value, second, greaterOrEqual);
            fails = low || high;
            // The lambda outlives this block and holds references, so it may use first and second
            // but not low or high, which are gone when it is called.
            reason = [&] {
                return " must be greater than " + SignBlank(first) + " and less than " +
                       SignBlank(second);
            };
            break;
        }
        case 12: {
            const bool low = Holds(value, first, less);
            const bool high = Holds(value, second, greater);
            fails = low || high;
            reason = [&] {
                return " must be equal to or between " + SignBlank(first) + " and" +
                       SignBlank(second);
            };
            break;
        }
        case 16:
            fails = Holds(value, first, [](int c) { return c == 0; });
            reason = [&] {
                // The limit is printed as text here, not through SignBlank, because this mode also
                // serves limits that are not numbers.
                const std::string limitText = first.ToText();
                return limitText.empty() ? std::string(" must not be empty ")
                                         : " must not equal " + limitText;
            };
            break;
        default:
            return true;
    }
    if (fails) {
        asStatusMsg = asName + reason();
        return false;
    }
    return true;
}

bool CMathUtils::NumbersAreEqual(const Value& avNumber1, const Value& avNumber2,
                                 std::int32_t anNDPs) const {
    // The tolerance is 1 for 0 places and 0.01 for 2, and a difference of exactly the tolerance
    // still counts as equal. With 0 places, 3 and 4 are therefore equal.
    const double tolerance =
        Div(1.0, Pow(10.0, anNDPs, "CMathUtils.NumbersAreEqual"), "CMathUtils.NumbersAreEqual");
    if (avNumber1.IsNull() || avNumber2.IsNull()) {
        return true;
    }
    const double difference = std::fabs(
        Checked(avNumber1.ToDouble() - avNumber2.ToDouble(), "CMathUtils.NumbersAreEqual"));
    return !(difference > tolerance);
}

void CMathUtils::SelfTest(std::vector<std::string>& failedTests) const {
    const CMathUtils utils;

    // Word packing round trip.
    const std::array<std::pair<std::int32_t, std::int32_t>, 2> words{{{7740, 339}, {40, 5}}};
    // Each group stops at its first failure, so its name is added at most once per run.
    for (const auto& [high, low] : words) {
        const std::int32_t dword = utils.DWordMake(high, low);
        if (utils.DWordGetHighWord(dword) != high || utils.DWordGetLowWord(dword) != low) {
            failedTests.push_back("MakeDWord");
            break;
        }
    }

    // Bounds checks; whole numbers go in as 16-bit integers.
    struct BoundsCase {
        Value value;
        EBoundsChecks mode;
        Value first;
        // Read only by the between modes; the other cases leave it as an empty Value.
        Value second;
        bool expected;
    };
    using B = EBoundsChecks;
    auto whole = [](std::int16_t n) { return Value(n); };
    const B between = B::evcBetween;
    const B betweenInclusive = B::evcBetween | B::evcInclusive;
    const std::vector<BoundsCase> boundsCases = {
        {whole(10), B::evcGreaterThan, whole(9), Value(), true},
        {10.1, B::evcGreaterThan, whole(10), Value(), true},
        {whole(11), between, whole(10), whole(12), true},
        {10.5, between, 10.4, 10.6, true},
        {10.4, betweenInclusive, 10.4, 10.6, true},
        {10.6, betweenInclusive, 10.4, 10.6, true},
        {10.6, B::evcLessThan, 10.7, Value(), true},
        {10.6, B::evcNotEqual, 10.7, Value(), true},
        {whole(10), B::evcGreaterThan, whole(11), Value(), false},
        {10.1, B::evcGreaterThan, 10.2, Value(), false},
        {whole(13), between, whole(10), whole(12), false},
        {10.7, between, 10.4, 10.6, false},
        {10.39, betweenInclusive, 10.4, 10.6, false},
        {10.61, betweenInclusive, 10.4, 10.6, false},
        {10.8, B::evcLessThan, 10.7, Value(), false},
        {10.6, B::evcNotEqual, 10.6, Value(), false},
    };
    for (const BoundsCase& c : boundsCases) {
        std::string message;
        if (utils.IsInBounds(c.value, "", message, c.mode, c.first, c.second) != c.expected) {
            failedTests.push_back("SelfTest_IsInBounds");
            break;
        }
    }

    // Monotonic scales.
    const Value rising(ValueArray::FromDoubles({0.0, 1.0, 2.0}));
    // A single element has no neighbour to compare with and must pass.
    const Value single(ValueArray::FromDoubles({2.0}));
    if (!utils.ArrayIsMonotonic1D(rising, EMonotonicScale::emsPositive, "test") ||
        utils.ArrayIsMonotonic1D(rising, EMonotonicScale::emsNegative, "test") ||
        !utils.ArrayIsMonotonic1D(single, EMonotonicScale::emsPositive, "test")) {
        failedTests.push_back("SelfTest_ArrayIsMonotonic");
    }

    // Arrays that differ only in their extent are not equal.
    struct EqualityCase {
        std::vector<ArrayBounds> a;
        std::vector<ArrayBounds> b;
    };
    const ArrayBounds four{0, 3};
    const ArrayBounds three{0, 2};
    const std::vector<EqualityCase> equalityCases = {
        {{four, four, four}, {three, four, four}},
        {{four, four, four}, {four, three, four}},
        {{four, four, four}, {four, four, three}},
        {{four, four}, {four, three}},
        {{four, four}, {three, four}},
        {{four}, {three}},
    };
    // The arrays hold zeros only, so no pair of elements can differ and only the extents can make
    // the result false. In each case the first array is the longer one in some dimension, which
    // takes the walk past the end of the second.
    for (const EqualityCase& c : equalityCases) {
        const Value a(ZeroArray(c.a));
        const Value b(ZeroArray(c.b));
        if (utils.ArraysAreEqual(a, b, static_cast<std::int32_t>(c.a.size()))) {
            failedTests.push_back("SelfTest_ArraysAreEqual");
            break;
        }
    }
}

}  // namespace halvo
