/*
 * Packs numbers into the cell's 64-bit word, checking doubles first.
 */
#include "ChannelValue.h"

#include "CheckedMath.h"

namespace engine {

ChannelValue::ChannelValue(double value)
    : bits_(std::bit_cast<std::uint64_t>(halvo::Checked(value))) {}

// The unsigned cast stops sign extension: -1 fills only the low half with ffffffff, leaving the
// tag intact.
ChannelValue::ChannelValue(std::int32_t value)
    : bits_(kWholeTag | static_cast<std::uint32_t>(value)) {}

ChannelValue& ChannelValue::operator=(double value) {
    bits_ = std::bit_cast<std::uint64_t>(halvo::Checked(value));
    return *this;
}

ChannelValue& ChannelValue::operator=(std::int32_t value) {
    bits_ = kWholeTag | static_cast<std::uint32_t>(value);
    return *this;
}

}  // namespace engine
