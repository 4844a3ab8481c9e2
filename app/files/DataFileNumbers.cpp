#include "DataFileNumbers.h"

#include "Error.h"
#include "TextParts.h"

namespace app {
namespace {

// A message quotes at most this much of a value, which may be a whole damaged file.
constexpr std::size_t kQuotedLength = 40;

// The value's first line without the blanks around it, shortened to "..." after its
// first characters; a UTF-8 character is never cut.
std::string Quoted(std::string_view text) {
    text = text.substr(0, text.find_first_of("\r\n"));
    std::string shown = halvo::TrimBlanks(std::string(text));
    if (shown.size() > kQuotedLength) {
        std::size_t cut = kQuotedLength;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0u) == 0x80u) {
            --cut;
        }
        shown = shown.substr(0, cut) + "...";
    }
    return "\"" + shown + "\"";
}

}  // namespace

NumberTextFault FaultOfNumberText(halvo::NumberTextKind kind, std::string_view text) {
    switch (kind) {
        case halvo::NumberTextKind::NotANumber:
            return {halvo::kErrTypeMismatch, "the text " + Quoted(text) + " is not a number"};
        case halvo::NumberTextKind::OutOfRange:
            return {halvo::kErrOverflow,
                    "the text " + Quoted(text) + " holds a number out of range"};
        case halvo::NumberTextKind::Number:
        case halvo::NumberTextKind::LeadingNumber:
        case halvo::NumberTextKind::Blank:
            break;
    }
    return {};
}

NumberTextFault FaultOfYesNoText(halvo::NumberTextKind kind, std::string_view text) {
    if (kind == halvo::NumberTextKind::NotANumber) {
        return {halvo::kErrTypeMismatch,
                "the text " + Quoted(text) + " is neither a number nor True or False"};
    }
    return FaultOfNumberText(kind, text);
}

std::string NumberTextRefusalEnd(const NumberTextFault& fault, const std::string& filePath) {
    return " in " + filePath + ": " + fault.reason;
}

std::string NumberTextRefusal(const NumberTextFault& fault, const std::string& what,
                              const std::string& filePath) {
    return halvo::StandardDescription(fault.number) + " while reading " + what +
           NumberTextRefusalEnd(fault, filePath);
}

}  // namespace app
