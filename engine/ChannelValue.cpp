#include "ChannelValue.h"

#include "CheckedMath.h"

namespace engine {

ChannelValue::ChannelValue(double value) : kind_(Kind::Double), value_(halvo::Checked(value)) {}

ChannelValue::ChannelValue(std::int32_t value)
    : kind_(Kind::Whole), value_(static_cast<double>(value)) {}

ChannelValue& ChannelValue::operator=(double value) {
    value_ = halvo::Checked(value);
    kind_ = Kind::Double;
    return *this;
}

ChannelValue& ChannelValue::operator=(std::int32_t value) {
    value_ = static_cast<double>(value);
    kind_ = Kind::Whole;
    return *this;
}

}  // namespace engine
