// The tagged value that crosses the library's interfaces: nothing yet (empty), null, a
// Boolean, a whole number, a floating-point number, a date, a text, the marker of an
// omitted optional argument, or an array with its own bounds per dimension.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace halvo {

class Value;

// Bounds of one dimension; an array without elements has 0 and -1.
struct ArrayBounds {
    std::int32_t lower = 0;
    std::int32_t upper = -1;
};

// An array of values with one to many dimensions, each with its own bounds. Elements are
// stored with the first index outermost. Copies are deep. Every index is checked and an
// index outside its bounds raises 9 "Subscript out of range".
class ValueArray {
public:
    ValueArray();  // one dimension, bounds 0 and -1
    explicit ValueArray(std::vector<ArrayBounds> bounds);

    static ValueArray OneD(std::int32_t lower, std::int32_t upper);
    static ValueArray TwoD(std::int32_t lower1, std::int32_t upper1, std::int32_t lower2,
                           std::int32_t upper2);
    static ValueArray ThreeD(std::int32_t lower1, std::int32_t upper1, std::int32_t lower2,
                             std::int32_t upper2, std::int32_t lower3, std::int32_t upper3);
    // A one-dimensional array of doubles from `lower` on.
    static ValueArray FromDoubles(const std::vector<double>& values, std::int32_t lower = 0);

    int Dimensions() const { return static_cast<int>(bounds_.size()); }
    // Bounds of dimension 1..Dimensions(); any other dimension raises 9.
    std::int32_t LBound(int dimension = 1) const;
    std::int32_t UBound(int dimension = 1) const;
    const std::vector<ArrayBounds>& Bounds() const { return bounds_; }
    std::size_t Count() const { return elements_.size(); }
    bool IsEmpty() const { return elements_.empty(); }

    // Element access; the number of indices must match the dimensions (9 otherwise).
    Value& At(std::initializer_list<std::int32_t> indices);
    const Value& At(std::initializer_list<std::int32_t> indices) const;
    Value& operator()(std::int32_t i);
    const Value& operator()(std::int32_t i) const;
    Value& operator()(std::int32_t i, std::int32_t j);
    const Value& operator()(std::int32_t i, std::int32_t j) const;
    Value& operator()(std::int32_t i, std::int32_t j, std::int32_t k);
    const Value& operator()(std::int32_t i, std::int32_t j, std::int32_t k) const;

    // ReDim: new bounds, every element empty. ReDim Preserve keeps the elements of the
    // common index range; only the last dimension may change (9 otherwise).
    void Redim(std::vector<ArrayBounds> bounds);
    void RedimPreserve(std::vector<ArrayBounds> bounds);

    // Elements in storage order, first index outermost.
    const std::vector<Value>& Elements() const { return elements_; }
    std::vector<Value>& Elements() { return elements_; }

private:
    std::size_t Offset(const std::int32_t* indices, std::size_t count) const;

    std::vector<ArrayBounds> bounds_;
    std::vector<Value> elements_;
};

class Value {
public:
    enum class Kind {
        Empty,
        Null,
        Boolean,
        Integer,
        Long,
        Single,
        Double,
        Date,
        Text,
        Array,
        Missing
    };

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(std::int16_t i) : data_(i) {}
    Value(std::int32_t i) : data_(i) {}
    Value(float f) : data_(f) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(ValueArray a) : data_(std::make_unique<ValueArray>(std::move(a))) {}

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value() = default;

    static Value Null();
    static Value Missing();
    static Value Date(double serial);

    Kind GetKind() const;
    bool IsEmpty() const { return GetKind() == Kind::Empty; }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsMissing() const { return GetKind() == Kind::Missing; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    // A Boolean, whole, floating-point or date value.
    bool IsNumber() const;

    // Conversions as the value arithmetic makes them: empty is 0 or "",
    // true is -1, a text converts through CDbl (13 when it is no number), null raises
    // 94 and an array 13.
    double ToDouble() const;
    std::int32_t ToLong() const;     // CLng: banker's rounding, 6 on overflow
    std::int16_t ToInteger() const;  // CInt
    bool ToBool() const;
    std::string ToText() const;  // CStr

    // Direct access; the wrong kind raises 13.
    const std::string& Text() const;
    const ValueArray& Array() const;
    ValueArray& Array();

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct MissingTag {
        bool operator==(const MissingTag&) const = default;
    };
    struct DateTag {
        double serial = 0.0;
    };
    using ArrayPtr = std::unique_ptr<ValueArray>;
    std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, float, double, DateTag,
                 std::string, ArrayPtr, MissingTag>
        data_;
};

}  // namespace halvo
