// The current-error record: the number, source and description of the error a caller is
// handling, which the text log writes into its error entries. Zero and empty texts while
// no error is recorded.
#pragma once

#include <cstdint>
#include <string>

#include "Error.h"

namespace halvo {

struct ErrorRecord {
    std::int32_t number = 0;
    std::string source;
    std::string description;
};

// The record as it stands.
const ErrorRecord& CurrentError();

// Records an error, as a handler does on catching it.
void SetCurrentError(const Error& error);
void SetCurrentError(ErrorRecord record);

// Back to no error.
void ClearCurrentError();

}  // namespace halvo
