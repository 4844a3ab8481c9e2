// The one error type of Kestrune: a number, a source and a description, as the
// numeric classes, the file helpers and the engine raise them to their callers.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace halvo {

// Error numbers shared across the system.
inline constexpr std::int32_t kErrInvalidCall = 5;      // "Invalid procedure call or argument"
inline constexpr std::int32_t kErrOverflow = 6;         // "Overflow"
inline constexpr std::int32_t kErrSubscript = 9;        // "Subscript out of range"
inline constexpr std::int32_t kErrDivisionByZero = 11;  // "Division by zero"
inline constexpr std::int32_t kErrTypeMismatch = 13;    // "Type mismatch"
inline constexpr std::int32_t kErrObjectNotSet =
    91;  // "Object variable or With block variable not set"
inline constexpr std::int32_t kErrInvalidNull = 94;  // "Invalid use of Null"
inline constexpr std::int32_t kErrComponentBase = static_cast<std::int32_t>(0x80040000u);

class Error : public std::exception {
public:
    Error(std::int32_t number, std::string source, std::string description);

    std::int32_t Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

// The standard description of a runtime error number ("Overflow" for 6, ...);
// "Application-defined or object-defined error" for numbers without one.
std::string StandardDescription(std::int32_t number);

// Raises a runtime error with its standard description.
[[noreturn]] void Raise(std::int32_t number, const std::string& source = {});

// Raises an error with a description of its own.
[[noreturn]] void Raise(std::int32_t number, const std::string& source,
                        const std::string& description);

}  // namespace halvo
