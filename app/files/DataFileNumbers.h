// Numbers in the text of a data file. Where a number must be, text that does not begin
// with one ("abc", "NaN", "inf") or holds one beyond the range of a double ("1e309") is
// never read as 0: it refuses the file, and the message names the field, the file and
// the text. A number followed by other text reads as its reader has always read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "NumberText.h"

namespace app {

// Why a value's text refuses the file: the error number, 13 (type mismatch) for text that
// is no number or 6 (overflow) for a number out of range, and the reason, which quotes
// the text. Number 0 when the text may be read.
struct NumberTextFault {
    std::int32_t number = 0;
    std::string reason;
};
NumberTextFault FaultOfNumberText(halvo::NumberTextKind kind, std::string_view text);

// Why a yes/no value's text refuses the file: text that is neither a number nor "True" or
// "False" (13), or a number out of range (6). Number 0 when it may be read.
NumberTextFault FaultOfYesNoText(halvo::NumberTextKind kind, std::string_view text);

// The end of a refusal's message, after what was being read: " in ", the file and the
// reason.
std::string NumberTextRefusalEnd(const NumberTextFault& fault, const std::string& filePath);

// The whole message: "Type mismatch while reading Bump in /data/front.kgv: the text
// "abc" is not a number".
std::string NumberTextRefusal(const NumberTextFault& fault, const std::string& what,
                              const std::string& filePath);

}  // namespace app
