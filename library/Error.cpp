/*
 * Turns error numbers into thrown Error objects: one Raise looks its text up by number through
 * StandardDescription, the other carries the caller's own text, and neither returns.
 */
#include "Error.h"

#include <utility>

namespace halvo {

// The texts arrive by value and are moved into the members, so the exception owns them and they
// outlive the thrower's locals during unwinding.
Error::Error(std::int32_t number, std::string source, std::string description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {}

std::string StandardDescription(std::int32_t number) {
    switch (number) {
        case kErrInvalidCall:
            return "Invalid procedure call or argument";
        case kErrOverflow:
            return "Overflow";
        case 7:
            return "Out of memory";
        case kErrSubscript:
            return "Subscript out of range";
        case kErrDivisionByZero:
            return "Division by zero";
        case kErrTypeMismatch:
            return "Type mismatch";
        case 52:
            return "Bad file name or number";
        case 53:
            return "File not found";
        case 55:
            return "File already open";
        case 57:
            return "Device I/O error";
        case 58:
            return "File already exists";
        case 61:
            return "Disk full";
        case 62:
            return "Input past end of file";
        case 70:
            return "Permission denied";
        case 75:
            return "Path/File access error";
        case 76:
            return "Path not found";
        case kErrObjectNotSet:
            return "Object variable or With block variable not set";
        case kErrInvalidNull:
            return "Invalid use of Null";
        // kErrComponentBase is negative as a 32-bit integer and no case is, so it lands here;
        // raise such numbers with a description of their own to say more.
        default:
            return "Application-defined or object-defined error";
    }
}

void Raise(std::int32_t number, const std::string& source) {
    throw Error(number, source, StandardDescription(number));
}

// The description is kept as given, even when empty: the number's standard text is not filled in.
void Raise(std::int32_t number, const std::string& source, const std::string& description) {
    throw Error(number, source, description);
}

}  // namespace halvo
