#include "CurrentError.h"

#include <utility>

namespace halvo {
namespace {

// One record per thread, as each thread handles its own errors.
ErrorRecord& Record() {
    thread_local ErrorRecord record;
    return record;
}

}  // namespace

const ErrorRecord& CurrentError() { return Record(); }

void SetCurrentError(const Error& error) {
    Record() = ErrorRecord{error.Number(), error.Source(), error.Description()};
}

void SetCurrentError(ErrorRecord record) { Record() = std::move(record); }

void ClearCurrentError() { Record() = ErrorRecord{}; }

}  // namespace halvo
