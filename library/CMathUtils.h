// Array and number utilities: tolerant equality of numbers and arrays, monotonic and
// bounds checks with status texts, bisection in an ordered table, copies of value
// arrays into arrays of doubles, and packing of two 16-bit words into one 32-bit word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Error.h"
#include "Value.h"

namespace halvo {

enum class EMonotonicScale : std::int32_t {
    emsPositive = 0,
    emsNegative = 1,
};

// Bit flags; IsInBounds acts only on greater, less, between (each alone or with
// inclusive) and not-equal. Every other combination passes unchecked.
enum class EBoundsChecks : std::int32_t {
    evcGreaterThan = 1,
    evcLessThan = 2,
    evcBetween = 4,
    evcInclusive = 8,
    evcNotEqual = 16,
};

constexpr EBoundsChecks operator|(EBoundsChecks a, EBoundsChecks b) {
    return static_cast<EBoundsChecks>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

enum class EErrorsMathUtil : std::int32_t {
    eErrMathUtilInvalidArrayLimts = kErrComponentBase + 513,
};

class CMathUtils {
public:
    // Finds i with x(i) <= arX <= x(i + 1) (ascending) or x(i) > arX >= x(i + 1)
    // (descending) by bisection over the whole array; false when arX lies outside the
    // span of the first and last element. A negative bound raises
    // eErrMathUtilInvalidArrayLimts.
    bool ArrayLocate(const ValueArray& arXVals, double arX, std::int32_t& anIndex) const;
    // The same over a plain vector, indexed from 0; an element read beyond its end (the
    // second of a table of one element) raises 9.
    bool ArrayLocate(const std::vector<double>& arXVals, double arX, std::int32_t& anIndex) const;

    // Element by element over anOrder (1 to 3) dimensions of avArray1 with
    // NumbersAreEqual; any error while comparing gives false.
    bool ArraysAreEqual(const Value& avArray1, const Value& avArray2, std::int32_t anOrder,
                        std::int32_t anNDPs = 0) const;

    // Strictly rising or falling; on failure asStatusMsg names asName.
    bool ArrayIsMonotonic1D(const Value& avArray, EMonotonicScale aeScaleType,
                            const std::string& asName, std::string& asStatusMsg) const;
    bool ArrayIsMonotonic1D(const Value& avArray, EMonotonicScale aeScaleType,
                            const std::string& asName) const;

    // The target takes the source's bounds and its elements as doubles; an empty source
    // gives a single 0 at index 0 in every dimension.
    void CopyArray1D(ValueArray& arTargetArray, const Value& avArraySource) const;
    void CopyArray2D(ValueArray& arTargetArray, const Value& avTableSource) const;
    void CopyArray3D(ValueArray& arTargetArray, const Value& avTableSource) const;

    // Words as signed 16-bit numbers; DWordMake raises 6 for a word outside
    // -32768..32767.
    std::int32_t DWordGetHighWord(std::int32_t anDWord) const;
    std::int32_t DWordGetLowWord(std::int32_t anDWord) const;
    std::int32_t DWordMake(std::int32_t anHighWord, std::int32_t anLowWord) const;

    // False when the check of aeMode fails, with asStatusMsg telling why.
    bool IsInBounds(const Value& avValue, const std::string& asName, std::string& asStatusMsg,
                    EBoundsChecks aeMode, const Value& avFirstLimit,
                    const Value& avSecondLimit = Value::Missing()) const;

    // Equal when the numbers differ by no more than 1 / 10 ^ anNDPs; a null value
    // always counts as equal.
    bool NumbersAreEqual(const Value& avNumber1, const Value& avNumber2, std::int32_t anNDPs) const;

    // Built-in self test: appends a fixed name for every failed test.
    void SelfTest(std::vector<std::string>& failedTests) const;

private:
    void CopyArray(ValueArray& target, const Value& source, int dimensions) const;
};

}  // namespace halvo
