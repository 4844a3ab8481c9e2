// One cell of a solved state's result channels. It stays empty until a step of the
// calculation writes it; then it holds a whole number (the marker values and some zeros
// that do not apply are stored as such) or a finite 64-bit float.
#pragma once

#include <bit>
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
    void Clear() { bits_ = kEmpty; }

    Kind GetKind() const {
        return IsEmpty() ? Kind::Empty : (IsWhole() ? Kind::Whole : Kind::Double);
    }
    bool IsEmpty() const { return bits_ == kEmpty; }
    bool IsWhole() const { return (bits_ & kTagMask) == kWholeTag; }
    bool IsDouble() const { return !IsEmpty() && !IsWhole(); }

    // The number held; an empty cell reads as 0, as an empty value does in arithmetic.
    double ToDouble() const {
        if (IsDouble()) {
            return std::bit_cast<double>(bits_);
        }
        return IsWhole() ? static_cast<double>(static_cast<std::int32_t>(bits_ & kPayload)) : 0.0;
    }

    // Same kind and the same number (0 and -0 alike, as numbers compare).
    friend bool operator==(const ChannelValue& a, const ChannelValue& b) {
        if (a.IsDouble() && b.IsDouble()) {
            return a.ToDouble() == b.ToDouble();
        }
        return a.bits_ == b.bits_;
    }

private:
    // A cell is one 64-bit word, as the store holds thousands of states of 75 cells. A
    // double held is finite, so the NaN patterns are free to mark the other kinds: empty
    // is one of them, and a whole number sits in the low half of another.
    static constexpr std::uint64_t kWholeTag = 0x7ff8'0001'0000'0000;
    static constexpr std::uint64_t kEmpty = 0x7ff8'0002'0000'0000;
    static constexpr std::uint64_t kTagMask = 0xffff'ffff'0000'0000;
    static constexpr std::uint64_t kPayload = 0x0000'0000'ffff'ffff;

    std::uint64_t bits_ = kEmpty;
};

}  // namespace engine
