#include "Value.h"

#include <algorithm>

#include "Error.h"
#include "NumberText.h"

namespace halvo {
namespace {

// Multiplies the extents: 1 to 3 by 0 to 1 gives 3 * 2 = 6. An upper bound one below the lower is
// an allowed empty dimension and makes the whole count 0; anything lower raises an error.
std::size_t CheckedCount(const std::vector<ArrayBounds>& bounds) {
    std::size_t count = 1;
    for (const ArrayBounds& b : bounds) {
        if (b.upper < b.lower - 1) {
            Raise(kErrSubscript, "ValueArray");
        }
        // Widened to 64 bits first, since the extent of bounds such as -2000000000 and 2000000000
        // does not fit 32.
        count *= static_cast<std::size_t>(static_cast<std::int64_t>(b.upper) - b.lower + 1);
    }
    return bounds.empty() ? 0 : count;
}

}  // namespace

ValueArray::ValueArray() : bounds_{ArrayBounds{0, -1}} {}

ValueArray::ValueArray(std::vector<ArrayBounds> bounds) { Redim(std::move(bounds)); }

ValueArray ValueArray::OneD(std::int32_t lower, std::int32_t upper) {
    return ValueArray({ArrayBounds{lower, upper}});
}

ValueArray ValueArray::TwoD(std::int32_t lower1, std::int32_t upper1, std::int32_t lower2,
                            std::int32_t upper2) {
    return ValueArray({ArrayBounds{lower1, upper1}, ArrayBounds{lower2, upper2}});
}

ValueArray ValueArray::ThreeD(std::int32_t lower1, std::int32_t upper1, std::int32_t lower2,
                              std::int32_t upper2, std::int32_t lower3, std::int32_t upper3) {
    return ValueArray(
        {ArrayBounds{lower1, upper1}, ArrayBounds{lower2, upper2}, ArrayBounds{lower3, upper3}});
}

// An empty vector gives an upper bound of lower - 1, the form of an array without elements.
// Position i of the storage holds index lower + i, so the values go in without Offset.
ValueArray ValueArray::FromDoubles(const std::vector<double>& values, std::int32_t lower) {
    ValueArray a = OneD(lower, lower + static_cast<std::int32_t>(values.size()) - 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        a.elements_[i] = Value(values[i]);
    }
    return a;
}

std::int32_t ValueArray::LBound(int dimension) const {
    if (dimension < 1 || dimension > Dimensions()) {
        Raise(kErrSubscript, "LBound");
    }
    return bounds_[static_cast<std::size_t>(dimension - 1)].lower;
}

std::int32_t ValueArray::UBound(int dimension) const {
    if (dimension < 1 || dimension > Dimensions()) {
        Raise(kErrSubscript, "UBound");
    }
    return bounds_[static_cast<std::size_t>(dimension - 1)].upper;
}

// The last index varies fastest. With bounds 1 to 2 and 0 to 2, the indices (2, 1) give 0 * 2 + 1
// = 1, then 1 * 3 + 1 = 4.
std::size_t ValueArray::Offset(const std::int32_t* indices, std::size_t count) const {
    if (count != bounds_.size()) {
        Raise(kErrSubscript, "ValueArray");
    }
    std::size_t offset = 0;
    for (std::size_t d = 0; d < count; ++d) {
        const ArrayBounds& b = bounds_[d];
        if (indices[d] < b.lower || indices[d] > b.upper) {
            Raise(kErrSubscript, "ValueArray");
        }
        const auto extent =
            static_cast<std::size_t>(static_cast<std::int64_t>(b.upper) - b.lower + 1);
        offset = offset * extent + static_cast<std::size_t>(indices[d] - b.lower);
    }
    return offset;
}

// The reference points into the element vector and is no longer valid after Redim or
// RedimPreserve.
Value& ValueArray::At(std::initializer_list<std::int32_t> indices) {
    return elements_[Offset(indices.begin(), indices.size())];
}

const Value& ValueArray::At(std::initializer_list<std::int32_t> indices) const {
    return elements_[Offset(indices.begin(), indices.size())];
}

Value& ValueArray::operator()(std::int32_t i) { return At({i}); }
const Value& ValueArray::operator()(std::int32_t i) const { return At({i}); }
Value& ValueArray::operator()(std::int32_t i, std::int32_t j) { return At({i, j}); }
const Value& ValueArray::operator()(std::int32_t i, std::int32_t j) const { return At({i, j}); }
Value& ValueArray::operator()(std::int32_t i, std::int32_t j, std::int32_t k) {
    return At({i, j, k});
}
const Value& ValueArray::operator()(std::int32_t i, std::int32_t j, std::int32_t k) const {
    return At({i, j, k});
}

void ValueArray::Redim(std::vector<ArrayBounds> bounds) {
    if (bounds.empty()) {
        Raise(kErrSubscript, "ReDim");
    }
    // Counted before any member changes, so bounds that are refused leave the array as it was.
    const std::size_t count = CheckedCount(bounds);
    bounds_ = std::move(bounds);
    // The length must stay the product of the extents, because Offset checks indices against the
    // bounds alone.
    elements_.assign(count, Value());
}

// Builds a second array and moves the common elements across. As the leading dimensions and the
// last lower bound are the same in both, an element keeps its row and its column and only the row
// length differs.
void ValueArray::RedimPreserve(std::vector<ArrayBounds> bounds) {
    if (bounds.size() != bounds_.size()) {
        Raise(kErrSubscript, "ReDim");
    }
    for (std::size_t d = 0; d + 1 < bounds.size(); ++d) {
        if (bounds[d].lower != bounds_[d].lower || bounds[d].upper != bounds_[d].upper) {
            Raise(kErrSubscript, "ReDim");
        }
    }
    if (bounds.back().lower != bounds_.back().lower) {
        Raise(kErrSubscript, "ReDim");
    }
    // Checks the new bounds before any element is moved and leaves every element empty, which is
    // what the added ones stay.
    ValueArray resized(bounds);
    const ArrayBounds oldLast = bounds_.back();
    const ArrayBounds newLast = bounds.back();
    const auto oldExtent =
        static_cast<std::size_t>(static_cast<std::int64_t>(oldLast.upper) - oldLast.lower + 1);
    const auto newExtent =
        static_cast<std::size_t>(static_cast<std::int64_t>(newLast.upper) - newLast.lower + 1);
    const std::size_t keep = std::min(oldExtent, newExtent);
    // A row is one run of the last dimension, so this is the product of the other extents. An old
    // extent of 0 has nothing to keep and must not be divided by.
    const std::size_t rows = oldExtent == 0 ? 0 : elements_.size() / oldExtent;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < keep; ++c) {
            // When the last dimension grows from 3 to 4, row 1, column 1 moves from position 4 to
            // position 5.
            resized.elements_[r * newExtent + c] = std::move(elements_[r * oldExtent + c]);
        }
    }
    *this = std::move(resized);
}

Value::Value(const Value& other) { *this = other; }

Value& Value::operator=(const Value& other) {
    if (this == &other) {
        return *this;
    }
    if (const ArrayPtr* a = std::get_if<ArrayPtr>(&other.data_)) {
        // A unique_ptr cannot be copied, so the array is cloned with all its elements, and the two
        // values share nothing afterwards.
        data_ = std::make_unique<ValueArray>(**a);
    } else {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // visit compiles this body for every alternative, and the assignment would not
                // compile for the pointer. The array case was handled above.
                if constexpr (!std::is_same_v<T, ArrayPtr>) {
                    data_ = v;
                }
            },
            other.data_);
    }
    return *this;
}

Value Value::Null() {
    Value v;
    v.data_ = NullTag{};
    return v;
}

Value Value::Missing() {
    Value v;
    v.data_ = MissingTag{};
    return v;
}

Value Value::Date(double serial) {
    Value v;
    v.data_ = DateTag{serial};
    return v;
}

Value::Kind Value::GetKind() const {
    // Indexed by the position of the alternative in the variant, so the order must follow the
    // declaration of data_: a string is alternative 8 and gives Text. A new alternative needs its
    // entry at the same place.
    static constexpr Kind kinds[] = {Kind::Empty, Kind::Null,   Kind::Boolean, Kind::Integer,
                                     Kind::Long,  Kind::Single, Kind::Double,  Kind::Date,
                                     Kind::Text,  Kind::Array,  Kind::Missing};
    return kinds[data_.index()];
}

bool Value::IsNumber() const {
    switch (GetKind()) {
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Single:
        case Kind::Double:
        case Kind::Date:
            return true;
        default:
            return false;
    }
}

double Value::ToDouble() const {
    switch (GetKind()) {
        case Kind::Empty:
            return 0.0;
        case Kind::Boolean:
            return std::get<bool>(data_) ? -1.0 : 0.0;
        case Kind::Integer:
            return std::get<std::int16_t>(data_);
        case Kind::Long:
            return std::get<std::int32_t>(data_);
        case Kind::Single:
            return std::get<float>(data_);
        case Kind::Double:
            return std::get<double>(data_);
        case Kind::Date:
            return std::get<DateTag>(data_).serial;
        case Kind::Text:
            return CDbl(std::get<std::string>(data_));
        case Kind::Null:
            Raise(kErrInvalidNull, "Value");
        // An array and the marker of an omitted argument end here.
        default:
            Raise(kErrTypeMismatch, "Value");
    }
}

std::int32_t Value::ToLong() const {
    if (GetKind() == Kind::Long) {
        return std::get<std::int32_t>(data_);
    }
    return CLng(ToDouble());
}

std::int16_t Value::ToInteger() const {
    if (GetKind() == Kind::Integer) {
        return std::get<std::int16_t>(data_);
    }
    return CInt(ToDouble());
}

bool Value::ToBool() const {
    switch (GetKind()) {
        case Kind::Boolean:
            return std::get<bool>(data_);
        case Kind::Text:
            return CBool(std::get<std::string>(data_));
        default:
            return ToDouble() != 0.0;
    }
}

std::string Value::ToText() const {
    switch (GetKind()) {
        case Kind::Empty:
            return std::string();
        case Kind::Boolean:
            return CStr(std::get<bool>(data_));
        case Kind::Integer:
        case Kind::Long:
        case Kind::Double:
        case Kind::Date:
            return CStr(ToDouble());
        case Kind::Single:
            // Kept apart from the doubles because widening shows digits a float does not hold: 0.1
            // would become 0.10000000149.
            return CStrSingle(std::get<float>(data_));
        case Kind::Text:
            return std::get<std::string>(data_);
        case Kind::Null:
            Raise(kErrInvalidNull, "Value");
        default:
            Raise(kErrTypeMismatch, "Value");
    }
}

// Converts nothing: a number raises here, while ToText would give its digits. The reference lasts
// only until the value is assigned anew.
const std::string& Value::Text() const {
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        return *s;
    }
    Raise(kErrTypeMismatch, "Value");
}

const ValueArray& Value::Array() const {
    if (const ArrayPtr* a = std::get_if<ArrayPtr>(&data_)) {
        return **a;
    }
    Raise(kErrTypeMismatch, "Value");
}

// Gives the array the value owns, so changes made through it need no copy and no assignment back.
ValueArray& Value::Array() {
    if (ArrayPtr* a = std::get_if<ArrayPtr>(&data_)) {
        return **a;
    }
    Raise(kErrTypeMismatch, "Value");
}

}  // namespace halvo
