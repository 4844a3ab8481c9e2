// One cell of a solved state's result channels. It stays empty until a step of the
// calculation writes it; then it holds a whole number (the marker values and some zeros
// that do not apply are stored as such) or a finite 64-bit float.
#pragma once

#include <cstdint>

namespace engine {

class ChannelValue {
public:
    enum class Kind { Empty, Whole, Double };

    ChannelValue() = default;
    ChannelValue(double value);
    ChannelValue(std::int32_t value);

    // A double must be finite: an infinity raises 6 and a NaN 5 before the cell changes.
    ChannelValue& operator=(double value);
    ChannelValue& operator=(std::int32_t value);
    void Clear() {
        kind_ = Kind::Empty;
        value_ = 0.0;
    }

    Kind GetKind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    bool IsWhole() const { return kind_ == Kind::Whole; }
    bool IsDouble() const { return kind_ == Kind::Double; }

    // The number held; an empty cell reads as 0, as an empty value does in arithmetic.
    double ToDouble() const { return value_; }

    friend bool operator==(const ChannelValue&, const ChannelValue&) = default;

private:
    Kind kind_ = Kind::Empty;
    double value_ = 0.0;  // a whole number is held exactly
};

}  // namespace engine
