// Whole-number arithmetic of the engine's 16-bit counts and indices: a result outside
// -32768..32767 raises 6 (overflow) instead of wrapping around.
#pragma once

#include <cmath>
#include <cstdint>

#include "Error.h"
#include "NumberText.h"

namespace engine {

inline std::int16_t NarrowInt16(std::int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX) {
        halvo::Raise(halvo::kErrOverflow);
    }
    return static_cast<std::int16_t>(value);
}

// A 64-bit float stored into a 16-bit count: rounded half to even, 6 beyond the range.
inline std::int16_t ToInt16(double value) { return halvo::CInt(value); }

inline std::int16_t Add16(std::int16_t a, std::int16_t b) { return NarrowInt16(a + b); }
inline std::int16_t Sub16(std::int16_t a, std::int16_t b) { return NarrowInt16(a - b); }
inline std::int16_t Mul16(std::int16_t a, std::int16_t b) { return NarrowInt16(a * b); }

// The largest whole number not above the value.
inline double Int(double value) { return std::floor(value); }

}  // namespace engine
